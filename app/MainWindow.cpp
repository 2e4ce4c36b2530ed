#include "app/MainWindow.h"

#include "app/HelpLauncher.h"
#include "app/Pictures.h"
#include "table/KeyQueue.h"
#include "table/TraverseGrid.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

using texts::Text;

namespace {
// The window's design, in twips.
constexpr int formWidth = 5640;
constexpr int formHeight = 3255;
constexpr int watchIntervalMs = 1000;
} // namespace

MainWindow::MainWindow(std::unique_ptr<platform::Platform> platform, EndFn endProgram,
                       QWidget* parent)
    : QWidget(parent), platform_(std::move(platform)), endProgram_(std::move(endProgram)),
      helpFactory_(&app::CreateHelpLauncher) {
    BuildControls();
    ConnectHandlers();
    timerCheck.setInterval(watchIntervalMs);
    connect(&timerCheck, &QTimer::timeout, this, &MainWindow::timerCheck_Timer);
}

MainWindow::~MainWindow() {
    // Focus moves while the children go; no handler may run on a window that is
    // half destroyed.
    disconnect(focusConnection_);
    delete keyQueue_;
}

QString MainWindow::hostIdentifier() {
    return QStringLiteral("plandra.application");
}

int MainWindow::twips(int value) const {
    return qRound(value * logicalDpiX() / 1440.0);
}

void MainWindow::BuildControls() {
    setWindowTitle(texts::Title());
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setFixedSize(twips(formWidth), twips(formHeight));

    auto place = [this](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(twips(left), twips(top), twips(width), twips(height));
    };
    auto pictureButton = [this](const QPixmap& picture, const QString& tip) {
        auto* button = new QPushButton(this);
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        return button;
    };

    btnReject =
        pictureButton(app::RejectPicture(), Text(texts::CaptionLbl, texts::CaptionRejectTip));
    place(btnReject, 120, 120, 315, 315);
    btnAccept =
        pictureButton(app::AcceptPicture(), Text(texts::CaptionLbl, texts::CaptionAcceptTip));
    place(btnAccept, 420, 120, 315, 315);
    GridText = new QLineEdit(this);
    place(GridText, 750, 120, 4770, 315);

    PointGrid = new TraverseGrid(this);
    place(PointGrid, 100, 480, 5445, 1545);

    chkClose = new QCheckBox(Text(texts::CaptionLbl, texts::CaptionClose), this);
    place(chkClose, 120, 2100, 2175, 435);
    // A parcel's boundary is a closed figure: closing it is what a user wants first.
    chkClose->setChecked(true);
    Label1 = new QLabel(Text(texts::CaptionLbl, texts::CaptionPropertyArea), this);
    place(Label1, 3360, 2220, 1065, 195);
    AreaLabel = new QLabel(this);
    place(AreaLabel, 4440, 2175, 1095, 285);
    AreaLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    btnHelp = pictureButton(app::HelpPicture(), Text(texts::CaptionLbl, texts::CaptionHelpTip));
    place(btnHelp, 120, 2760, 375, 375);
    btnApply = new QPushButton(Text(texts::CaptionLbl, texts::CaptionApply), this);
    place(btnApply, 1695, 2760, 1155, 375);
    btnPlot = new QPushButton(Text(texts::CaptionLbl, texts::CaptionOk), this);
    place(btnPlot, 3090, 2760, 1155, 375);
    btnExit = new QPushButton(Text(texts::CaptionLbl, texts::CaptionCancel), this);
    place(btnExit, 4365, 2760, 1155, 375);
    for (QPushButton* b : {btnReject, btnAccept, btnHelp, btnApply, btnPlot, btnExit})
        b->setAutoDefault(false);

    // The design's places were made for a narrow font; where the font at hand is
    // wider, a caption shrinks a little rather than being cut.
    const int boxIndicator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                             style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    FitCaption(chkClose, chkClose->width() - boxIndicator);
    FitCaption(Label1, Label1->width());

    // The table first, so that it has the focus when the window opens.
    QWidget* const order[] = {PointGrid, btnHelp,   btnApply, btnPlot, btnExit,
                              btnReject, btnAccept, chkClose, GridText};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    PointGrid->setFocus();

    connect(btnApply, &QPushButton::clicked, this, &MainWindow::btnApply_Click);
    connect(btnExit, &QPushButton::clicked, this, &MainWindow::btnExit_Click);
    connect(btnHelp, &QPushButton::clicked, this, &MainWindow::btnHelp_Click);
    // F1 asks for the help wherever the focus is in the window.
    new QShortcut(QKeySequence::HelpContents, this, this, &MainWindow::btnHelp_Click);
}

void MainWindow::FitCaption(QWidget* control, int width) {
    QString caption = control->property("text").toString();
    caption.remove(QLatin1Char('&'));
    QFont font = control->font();
    constexpr double smallest = 6.0;
    while (QFontMetrics(font).horizontalAdvance(caption) > width && font.pointSizeF() > smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    control->setFont(font);
}

void MainWindow::EndProgram(int status) {
    if (ended_)
        return;
    ended_ = true;
    timerCheck.stop();
    hide();
    endProgram_(status);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    EndProgram(0);
}
