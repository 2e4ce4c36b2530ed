#include "app/MainWindow.h"

#include "app/ClickGuard.h"
#include "app/Commands.h"
#include "app/HostSession.h"
#include "app/Messages.h"
#include "app/Pictures.h"
#include "app/PressAtOnce.h"
#include "platform/Platform.h"
#include "table/EditBar.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using texts::Caption;

namespace {
// The window's design, in twips.
constexpr int formWidth = 5640;
constexpr int formHeight = 3255;
} // namespace

MainWindow::MainWindow(std::unique_ptr<platform::Platform> platform, EndFn endProgram,
                       QWidget* parent)
    : QWidget(parent), platform_(std::move(platform)), endProgram_(std::move(endProgram)),
      model_(new TraverseModel(this)), session_(std::make_unique<HostSession>(*platform_)) {
    buildControls();
    editor_ = new TraverseEditor(table_, editBar_, this);
    commands_ = std::make_unique<Commands>(
        *session_, *table_, *platform_, *this,
        [this](const QString& caption) { areaLabel_->setText(caption); });
    connectControls();
}

MainWindow::~MainWindow() {
    // Focus moves while the children go; nothing may run on a window that is
    // half destroyed.
    editor_->stop();
}

int MainWindow::twips(int value) const {
    return qRound(value * logicalDpiX() / 1440.0);
}

void MainWindow::buildControls() {
    setWindowTitle(texts::title());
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

    rejectButton_ = pictureButton(app::RejectPicture(), texts::caption(Caption::RejectTip));
    place(rejectButton_, 120, 120, 315, 315);
    acceptButton_ = pictureButton(app::AcceptPicture(), texts::caption(Caption::AcceptTip));
    place(acceptButton_, 420, 120, 315, 315);
    editBar_ = new EditBar(this);
    place(editBar_, 750, 120, 4770, 315);

    table_ = new TraverseTable(model_, this);
    place(table_, 100, 480, 5445, 1545);

    closeBox_ = new QCheckBox(texts::caption(Caption::Close), this);
    place(closeBox_, 120, 2100, 2175, 435);
    // A parcel's boundary is a closed figure: closing it is what a user wants first.
    closeBox_->setChecked(true);
    areaCaption_ = new QLabel(texts::caption(Caption::PropertyArea), this);
    place(areaCaption_, 3360, 2220, 1065, 195);
    areaLabel_ = new QLabel(this);
    place(areaLabel_, 4440, 2175, 1095, 285);
    areaLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    helpButton_ = pictureButton(app::HelpPicture(), texts::caption(Caption::HelpTip));
    place(helpButton_, 120, 2760, 375, 375);
    applyButton_ = new QPushButton(texts::caption(Caption::Apply), this);
    place(applyButton_, 1695, 2760, 1155, 375);
    okButton_ = new QPushButton(texts::caption(Caption::Ok), this);
    place(okButton_, 3090, 2760, 1155, 375);
    cancelButton_ = new QPushButton(texts::caption(Caption::Cancel), this);
    place(cancelButton_, 4365, 2760, 1155, 375);
    for (QPushButton* b :
         {rejectButton_, acceptButton_, helpButton_, applyButton_, okButton_, cancelButton_})
        b->setAutoDefault(false);

    // The design's places were made for a narrow font; where the font at hand is
    // wider, a caption shrinks a little rather than being cut.
    const int boxIndicator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                             style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    fitCaption(closeBox_, closeBox_->width() - boxIndicator);
    fitCaption(areaCaption_, areaCaption_->width());

    // The table first, so that it has the focus when the window opens.
    QWidget* const order[] = {table_,        helpButton_,   applyButton_, okButton_, cancelButton_,
                              rejectButton_, acceptButton_, closeBox_,    editBar_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    table_->setFocus();
}

void MainWindow::connectControls() {
    for (QPushButton* b : {helpButton_, applyButton_, okButton_, cancelButton_})
        new app::PressAtOnce(b);
    auto* applyGuard = new app::ClickGuard(applyButton_);
    connect(applyButton_, &QPushButton::clicked, this, [this, applyGuard] {
        if (!applyGuard->takeClick())
            commands_->apply(closeBox_->isChecked());
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { endProgram(0); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { commands_->help(); });
    connect(acceptButton_, &QPushButton::clicked, this, [this] { editor_->acceptEntry(); });
    connect(rejectButton_, &QPushButton::clicked, this, [this] { editor_->rejectEntry(); });
    auto* guard = new app::ClickGuard(okButton_);
    connect(okButton_, &QPushButton::clicked, this, [this, guard] {
        if (!guard->takeClick())
            runOk();
    });
    connect(editor_, &TraverseEditor::refused, this, [this](texts::Msg message) {
        app::showMessage(this, texts::message(message), texts::title());
    });
    connect(editor_, &TraverseEditor::editBarLeft, this, &MainWindow::onEditBarLeft);
    connect(session_.get(), &HostSession::hostGone, this, [this] { endProgram(0); });
}

bool MainWindow::startUp() {
    if (const std::optional<int> status = session_->start(this)) {
        endProgram(*status);
        return false;
    }
    session_->startWatch();
    return true;
}

void MainWindow::runOk() {
    if (commands_->ok(closeBox_->isChecked()))
        endProgram(0);
}

// OK, Apply and Cancel act as the edit bar loses the focus to them. OK takes
// the entry and runs; Apply leaves it out. An entry that is refused stops both,
// and the user is back in the edit bar with the entry selected.
void MainWindow::onEditBarLeft(QWidget* receiver) {
    if (!receiver)
        return;
    if (receiver == okButton_) {
        const bool accepted = editor_->acceptEntry();
        if (ended_)
            return;
        app::ClickGuard::of(okButton_)->decidedOnFocus();
        if (accepted)
            runOk();
    } else if (receiver == applyButton_) {
        if (!editor_->checkEntry())
            app::ClickGuard::of(applyButton_)->decidedOnFocus();
    } else if (receiver == cancelButton_) {
        endProgram(0);
    }
}

void MainWindow::fitCaption(QWidget* control, int width) {
    QString caption = control->property("text").toString();
    caption.remove(QLatin1Char('&'));
    QFont font = control->font();
    constexpr double smallest = 6.0;
    while (QFontMetrics(font).horizontalAdvance(caption) > width && font.pointSizeF() > smallest)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    control->setFont(font);
}

void MainWindow::endProgram(int status) {
    if (ended_)
        return;
    ended_ = true;
    // Nothing more runs: no handler of the table, no command, no watch.
    editor_->stop();
    session_->stopWatch();
    disconnect(this);
    for (QObject* control : children())
        disconnect(control, nullptr, this, nullptr);
    hide();
    endProgram_(status);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram(0);
}
