#include "app/ReportWindow.h"

#include "app/DeedReading.h"
#include "app/ExportCommand.h"
#include "app/Messages.h"
#include "table/CallListFile.h"
#include "table/TraverseDocument.h"
#include "table/TraverseModel.h"
#include "texts/Texts.h"
#include "traverse/CallCourses.h"
#include "traverse/EntryRules.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

using texts::ReportText;

namespace app {

namespace {

QString text(ReportText t) {
    return texts::report(t);
}

} // namespace

ReportWindow::ReportWindow(table::TraverseModel& model, table::TraverseDocument& document,
                           QWidget* parent)
    : QDialog(parent), model_(model), document_(document) {
    setWindowTitle(text(ReportText::WindowTitle));
    build();
    showPointOfBeginning();
    refresh();
    // The report is that of the table as it stands.
    connect(&model_, &QAbstractItemModel::dataChanged, this, &ReportWindow::refresh);
    connect(&model_, &QAbstractItemModel::rowsInserted, this, &ReportWindow::refresh);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, &ReportWindow::refresh);
    connect(&model_, &QAbstractItemModel::modelReset, this, &ReportWindow::refresh);
    connect(&model_, &table::TraverseModel::descriptionChanged, this, &ReportWindow::refresh);
    connect(&document_, &table::TraverseDocument::pointOfBeginningChanged, this, [this] {
        showPointOfBeginning();
        refresh();
    });
}

ReportWindow::~ReportWindow() {
    // Hidden as it goes, a field that had the focus loses it: nothing may be
    // read into parts that are gone.
    disconnect(northing_, nullptr, this, nullptr);
    disconnect(easting_, nullptr, this, nullptr);
}

void ReportWindow::build() {
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QFormLayout;
    auto* start = new QHBoxLayout;
    northing_ = new QLineEdit(this);
    easting_ = new QLineEdit(this);
    auto* northingLabel = new QLabel(text(ReportText::Northing), this);
    auto* eastingLabel = new QLabel(text(ReportText::Easting), this);
    northingLabel->setBuddy(northing_);
    eastingLabel->setBuddy(easting_);
    start->addWidget(northingLabel);
    start->addWidget(northing_);
    start->addWidget(eastingLabel);
    start->addWidget(easting_);
    choices->addRow(text(ReportText::PointOfBeginningCaption), start);
    // The system the point of beginning's northing and easting are in, by
    // code or name; empty for the report's own coordinates.
    system_ = new QLineEdit(this);
    system_->setPlaceholderText(QStringLiteral("EPSG:2229"));
    auto* systemLabel = new QLabel(text(ReportText::CoordinateSystemCaption), this);
    systemLabel->setBuddy(system_);
    choices->addRow(systemLabel, system_);
    // How the deed's bearings and ground distances go onto the grid.
    auto* grid = new QHBoxLayout;
    rotation_ = new QLineEdit(this);
    factor_ = new QLineEdit(this);
    factor_->setPlaceholderText(QStringLiteral("1"));
    factorAtPoint_ = new QCheckBox(text(ReportText::FactorAtPoint), this);
    auto* rotationLabel = new QLabel(text(ReportText::RotationCaption), this);
    auto* factorLabel = new QLabel(text(ReportText::FactorCaption), this);
    rotationLabel->setBuddy(rotation_);
    factorLabel->setBuddy(factor_);
    grid->addWidget(rotationLabel);
    grid->addWidget(rotation_);
    grid->addWidget(factorLabel);
    grid->addWidget(factor_);
    grid->addWidget(factorAtPoint_);
    // The ground's height, whose elevation factor the factor at the point takes in.
    elevation_ = new QLineEdit(this);
    elevation_->setPlaceholderText(QStringLiteral("0"));
    auto* elevationLabel = new QLabel(text(ReportText::ElevationCaption), this);
    elevationLabel->setBuddy(elevation_);
    grid->addWidget(elevationLabel);
    grid->addWidget(elevation_);
    choices->addRow(text(ReportText::GridCaption), grid);
    rule_ = new QComboBox(this);
    rule_->addItem(text(ReportText::RuleNone), int(traverse::AdjustmentRule::None));
    rule_->addItem(text(ReportText::RuleCompass), int(traverse::AdjustmentRule::Compass));
    rule_->addItem(text(ReportText::RuleTransit), int(traverse::AdjustmentRule::Transit));
    auto* ruleLabel = new QLabel(text(ReportText::Rule), this);
    ruleLabel->setBuddy(rule_);
    choices->addRow(ruleLabel, rule_);
    // Drawing the adjusted outline is a choice of its own, never a side effect
    // of choosing an adjustment for the report.
    drawAdjusted_ = new QCheckBox(text(ReportText::DrawAdjusted), this);
    drawAdjusted_->setChecked(false);
    choices->addRow(QString(), drawAdjusted_);
    layout->addLayout(choices);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    auto* pageLayout = new QVBoxLayout(page);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Room for every part; the description given only where there is one.
    constexpr int mostParts = 9;
    for (int i = 0; i < mostParts; ++i) {
        auto* head = new QHBoxLayout;
        auto* title = new QLabel(page);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        auto* copy = new QPushButton(text(ReportText::Copy), page);
        copy->setAutoDefault(false);
        head->addWidget(title, 1);
        head->addWidget(copy);
        pageLayout->addLayout(head);
        auto* view = new QPlainTextEdit(page);
        view->setReadOnly(true);
        view->setFont(fixed);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pageLayout->addWidget(view);
        titles_ << title;
        views_ << view;
        copyButtons_ << copy;
        connect(copy, &QPushButton::clicked, this,
                [this, i] { QGuiApplication::clipboard()->setText(parts_.value(i).text); });
    }
    pageLayout->addStretch();
    scroll->setWidget(page);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    auto* printButton = buttons->addButton(text(ReportText::Print), QDialogButtonBox::ActionRole);
    auto* previewButton =
        buttons->addButton(text(ReportText::PrintPreview), QDialogButtonBox::ActionRole);
    auto* pdfButton = buttons->addButton(text(ReportText::ExportPdf), QDialogButtonBox::ActionRole);
    auto* csvButton = buttons->addButton(text(ReportText::ExportCsv), QDialogButtonBox::ActionRole);
    auto* gisButton = buttons->addButton(text(ReportText::ExportGis), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Close);
    for (QPushButton* b : {printButton, previewButton, pdfButton, csvButton, gisButton})
        b->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &ReportWindow::print);
    connect(previewButton, &QPushButton::clicked, this, &ReportWindow::printPreview);
    connect(pdfButton, &QPushButton::clicked, this, [this] { exportChosen(true); });
    connect(csvButton, &QPushButton::clicked, this, [this] { exportChosen(false); });
    connect(gisButton, &QPushButton::clicked, this, &ReportWindow::exportGisChosen);
    connect(system_, &QLineEdit::editingFinished, this, &ReportWindow::takeSystem);
    connect(rotation_, &QLineEdit::editingFinished, this, &ReportWindow::takeGrid);
    connect(factor_, &QLineEdit::editingFinished, this, &ReportWindow::takeGrid);
    connect(factorAtPoint_, &QCheckBox::toggled, this, &ReportWindow::takeGrid);
    connect(elevation_, &QLineEdit::editingFinished, this, &ReportWindow::takeGrid);

    connect(northing_, &QLineEdit::editingFinished, this, &ReportWindow::takePointOfBeginning);
    connect(easting_, &QLineEdit::editingFinished, this, &ReportWindow::takePointOfBeginning);
    connect(rule_, &QComboBox::currentIndexChanged, this, &ReportWindow::refresh);
    connect(rule_, &QComboBox::currentIndexChanged, this, &ReportWindow::nextDrawnChanged);
    connect(drawAdjusted_, &QCheckBox::toggled, this, &ReportWindow::nextDrawnChanged);
    connect(drawAdjusted_, &QCheckBox::toggled, this, &ReportWindow::refresh);
    resize(760, 720);
}

void ReportWindow::showPointOfBeginning() {
    const QLocale locale;
    const traverse::Point start = document_.pointOfBeginning();
    northing_->setText(traverse::normalForm(start.northing, locale));
    easting_->setText(traverse::normalForm(start.easting, locale));
    const traverse::Georeference& georeference = document_.georeference();
    system_->setText(georeference.crs);
    rotation_->setText(georeference.rotation == 0
                           ? QString()
                           : traverse::normalForm(georeference.rotation, locale));
    factor_->setText(georeference.combinedFactor
                         ? traverse::normalForm(*georeference.combinedFactor, locale)
                         : QString());
    const QSignalBlocker quiet(factorAtPoint_);
    factorAtPoint_->setChecked(georeference.factorAtPoint);
    factor_->setEnabled(!georeference.factorAtPoint);
    elevation_->setText(georeference.elevation == 0
                            ? QString()
                            : traverse::normalForm(georeference.elevation, locale));
    elevation_->setEnabled(georeference.factorAtPoint);
}

// An empty rotation is none and an empty factor 1; one that does not read as
// such a number (a factor far from 1 is a slip) leaves it as it was.
void ReportWindow::takeGrid() {
    const QLocale locale;
    traverse::Georeference georeference = document_.georeference();
    const QString rotation = rotation_->text().trimmed();
    if (rotation.isEmpty())
        georeference.rotation = 0;
    else if (const std::optional<double> degrees = traverse::numberOf(rotation, locale);
             degrees && std::fabs(*degrees) <= 360)
        georeference.rotation = *degrees;
    const QString factor = factor_->text().trimmed();
    if (factor.isEmpty())
        georeference.combinedFactor.reset();
    else if (const std::optional<double> f = traverse::numberOf(factor, locale);
             f && *f > 0.5 && *f < 2)
        georeference.combinedFactor = *f;
    georeference.factorAtPoint = factorAtPoint_->isChecked();
    // An empty height is the ellipsoid's; one beyond any ground's is a slip.
    const QString elevation = elevation_->text().trimmed();
    if (elevation.isEmpty())
        georeference.elevation = 0;
    else if (const std::optional<double> h = traverse::numberOf(elevation, locale);
             h && std::fabs(*h) <= traverse::maxElevation)
        georeference.elevation = *h;
    document_.setGeoreference(georeference);
    showPointOfBeginning();
}

void ReportWindow::takeSystem() {
    traverse::Georeference georeference = document_.georeference();
    georeference.crs = system_->text().simplified();
    document_.setGeoreference(georeference);
}

// A number that does not read as one leaves the point as it was.
void ReportWindow::takePointOfBeginning() {
    const QLocale locale;
    const std::optional<double> n = traverse::numberOf(northing_->text(), locale);
    const std::optional<double> e = traverse::numberOf(easting_->text(), locale);
    if (n && e)
        document_.setPointOfBeginning({*n, *e});
    showPointOfBeginning();
    refresh();
}

app::ReportInput ReportWindow::input() const {
    const QLocale locale;
    const table::TraverseModel::Check check = model_.check();
    // The complete lines from the top; a line that misses an entry ends them.
    int count = 0;
    if (check.outcome == table::TraverseModel::Check::Outcome::Complete)
        count = check.callCount;
    else if (check.outcome == table::TraverseModel::Check::Outcome::Incomplete ||
             check.outcome == table::TraverseModel::Check::Outcome::Unread)
        count = check.line - 1;
    app::ReportInput in;
    // The parcel's lines: a tie to the point of beginning is none of its survey.
    const auto [first, last] = reportedLines(count);
    for (int line = first; line <= last; ++line) {
        if (model_.isTie(line) || model_.isHeading(line))
            continue;
        in.typed << reading::callText(model_.row(line), locale);
        in.calls.push_back(model_.call(line));
    }
    in.start = document_.pointOfBeginning();
    in.given = document_.description();
    in.rule = static_cast<traverse::AdjustmentRule>(rule_->currentData().toInt());
    in.drawn = drawn_;
    in.nextDrawn = nextDrawn();
    in.form = document_.form();
    return in;
}

void ReportWindow::setOutlineLine(int line) {
    if (model_.outlineOf(line) == model_.outlineOf(outlineLine_)) {
        outlineLine_ = line;
        return;
    }
    outlineLine_ = line;
    if (isVisible())
        refresh();
}

std::pair<int, int> ReportWindow::reportedLines(int count) const {
    const QVector<table::TraverseModel::Outline> outlines = model_.outlines(count);
    const int at = model_.outlineOf(outlineLine_);
    if (outlines.isEmpty() || at >= outlines.size())
        return {1, count};
    return {outlines[at].first, outlines[at].last};
}

traverse::AdjustmentRule ReportWindow::nextDrawn() const {
    return drawAdjusted_->isChecked()
               ? static_cast<traverse::AdjustmentRule>(rule_->currentData().toInt())
               : traverse::AdjustmentRule::None;
}

traverse::Calls ReportWindow::callsToDraw(const traverse::Calls& record) {
    drawn_ = nextDrawn();
    refresh();
    // The boundary is adjusted; the ties lead to its point of beginning as typed.
    return traverse::adjustedTraverse(record, drawn_);
}

void ReportWindow::refresh() {
    parts_ = app::reportParts(input(), QLocale());
    for (int i = 0; i < views_.size(); ++i) {
        QPlainTextEdit* view = views_[i];
        const app::ReportPart part = parts_.value(i);
        const bool shown = i < parts_.size();
        view->setVisible(shown);
        titles_[i]->setVisible(shown);
        copyButtons_[i]->setVisible(shown);
        titles_[i]->setText(part.title);
        copyButtons_[i]->setAccessibleName(text(ReportText::Copy) + QLatin1Char(' ') + part.title);
        view->setAccessibleName(part.title);
        view->setPlainText(part.text);
        // Every line shown: the page scrolls, not the part.
        const int lines = static_cast<int>(part.text.count(QLatin1Char('\n'))) + 1;
        view->setFixedHeight(view->fontMetrics().lineSpacing() * lines +
                             2 * (view->frameWidth() + 4) +
                             view->horizontalScrollBar()->sizeHint().height());
    }
}

void ReportWindow::printOn(QPrinter& printer) const {
    QTextDocument document;
    document.setHtml(app::reportHtml(parts_));
    document.print(&printer);
}

void ReportWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void ReportWindow::printPreview() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* p) { printOn(*p); });
    preview.exec();
}

bool ReportWindow::exportPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setDocName(text(ReportText::WindowTitle));
    printOn(printer);
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        app::showMessage(
            this, text(ReportText::WriteFailed).arg(QDir::toNativeSeparators(path), QString()),
            texts::title());
        return false;
    }
    return true;
}

bool ReportWindow::exportCsv(const QString& path) {
    if (const std::optional<QString> failure =
            table::CallListFile::writeWhole(path, app::coordinatesCsv(input()))) {
        app::showMessage(
            this, text(ReportText::WriteFailed).arg(QDir::toNativeSeparators(path), *failure),
            texts::title());
        return false;
    }
    return true;
}

bool ReportWindow::exportGis(const QString& path) {
    const QLocale locale;
    const table::TraverseModel::Check check = model_.check();
    const int count =
        check.outcome == table::TraverseModel::Check::Outcome::Complete     ? check.callCount
        : check.outcome == table::TraverseModel::Check::Outcome::Incomplete ? check.line - 1
                                                                            : 0;
    // The ties with the parcel: a GIS file shows where it hangs from its monument.
    app::DeedReading deed;
    deed.form = document_.form();
    deed.statedArea = document_.statedArea();
    QStringList source;
    for (int line = 1; line <= count; ++line) {
        deed.calls.push_back(model_.call(line));
        source << reading::callText(model_.row(line), locale);
    }
    app::PlacingSettings settings;
    settings.georeference = document_.georeference();
    settings.start = document_.pointOfBeginning();
    settings.rule = static_cast<traverse::AdjustmentRule>(rule_->currentData().toInt());
    // Several outlines, each a feature of its own, placed from their one point.
    if (const QVector<table::TraverseModel::Outline> outlines = model_.outlines(count);
        !outlines.isEmpty()) {
        QVector<app::OutlineDeed> deeds;
        for (const table::TraverseModel::Outline& outline : outlines) {
            app::OutlineDeed one;
            one.name = outline.name;
            one.exception = outline.exception;
            one.deed.form = model_.form();
            for (int line = outline.first; line <= outline.last; ++line)
                one.deed.calls.push_back(model_.call(line));
            if (!one.deed.calls.isEmpty())
                deeds << one;
        }
        QStringList notes;
        if (const std::optional<QString> problem =
                app::exportOutlines(path, deeds, settings, model_.description(), 0.01, &notes)) {
            app::showMessage(this, *problem, texts::title());
            return false;
        }
        return true;
    }
    if (const std::optional<QString> problem =
            app::exportParcel(path, deed, settings, QFileInfo(path).completeBaseName(),
                              source.join(QLatin1Char('\n')), 0.01)) {
        app::showMessage(this, *problem, texts::title());
        return false;
    }
    return true;
}

void ReportWindow::exportGisChosen() {
    takeSystem();
    takeGrid();
    const QString filter = text(ReportText::GisFilter);
    const QString suffix = QStringLiteral(".gpkg");
    QString path = choose_ ? choose_(filter, suffix)
                           : QFileDialog::getSaveFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    exportGis(path);
}

void ReportWindow::exportChosen(bool pdf) {
    const QString filter = text(pdf ? ReportText::PdfFilter : ReportText::CsvFilter);
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv");
    QString path = choose_ ? choose_(filter, suffix)
                           : QFileDialog::getSaveFileName(this, QString(), QString(), filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    if (pdf)
        exportPdf(path);
    else
        exportCsv(path);
}

} // namespace app
