#include "app/MainWindow.h"

#include "app/ClickGuard.h"
#include "app/Commands.h"
#include "app/EndSignals.h"
#include "app/FigureTexts.h"
#include "app/HostSession.h"
#include "app/LiveOutline.h"
#include "app/Messages.h"
#include "app/OutlinePlot.h"
#include "app/Pictures.h"
#include "app/PressAtOnce.h"
#include "app/ReadOut.h"
#include "app/ReportWindow.h"
#include "app/ScanLink.h"
#include "app/ScanWindow.h"
#include "app/WindowPlace.h"
#include "app/scan/ScanEngine.h"
#include "platform/Platform.h"
#include "table/CallCommands.h"
#include "table/DescriptionLink.h"
#include "table/DescriptionPanel.h"
#include "table/EditBar.h"
#include "table/TableHistory.h"
#include "table/TraverseDocument.h"
#include "table/TraverseEditor.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "table/Twips.h"
#include "texts/Texts.h"
#include "traverse/Length.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

using texts::Caption;

namespace app {

namespace {

// The one local file a drag brings, or none.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return {};
    return data->urls().front().toLocalFile();
}

// The closure caption without its access key and colon, as a name.
QString closureName() {
    QString name = texts::caption(Caption::Closure);
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

// The window's design, in twips.
constexpr int formWidth = 5640;
// One line of the command row's height more than the first design, for the
// closure read-out at the bottom, and one more for the traverse's unit and
// directions, and one for the plat sheet's box; nothing above them moves.
constexpr int formHeight = 3255 + 375 + 375 + 375;
// The design ends below the table: what lies lower moves down as the window
// grows, and the table takes the height.
constexpr int tableTop = 480;
constexpr int tableBottom = tableTop + 1545;
// The plot stands right of the design, as wide at first as the window is high.
constexpr int plotGap = 60;
constexpr int plotMargin = 120;
constexpr int startPlotWidth = formHeight;
const QString unitKey = QStringLiteral("traverse/unit");
const QString varaKey = QStringLiteral("traverse/varaInches");
const QString directionsKey = QStringLiteral("traverse/directions");
const QString platSheetKey = QStringLiteral("drawing/platSheet");
} // namespace

MainWindow::MainWindow(std::unique_ptr<platform::Platform> platform, EndFn endProgram,
                       QWidget* parent)
    : QWidget(parent), platform_(std::move(platform)), endProgram_(std::move(endProgram)),
      model_(new table::TraverseModel(this)), session_(std::make_unique<HostSession>(*platform_)) {
    buildControls();
    editor_ = new table::TraverseEditor(table_, editBar_, this);
    panel_ = new table::DescriptionPanel(this);
    panel_->hide();
    link_ = new table::DescriptionLink(table_, &editor_->calls(), panel_, this);
    buildMenus();
    commands_ = std::make_unique<Commands>(*session_, *table_, *platform_, *this,
                                           [this](const QString& caption) {
                                               areaLabel_->showValue(caption);
                                               showStatedArea();
                                           });
    commands_->setClosureDisplay([this](const QString& closure, const QString& unitArea) {
        showClosure(closure, unitArea);
    });
    commands_->setProgressDisplay([this](int done, int total) { showProgress(done, total); });
    // Each outline's figures of an Apply of several, beside their net area.
    commands_->setFiguresDisplay([this](const QStringList& figures) {
        areaLabel_->setToolTip(figures.join(QLatin1Char('\n')));
    });
    commands_->setPlatSheet(platBox_->isChecked());
    connectControls();
}

MainWindow::~MainWindow() {
    // Focus moves while the children go; nothing may run on a window that is
    // half destroyed.
    editor_->stop();
}

int MainWindow::twips(int value) const {
    return table::pixelsOfTwips(value, *this);
}

void MainWindow::buildMenus() {
    table::CallCommands& calls = editor_->calls();
    QMenu* file = menuBar_->addMenu(texts::caption(Caption::FileMenu));
    file->addAction(calls.newAction());
    file->addSeparator();
    file->addAction(calls.openAction());
    file->addAction(calls.saveAction());
    QMenu* edit = menuBar_->addMenu(texts::caption(Caption::EditMenu));
    edit->addAction(calls.history().undoAction());
    edit->addAction(calls.history().redoAction());
    // Their keys work wherever the focus is in the window.
    for (QAction* action :
         {calls.newAction(), calls.history().undoAction(), calls.history().redoAction()})
        addAction(action);
    setMinimumSize(twips(formWidth), twips(formHeight) + menuHeight());
    resize(twips(formWidth + startPlotWidth), twips(formHeight) + menuHeight());
    layOut();
}

int MainWindow::menuHeight() const {
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

void MainWindow::buildControls() {
    setWindowTitle(texts::title());
    menuBar_ = new QMenuBar(this);
    menuBar_->setAccessibleName(texts::accessibleName(texts::AccessibleName::MenuBar));
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    // The design is the smallest the window gets; the plot beside it takes
    // what it grows in width, less what the table's texts and the status
    // lines need to be read whole (see layOut).
    setMinimumSize(twips(formWidth), twips(formHeight));
    resize(twips(formWidth + startPlotWidth), twips(formHeight));
    auto pictureButton = [this](const app::Picture& picture, const QString& tip) {
        auto* button = new QPushButton(this);
        button->setIcon(picture.icon);
        button->setIconSize(picture.size);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        return button;
    };

    rejectButton_ = pictureButton(app::rejectPicture(), texts::caption(Caption::RejectTip));
    place(rejectButton_, 120, 120, 315, 315);
    acceptButton_ = pictureButton(app::acceptPicture(), texts::caption(Caption::AcceptTip));
    place(acceptButton_, 420, 120, 315, 315);
    editBar_ = new table::EditBar(this);
    place(editBar_, 750, 120, 4770, 315);

    table_ = new table::TraverseTable(model_, this);
    place(table_, 100, tableTop, 5445, tableBottom - tableTop);
    plot_ = new OutlinePlot(this);

    closeBox_ = new QCheckBox(texts::caption(Caption::Close), this);
    place(closeBox_, 120, 2100, 2175, 435);
    // A parcel's boundary is a closed figure: closing it is what a user wants first.
    closeBox_->setChecked(true);
    areaCaption_ = new QLabel(texts::caption(Caption::PropertyArea), this);
    place(areaCaption_, 3360, 2220, 1065, 195);
    areaLabel_ = new ReadOut(this);
    place(areaLabel_, 4440, 2175, 1095, 285);
    areaLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A screen reader names the read-out by its caption.
    areaCaption_->setBuddy(areaLabel_);
    // Under the area: the deed's own, and left of it what a paste took.
    deedAreaLabel_ = new QLabel(this);
    place(deedAreaLabel_, 3000, 2475, 2535, 255);
    deedAreaLabel_->setAccessibleName(texts::accessibleName(texts::AccessibleName::StatedArea));
    pasteStatus_ = new QLabel(this);
    place(pasteStatus_, 120, 2520, 2820, 240);
    pasteStatus_->setAccessibleName(texts::accessibleName(texts::AccessibleName::PasteStatus));

    helpButton_ = pictureButton(app::helpPicture(), texts::caption(Caption::HelpTip));
    place(helpButton_, 120, 2760, 375, 375);
    applyButton_ = new QPushButton(texts::caption(Caption::Apply), this);
    place(applyButton_, 1695, 2760, 1155, 375);
    okButton_ = new QPushButton(texts::caption(Caption::Ok), this);
    place(okButton_, 3090, 2760, 1155, 375);
    cancelButton_ = new QPushButton(texts::caption(Caption::Cancel), this);
    place(cancelButton_, 4365, 2760, 1155, 375);
    // The report in the free place between Help and Apply: no other control
    // moves, and its access key is a letter no other caption uses.
    reportButton_ = new QPushButton(texts::report(texts::ReportText::ReportButton), this);
    place(reportButton_, 600, 2760, 990, 375);
    // Out of the Tab walk, which stays as it was; Alt+R and Ctrl+R reach it,
    // and a click leaves the focus where the user was typing.
    reportButton_->setFocusPolicy(Qt::NoFocus);
    for (QPushButton* b : {rejectButton_, acceptButton_, helpButton_, reportButton_, applyButton_,
                           okButton_, cancelButton_})
        b->setAutoDefault(false);

    // The closure of the last Apply, under everything else; the square feet
    // stand under the acres, to be read against a deed's "containing ...
    // square feet".
    closureCaption_ = new QLabel(texts::caption(Caption::Closure), this);
    place(closureCaption_, 120, 3300, 780, 195);
    closureLabel_ = ReadOut::field(closureName(), this);
    place(closureLabel_, 960, 3255, 3000, 285);
    closureCaption_->setBuddy(closureLabel_);
    unitAreaLabel_ = ReadOut::field(texts::accessibleName(texts::AccessibleName::SquareFeet), this);
    place(unitAreaLabel_, 4020, 3255, 1515, 285);

    // The traverse's unit (and a vara's length where the user sets it) and
    // the form of its directions, on a line of their own.
    unitCaption_ = new QLabel(texts::caption(Caption::UnitChoice), this);
    place(unitCaption_, 120, 3705, 480, 195);
    unitBox_ = new QComboBox(this);
    for (int u = 0; u < traverse::lengthUnitCount; ++u)
        unitBox_->addItem(app::unitName(static_cast<traverse::LengthUnit>(u)), u);
    place(unitBox_, 600, 3660, 1700, 315);
    unitCaption_->setBuddy(unitBox_);
    varaBox_ = new QDoubleSpinBox(this);
    varaBox_->setRange(20, 50);
    varaBox_->setDecimals(4);
    varaBox_->setSingleStep(0.1);
    varaBox_->setValue(traverse::inchesPer(traverse::LengthUnit::Vara));
    varaBox_->setAccessibleName(texts::caption(Caption::VaraLength));
    varaBox_->setToolTip(texts::caption(Caption::VaraLength));
    place(varaBox_, 2340, 3660, 960, 315);
    directionsCaption_ = new QLabel(texts::caption(Caption::DirectionChoice), this);
    place(directionsCaption_, 3360, 3705, 780, 195);
    directionsBox_ = new QComboBox(this);
    // The box is narrow: its forms in short, each whole in its tooltip.
    const std::pair<Caption, Caption> forms[] = {
        {Caption::Bearings, Caption::Bearings},
        {Caption::AzimuthsNorthShort, Caption::AzimuthsNorth},
        {Caption::AzimuthsSouthShort, Caption::AzimuthsSouth}};
    const traverse::Bearing::Kind kinds[] = {traverse::Bearing::Kind::Quadrant,
                                             traverse::Bearing::Kind::Azimuth,
                                             traverse::Bearing::Kind::SouthAzimuth};
    for (int k = 0; k < 3; ++k) {
        directionsBox_->addItem(texts::caption(forms[k].first), static_cast<int>(kinds[k]));
        directionsBox_->setItemData(k, texts::caption(forms[k].second), Qt::ToolTipRole);
        directionsBox_->setItemData(k, texts::caption(forms[k].second), Qt::AccessibleTextRole);
    }
    place(directionsBox_, 4140, 3660, 1380, 315);
    directionsCaption_->setBuddy(directionsBox_);
    // Off at first, as the user left it after: without it an Apply draws the
    // outline alone, centred on the page at its scale.
    platBox_ = new QCheckBox(texts::caption(Caption::PlatSheet), this);
    place(platBox_, 120, 4035, 2400, 315);
    platBox_->setChecked(QSettings().value(platSheetKey, false).toBool());
    // The name the title block gives the parcel; without one it reads "Plat of survey".
    platName_ = new QLineEdit(this);
    platName_->setPlaceholderText(texts::caption(Caption::PlatName));
    platName_->setAccessibleName(texts::caption(Caption::PlatName));
    platName_->setMaxLength(200);
    place(platName_, 2580, 4035, 2940, 315);
    platName_->setEnabled(platBox_->isChecked());
    {
        // The last traverse's unit and directions, as the user left them.
        const QSettings settings;
        traverse::CallForm form;
        const int unit = settings.value(unitKey, 0).toInt();
        if (unit >= 0 && unit < traverse::lengthUnitCount)
            form.unit = static_cast<traverse::LengthUnit>(unit);
        const double vara = settings.value(varaKey, form.varaInches).toDouble();
        if (vara >= varaBox_->minimum() && vara <= varaBox_->maximum())
            form.varaInches = vara;
        const int directions = settings.value(directionsKey, 0).toInt();
        if (directions >= 0 && directions <= 2)
            form.directions = static_cast<traverse::Bearing::Kind>(directions);
        model_->setForm(form);
    }

    // The design's places were made for a narrow font; where the font at hand is
    // wider, a caption shrinks a little rather than being cut.
    const int boxIndicator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                             style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 2;
    fitCaption(closeBox_, closeBox_->width() - boxIndicator);
    fitCaption(areaCaption_, areaCaption_->width());
    fitCaption(closureCaption_, closureCaption_->width());
    fitCaption(unitCaption_, unitCaption_->width());
    fitCaption(directionsCaption_, directionsCaption_->width());

    // Tab follows the window's reading order: the edit bar's row, the table,
    // the check box, the buttons along the bottom, the traverse's unit and
    // directions under them. The table has the focus when the window opens.
    QWidget* const order[] = {rejectButton_, acceptButton_,  editBar_,  table_,        closeBox_,
                              helpButton_,   applyButton_,   okButton_, cancelButton_, unitBox_,
                              varaBox_,      directionsBox_, platBox_,  platName_};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    table_->setFocus();
}

void MainWindow::connectControls() {
    for (QPushButton* b : {helpButton_, reportButton_, applyButton_, okButton_, cancelButton_})
        new app::PressAtOnce(b);
    auto* applyGuard = new app::ClickGuard(applyButton_);
    connect(applyButton_, &QPushButton::clicked, this, [this, applyGuard] {
        if (!applyGuard->takeClick())
            commands_->apply(closeBox_->isChecked());
    });
    connect(cancelButton_, &QPushButton::clicked, this, [this] { endProgram(0); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { commands_->help(); });
    // F1 asks for the help wherever the focus is in the window.
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, [this] { commands_->help(); });
    connect(reportButton_, &QPushButton::clicked, this, &MainWindow::showReport);
    auto* reportKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(reportKey, &QShortcut::activated, this, &MainWindow::showReport);
    // Until the report window is made, nothing asks for the adjusted outline.
    commands_->setCallsToDraw([this](const traverse::Calls& typed) {
        return reportWindow_ ? reportWindow_->callsToDraw(typed) : typed;
    });
    connect(acceptButton_, &QPushButton::clicked, this, [this] { editor_->acceptEntry(); });
    connect(rejectButton_, &QPushButton::clicked, this, [this] { editor_->rejectEntry(); });
    auto* guard = new app::ClickGuard(okButton_);
    connect(okButton_, &QPushButton::clicked, this, [this, guard] {
        if (!guard->takeClick())
            runOk();
    });
    connect(editor_, &table::TraverseEditor::refused, this, [this](texts::Msg message) {
        app::showMessage(this, app::refusalText(message, model_->form(), QLocale()),
                         texts::title());
    });
    connect(editor_, &table::TraverseEditor::editBarLeft, this, &MainWindow::onEditBarLeft);
    table::CallCommands& calls = editor_->calls();
    calls.setTell([this](const QString& text, const QString& details) {
        app::showMessage(this, text, texts::title(), details);
    });
    calls.setAsk([this](const QString& question) {
        return app::askQuestion(this, question, texts::title());
    });
    connect(&calls, &table::CallCommands::pasted, this, [this](const QString& summary) {
        // Cut to its place only where the window has no room for it; the
        // whole of it in its tip, and the stated area stands whole beside it.
        pasteStatus_->setToolTip(summary);
        pasteStatus_->setAccessibleDescription(summary);
        layOut();
        // The unit and directions a description sets are the user's, as if chosen.
        rememberForm();
    });
    connect(&calls.document(), &table::TraverseDocument::statedAreaChanged, this,
            &MainWindow::showStatedArea);
    calls.setOpenOther([this](const QString& path) {
        keptScan_.reset();
        return openScan(path);
    });
    // A call list that kept the scan of its description opens it again beside it.
    connect(&calls, &table::CallCommands::sourceOpened, this,
            [this](const reading::ListSource& source) {
                if (source.scanPath.isEmpty() || !QFileInfo(source.scanPath).isFile())
                    return;
                openScan(source.scanPath);
                keptScan_ = source;
            });
    setAcceptDrops(true);
    addAction(calls.openAction());
    addAction(calls.saveAction());
    connect(session_.get(), &HostSession::hostGone, this, [this] { endProgram(0); });
    // Ended by the session or a terminal, it ends as Cancel ends it.
    connect(new app::EndSignals(this), &app::EndSignals::received, this, [this] { endProgram(0); });
    // The plot and the figures are those of the table as it stands, taken
    // anew with each accepted entry; after an Apply they are the drawn
    // outline's, since the table is the same.
    connect(model_, &QAbstractItemModel::dataChanged, this, &MainWindow::showLiveOutline);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &MainWindow::showLiveOutline);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &MainWindow::showLiveOutline);
    connect(model_, &QAbstractItemModel::modelReset, this, &MainWindow::showLiveOutline);
    connect(closeBox_, &QCheckBox::toggled, this, &MainWindow::showLiveOutline);
    connect(platBox_, &QCheckBox::toggled, this, [this](bool on) {
        QSettings().setValue(platSheetKey, on);
        commands_->setPlatSheet(on);
        platName_->setEnabled(on);
    });
    connect(platName_, &QLineEdit::textChanged, this,
            [this](const QString& name) { commands_->setPlatName(name.trimmed()); });
    connect(table_, &table::TraverseTable::currentCellChanged, this, &MainWindow::nameEditBar);
    connect(table_, &table::TraverseTable::neededWidthChanged, this, &MainWindow::layOut);
    // A line that becomes a curve under the cursor names its cells anew.
    connect(model_, &QAbstractItemModel::dataChanged, this, &MainWindow::nameEditBar);
    connect(table_, &table::TraverseTable::currentCellChanged, this, [this] {
        // In a table of several outlines the plot and the read-outs show the cursor's.
        if (model_->outlineOf(table_->currentLine()) != plottedOutline_)
            showLiveOutline();
        if (reportWindow_)
            reportWindow_->setOutlineLine(table_->currentLine());
        plot_->setCurrentLine(table_->currentLine());
    });
    connect(link_, &table::DescriptionLink::describedChanged, this, &MainWindow::showDescription);
    auto* nextPart = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(nextPart, &QShortcut::activated, this, &MainWindow::focusNextPart);
    // The clauses not read, one after the other, wherever the focus is.
    auto* nextRefused = new QShortcut(QKeySequence(Qt::Key_F8), this);
    connect(nextRefused, &QShortcut::activated, this, [this] { panel_->goToRefused(true); });
    auto* previousRefused = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F8), this);
    connect(previousRefused, &QShortcut::activated, this, [this] { panel_->goToRefused(false); });
    connect(plot_, &OutlinePlot::lineChosen, this, [this](int line) {
        // Chosen with the arrows, the plot keeps the keyboard.
        if (!plot_->hasFocus())
            table_->setFocus();
        table_->setCurrentCell(line, table_->currentColumn());
    });
    connect(unitBox_, &QComboBox::currentIndexChanged, this, &MainWindow::takeForm);
    connect(directionsBox_, &QComboBox::currentIndexChanged, this, &MainWindow::takeForm);
    connect(varaBox_, &QDoubleSpinBox::valueChanged, this, &MainWindow::takeForm);
    // A call list or a pasted description that names its unit sets it.
    // The same cells walk otherwise in another unit or form of directions.
    connect(model_, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation) {
                if (orientation != Qt::Horizontal)
                    return;
                showForm();
                showLiveOutline();
            });
    showForm();
    nameEditBar();
    plot_->setCurrentLine(table_->currentLine());
    showLiveOutline();
}

void MainWindow::takeForm() {
    traverse::CallForm form = model_->form();
    form.unit = static_cast<traverse::LengthUnit>(unitBox_->currentData().toInt());
    form.varaInches = varaBox_->value();
    form.directions = static_cast<traverse::Bearing::Kind>(directionsBox_->currentData().toInt());
    model_->setForm(form);
    rememberForm();
    showForm();
    showLiveOutline();
}

void MainWindow::rememberForm() {
    const traverse::CallForm& form = model_->form();
    QSettings settings;
    settings.setValue(unitKey, static_cast<int>(form.unit));
    settings.setValue(varaKey, form.varaInches);
    settings.setValue(directionsKey, static_cast<int>(form.directions));
}

void MainWindow::showForm() {
    const traverse::CallForm& form = model_->form();
    const QSignalBlocker unitBlock(unitBox_);
    const QSignalBlocker varaBlock(varaBox_);
    const QSignalBlocker directionsBlock(directionsBox_);
    unitBox_->setCurrentIndex(unitBox_->findData(static_cast<int>(form.unit)));
    varaBox_->setValue(form.varaInches);
    varaBox_->setVisible(form.unit == traverse::LengthUnit::Vara);
    directionsBox_->setCurrentIndex(directionsBox_->findData(static_cast<int>(form.directions)));
    directionsBox_->setToolTip(directionsBox_->currentData(Qt::ToolTipRole).toString());
}

void MainWindow::showLiveOutline() {
    // The outline the next Apply draws: the adjusted one where the report asks
    // for it, so that the plot and the read-outs never show two outlines.
    const traverse::AdjustmentRule rule =
        reportWindow_ ? reportWindow_->nextDrawn() : traverse::AdjustmentRule::None;
    const LiveOutline outline =
        liveOutline(*model_, closeBox_->isChecked(), QLocale(), rule, table_->currentLine());
    plottedOutline_ = model_->outlineOf(table_->currentLine());
    plot_->setOutline(outline);
    // A screen reader hears the area when it changes, not at every entry.
    if (areaLabel_->text() != outline.area)
        areaLabel_->showValue(outline.area);
    showClosure(outline.closure, outline.squareFeet);
    areaLabel_->setToolTip(asDrawn(outline.areaBoth));
    unitAreaLabel_->setToolTip(asDrawn(outline.areaBoth));
    liveSquareFeet_.reset();
    if (!outline.isEmpty())
        liveSquareFeet_ = outline.enclosedSquareFeet;
    showStatedArea();
}

void MainWindow::place(QWidget* control, int left, int top, int width, int height) {
    design_.append({control, QRect(left, top, width, height)});
    control->setGeometry(twips(left), twips(top) + menuHeight(), twips(width), twips(height));
}

int MainWindow::wider(QWidget* control, int needed) const {
    for (const DesignPlace& d : std::as_const(design_))
        if (d.control == control)
            return std::max(0, needed - twips(d.twips.width()));
    return 0;
}

void MainWindow::layOut() {
    // A resize before the controls are all there has nothing to lay out yet.
    if (!plot_)
        return;
    const int menu = menuHeight();
    menuBar_->setGeometry(0, 0, width(), menu);
    const int taller = std::max(0, height() - menu - twips(formHeight));
    // The design grows wider, the plot beside it narrower, by what the
    // table's texts and the status lines need to be read whole, as far as
    // the window is wider than the design; at its smallest, it is the design.
    // Measured in the window's own font: the deed's area may be shrunk to its room.
    const auto textWidth = [this](const QLabel* label, const QString& text) {
        return fontMetrics().horizontalAdvance(text) + 2 * label->margin() + 4;
    };
    const int pasteWider = wider(pasteStatus_, textWidth(pasteStatus_, pasteStatus_->toolTip()));
    const int deedWider =
        wider(deedAreaLabel_, textWidth(deedAreaLabel_, deedAreaLabel_->toolTip()));
    const int grow =
        std::clamp(std::max({wider(table_, table_->neededWidth()), pasteWider + deedWider}), 0,
                   std::max(0, width() - twips(formWidth)));
    table_->setGrowth(grow);
    for (const DesignPlace& d : std::as_const(design_)) {
        QRect r(twips(d.twips.left()), twips(d.twips.top()) + menu, twips(d.twips.width()),
                twips(d.twips.height()));
        if (d.control == table_)
            r.setHeight(r.height() + taller);
        else if (d.twips.top() >= tableBottom)
            r.translate(0, taller);
        if (d.control == table_)
            r.setWidth(r.width() + grow);
        // The paste's status takes what it needs first; the deed's area,
        // right of it, moves over and takes the rest.
        const int pasteGrow = std::min(grow, pasteWider);
        if (d.control == pasteStatus_)
            r.setWidth(r.width() + pasteGrow);
        if (d.control == deedAreaLabel_) {
            r.translate(pasteGrow, 0);
            r.setWidth(r.width() + grow - pasteGrow);
        }
        d.control->setGeometry(r);
    }
    // Elided only where the room is too small for it, whole in its tooltip;
    // the deed's area shrunk a little first where a language writes it longer.
    pasteStatus_->setText(pasteStatus_->fontMetrics().elidedText(
        pasteStatus_->toolTip(), Qt::ElideRight, pasteStatus_->width()));
    deedAreaLabel_->setFont(font());
    deedAreaLabel_->setText(deedAreaLabel_->toolTip());
    fitCaption(deedAreaLabel_, deedAreaLabel_->width());
    deedAreaLabel_->setText(deedAreaLabel_->fontMetrics().elidedText(
        deedAreaLabel_->toolTip(), Qt::ElideRight, deedAreaLabel_->width()));
    QRect room(twips(formWidth + plotGap) + grow, twips(120) + menu,
               width() - grow - twips(formWidth + plotGap + plotMargin),
               height() - menu - twips(240));
    // The description takes the right of the room, the plot what is left of it.
    if (panel_ && !model_->description().isEmpty()) {
        const int panelWidth = std::max(room.width() * 9 / 20, std::min(room.width(), twips(3000)));
        panel_->setGeometry(room.right() - panelWidth + 1, room.top(), panelWidth, room.height());
        panel_->setVisible(room.width() > 0 && room.height() > 0);
        room.setWidth(room.width() - panelWidth - twips(plotGap));
    } else if (panel_) {
        panel_->hide();
    }
    plot_->setGeometry(room);
    plot_->setVisible(room.width() > 0 && room.height() > 0);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
}

QString MainWindow::asDrawn(const QString& reading) const {
    const traverse::AdjustmentRule rule =
        reportWindow_ ? reportWindow_->nextDrawn() : traverse::AdjustmentRule::None;
    if (rule == traverse::AdjustmentRule::None)
        return reading;
    return texts::caption(Caption::AdjustedReading)
        .arg(reading,
             texts::caption(rule == traverse::AdjustmentRule::Compass ? Caption::AdjustedCompass
                                                                      : Caption::AdjustedTransit));
}

void MainWindow::showClosure(const QString& closure, const QString& unitArea) {
    // The adjusted outline's read-outs say so.
    closureLabel_->setText(asDrawn(closure));
    closureLabel_->setCursorPosition(0);
    unitAreaLabel_->setText(unitArea);
    // A field tells a screen reader of its new text itself.
    unitAreaLabel_->setCursorPosition(0);
}

// Over the closure line, which the Apply fills only once it is done. The
// window is painted at once: the Apply holds the event loop until it ends.
void MainWindow::showProgress(int done, int total) {
    if (total <= 0) {
        if (progress_)
            progress_->hide();
        return;
    }
    if (!progress_) {
        progress_ = new QProgressBar(this);
        progress_->setGeometry(closureLabel_->geometry().united(unitAreaLabel_->geometry()));
    }
    progress_->setRange(0, total);
    progress_->setValue(done);
    progress_->show();
    progress_->raise();
    repaint();
}

void MainWindow::showDescription(bool described) {
    // The window grows by the description's room where it has not the room yet.
    if (described && !isMaximized() && !isFullScreen()) {
        const int wanted = twips(formWidth + startPlotWidth + plotGap + 3000);
        if (width() < wanted)
            resize(wanted, height());
    }
    layOut();
}

void MainWindow::focusNextPart() {
    QWidget* const parts[] = {table_, plot_, panel_->textEdit()};
    int at = -1;
    for (int i = 0; i < 3; ++i)
        if (parts[i]->hasFocus())
            at = i;
    for (int step = 1; step <= 3; ++step) {
        QWidget* next = parts[(at + step + 3) % 3];
        if (next->isVisible()) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void MainWindow::showStatedArea() {
    const std::optional<traverse::StatedArea>& area = editor_->calls().document().statedArea();
    // The stated area is weighed against the table's outline as it stands,
    // which the plot shows and the next Apply draws: never a drawing that may
    // since have been undone or belong to the parcel before.
    const QString comparison =
        area ? traverse::statedAreaComparison(*area, liveSquareFeet_, QLocale()) : QString();
    // As wide as the window has room for (see layOut), whole in its tooltip.
    deedAreaLabel_->setToolTip(comparison);
    deedAreaLabel_->setAccessibleDescription(comparison);
    layOut();
}

// The edit bar shows the current cell; a screen reader says which one.
void MainWindow::nameEditBar() {
    editBar_->setAccessibleName(
        texts::accessibleName(texts::AccessibleName::EditBar)
            .arg(model_->cellName(table_->currentLine(), table_->currentColumn()))
            .arg(model_->lineName(table_->currentLine()).trimmed()));
}

void MainWindow::showReport() {
    // A new window reports the table as it makes itself; one made before
    // reports it again, with what the last Apply drew.
    if (!reportWindow_) {
        reportWindow_ = new ReportWindow(*model_, editor_->calls().document(), this);
        reportWindow_->setOutlineLine(table_->currentLine());
        connect(reportWindow_, &ReportWindow::nextDrawnChanged, this, &MainWindow::showLiveOutline);
    } else {
        reportWindow_->refresh();
    }
    reportWindow_->show();
    reportWindow_->raise();
    reportWindow_->activateWindow();
}

bool MainWindow::openScan(const QString& path) {
    if (!scan::ScanEngine::isScanName(path))
        return false;
    if (!scanWindow_) {
        scanWindow_ = new ScanWindow(this);
        scanWindow_->setTell(
            [this](const QString& text) { app::showMessage(scanWindow_, text, texts::title()); });
        // Read, its text is the table's description; its doubts are held
        // back there until they are confirmed, here or in the text.
        scanLink_ = new ScanLink(editor_->calls(), panel_, this);
        editor_->calls().setSource(
            [this](const QString& description) { return scanLink_->source(description); });
        connect(scanWindow_, &ScanWindow::scanRead, this, [this](const scan::ScanText& scan) {
            // A call list that kept the scan has its lines already.
            if (keptScan_ && keptScan_->scanPath == scan.path) {
                scanLink_->keep(scan, *keptScan_);
                // Its lines are linked to the words as the scan's doubts hold them back.
                editor_->calls().linkOpened();
                scanWindow_->setConfirmed(keptScan_->confirmed);
            } else {
                scanLink_->take(scan);
            }
            keptScan_.reset();
        });
        connect(scanWindow_, &ScanWindow::wordConfirmed, scanLink_, &ScanLink::confirm);
        connect(scanLink_, &ScanLink::heldChanged, scanWindow_,
                [this] { scanWindow_->setConfirmed(scanLink_->confirmed()); });
        // A clause chosen on the scan is its line in the table.
        connect(scanWindow_, &ScanWindow::clauseChosen, this, [this](int clause) {
            for (int line = 1; line <= model_->lineCount(); ++line)
                if (model_->row(line).clause == clause) {
                    table_->setCurrentCell(line, model_->firstColumn(line));
                    return;
                }
        });
    }
    scanWindow_->open(path);
    // Beside the table, not over it, when first shown.
    if (!scanWindow_->isVisible())
        app::placeBeside(scanWindow_, frameGeometry());
    scanWindow_->show();
    scanWindow_->raise();
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    editor_->calls().openFile(path);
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
    // Whatever the way out, the typed table is kept for the next time.
    editor_->calls().keepLast();
    // Nothing more runs: no handler of the table, no command, no watch.
    editor_->stop();
    session_->stopWatch();
    disconnect(this);
    for (QObject* control : children())
        disconnect(control, nullptr, this, nullptr);
    // A window that was never shown has no place of the user's to keep.
    if (isVisible())
        app::savePlace(this);
    hide();
    endProgram_(status);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram(0);
}

} // namespace app
