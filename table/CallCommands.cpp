#include "table/CallCommands.h"

#include "reading/CallList.h"
#include "reading/DescriptionOutlines.h"
#include "reading/GeoreferenceText.h"
#include "reading/PointOfBeginning.h"
#include "table/CallListFile.h"
#include "table/DescriptionRows.h"
#include "table/EditBar.h"
#include "table/TableHistory.h"
#include "table/TraverseDocument.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"
#include "texts/Texts.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

using texts::Caption;
using texts::Msg;
using traverse::Column;

namespace table {

namespace {

// How long the table must rest before it is kept while being typed.
constexpr int keepAfterMs = 1000;

QString withShortcut(Caption caption, const QKeySequence& keys) {
    return texts::caption(caption) + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

QString dialogTitle(Caption caption) {
    QString title = texts::caption(caption);
    if (title.endsWith(QStringLiteral("...")))
        title.chop(3);
    return title;
}

} // namespace

CallCommands::CallCommands(TraverseTable* table, QObject* parent)
    : QObject(parent), table_(table), model_(table->traverseModel()),
      history_(new TableHistory(table, this)) {
    menu_ = new QMenu(table_);
    menu_->addAction(history_->undoAction());
    menu_->addAction(history_->redoAction());
    menu_->addSeparator();
    QAction* paste =
        menu_->addAction(withShortcut(Caption::PasteCalls, QKeySequence(Qt::CTRL | Qt::Key_V)));
    connect(paste, &QAction::triggered, this, [this] {
        if (pasteClipboard() == Paste::NoCalls)
            emit noCallsToPaste();
    });
    QAction* copyCalls =
        menu_->addAction(withShortcut(Caption::CopyCalls, QKeySequence(Qt::CTRL | Qt::Key_C)));
    connect(copyCalls, &QAction::triggered, this, [this] {
        if (!copy())
            emit noCallsToCopy();
    });
    menu_->addSeparator();
    QAction* insert =
        menu_->addAction(withShortcut(Caption::InsertRow, QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    connect(insert, &QAction::triggered, this, &CallCommands::insertLine);
    QAction* remove =
        menu_->addAction(withShortcut(Caption::DeleteRow, QKeySequence(Qt::CTRL | Qt::Key_Delete)));
    connect(remove, &QAction::triggered, this, &CallCommands::deleteLine);
    tieAction_ = menu_->addAction(withShortcut(Caption::MakeTie, tieKey()));
    connect(tieAction_, &QAction::triggered, this, &CallCommands::toggleTie);
    menu_->addSeparator();
    // Open and Save are the window's: their keys work wherever the focus is.
    openAction_ = new QAction(texts::caption(Caption::OpenCallList), this);
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    openAction_->setShortcutContext(Qt::WindowShortcut);
    connect(openAction_, &QAction::triggered, this, [this] { open(); });
    saveAction_ = new QAction(texts::caption(Caption::SaveCallList), this);
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAction_->setShortcutContext(Qt::WindowShortcut);
    connect(saveAction_, &QAction::triggered, this, [this] { save(); });
    menu_->addAction(openAction_);
    menu_->addAction(saveAction_);
    QAction* last = menu_->addAction(texts::caption(Caption::OpenLastCallList));
    connect(last, &QAction::triggered, this, [this] { openLast(); });
    newAction_ = new QAction(texts::caption(Caption::NewTable), this);
    newAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    newAction_->setShortcutContext(Qt::WindowShortcut);
    connect(newAction_, &QAction::triggered, this, &CallCommands::newTable);

    // What the description gives, as a paste tells it, also as it is edited
    // and as an edit is undone.
    connect(model_, &TraverseModel::descriptionChanged, this, [this] {
        if (!model_->description().isEmpty())
            emit pasted(summary(reading::readTracts(model_->description(), QLocale())));
    });
    // Made here, after the summary's link, as its own links to the model
    // have always come.
    document_ = new TraverseDocument(*model_, this);

    // The table is kept as the last call list also while it is typed, once
    // changes have paused, so that a program killed outright loses little.
    keepTimer_ = new QTimer(this);
    keepTimer_->setSingleShot(true);
    keepTimer_->setInterval(keepAfterMs);
    connect(keepTimer_, &QTimer::timeout, this, &CallCommands::keepLast);
    const auto changed = [this] { keepTimer_->start(); };
    connect(model_, &QAbstractItemModel::dataChanged, this, changed);
    connect(model_, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model_, &QAbstractItemModel::modelReset, this, changed);

    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, &CallCommands::showMenu);

    choose_ = [this](bool forSaving) {
        // Scans are opened beside call lists where the window reads them.
        const QString filter = forSaving || !openOther_
                                   ? texts::caption(Caption::CallListFilter)
                                   : texts::caption(Caption::ScanFilter) + QStringLiteral(";;") +
                                         texts::caption(Caption::CallListFilter);
        const QString folder = startFolder();
        return forSaving ? QFileDialog::getSaveFileName(
                               table_->window(), dialogTitle(Caption::SaveCallList), folder, filter)
                         : QFileDialog::getOpenFileName(table_->window(),
                                                        dialogTitle(Caption::OpenCallList), folder,
                                                        filter);
    };
}

QString CallCommands::startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

void CallCommands::showMenu(const QPoint& at) {
    // The menu's lines are the one under the mouse.
    const QModelIndex index = table_->indexAt(at);
    if (index.isValid())
        table_->setCurrentIndex(index);
    tieAction_->setText(withShortcut(
        model_->isTie(table_->currentLine()) ? Caption::MakeBoundaryCall : Caption::MakeTie,
        tieKey()));
    menu_->exec(table_->viewport()->mapToGlobal(at));
}

void CallCommands::tell(const QString& text, const QString& details) const {
    if (tell_)
        tell_(text, details);
}

CallCommands::Paste CallCommands::paste(const QString& text) {
    Paste pasted = Paste::NoCalls;
    history_->step(Caption::StepPaste, [&] { pasted = pasteText(text); });
    return pasted;
}

reading::CallReading CallCommands::readDescription(const QString& text) const {
    // Each outline of a description of several under its heading.
    reading::CallReading reading = reading::readTracts(text, QLocale());
    if (review_)
        review_(text, reading);
    return reading;
}

void CallCommands::reviewAgain() {
    emit reviewChanged();
    if (!model_->description().isEmpty())
        editDescription(model_->description());
}

CallCommands::Paste CallCommands::pasteText(const QString& text) {
    const reading::CallReading reading = readDescription(text);
    // A text of which no call can be read is refused whole, each part that
    // cannot be read named; one with calls is taken as far as it is read.
    if (reading.rows.isEmpty() && !reading.refusals.isEmpty()) {
        if (reading.refusals.size() == 1) {
            const reading::LineProblem& problem = reading.refusals.first();
            tell(texts::message(Msg::PasteRefused)
                     .arg(QString::number(problem.line), CallListFile::quoted(problem.text),
                          texts::message(problem.reason)));
            return Paste::Refused;
        }
        // Every part that cannot be read: the first three in the message,
        // all of them in its details.
        QStringList parts;
        for (const reading::LineProblem& refused : reading.refusals)
            parts << texts::message(Msg::PasteRefusedPart)
                         .arg(QString::number(refused.line), CallListFile::quoted(refused.text),
                              texts::message(refused.reason));
        tell(texts::message(Msg::PasteRefusedMany)
                 .arg(QString::number(parts.size()), parts.mid(0, 3).join(QLatin1Char('\n'))),
             parts.join(QLatin1Char('\n')));
        return Paste::Refused;
    }
    if (reading.rows.isEmpty()) {
        // Text that is no description goes into the edit bar, which would
        // take minutes over megabytes: no entry is longer than can be typed.
        if (text.size() > EditBar::unlimited) {
            tell(texts::message(Msg::PasteTooLong)
                     .arg(QString::number(text.size()), QString::number(EditBar::unlimited)));
            return Paste::Refused;
        }
        return Paste::NoCalls;
    }
    const int first = std::max(1, table_->currentLine());
    // Into an empty table the description brings its unit, and its distances
    // in that unit are numbers; beside other entries the traverse keeps its
    // unit and each pasted call names its own.
    // The rows in the text's order, each clause not read standing unread
    // at its place.
    traverse::CallRows rows = description::rowsOf(reading);
    traverse::CallForm form = model_->form();
    const bool empty = !model_->hasEntries();
    // Azimuths and bearings are not one table's: into an empty table the
    // description brings its form of directions (azimuths from north, unless
    // the window counts them from south).
    if (reading.azimuths != form.azimuths()) {
        if (!empty) {
            tell(texts::message(Msg::PasteRefused)
                     .arg(QStringLiteral("1"),
                          CallListFile::quoted(text.section(QLatin1Char('\n'), 0, 0)),
                          texts::message(Msg::DirectionsMixed)));
            return Paste::Refused;
        }
        form.directions =
            reading.azimuths ? traverse::Bearing::Kind::Azimuth : traverse::Bearing::Kind::Quadrant;
    }
    // A text that says its azimuths are measured from south is read so.
    if (reading.azimuthsFromSouth && form.directions != traverse::Bearing::Kind::SouthAzimuth) {
        if (!empty) {
            tell(texts::message(Msg::PasteRefused)
                     .arg(QStringLiteral("1"),
                          CallListFile::quoted(text.section(QLatin1Char('\n'), 0, 0)),
                          texts::message(Msg::DirectionsMixed)));
            return Paste::Refused;
        }
        form.directions = traverse::Bearing::Kind::SouthAzimuth;
    }
    if (reading.unit && empty) {
        const bool vara = form.unit == traverse::LengthUnit::TexasVara ||
                          form.unit == traverse::LengthUnit::CaliforniaVara ||
                          form.unit == traverse::LengthUnit::Vara;
        // A deed's varas are the kind of vara the traverse already has.
        if (!(vara && *reading.unit == traverse::LengthUnit::TexasVara))
            form.unit = *reading.unit;
    }
    // A distance in the traverse's unit is a number, as typed; one in another
    // unit keeps its unit's name.
    rows = reading::rowsInUnit(rows, form, QLocale());
    // The ties stay above the boundary: none may come below a boundary call,
    // whether the paste brings it or leaves it below its own calls. Each
    // outline of several has its own.
    const int pastedEnd = first + static_cast<int>(rows.size());
    bool boundarySeen = false;
    const bool tiesInPlay = reading.ties > 0 || model_->isTie(pastedEnd);
    for (int line = 1; tiesInPlay && line <= std::max(pastedEnd - 1, model_->lineCount()); ++line) {
        const bool pasted = line >= first && line < pastedEnd;
        if (pasted ? rows[line - first].heading.has_value() : model_->isHeading(line)) {
            boundarySeen = false;
            continue;
        }
        if (!pasted && model_->isBlank(line))
            continue;
        const bool tie = pasted ? rows[line - first].tie : model_->isTie(line);
        if (tie && boundarySeen) {
            tell(texts::message(Msg::TiesBelowBoundary));
            return Paste::Refused;
        }
        boundarySeen = boundarySeen || !tie;
    }
    if (first + rows.size() > TraverseModel::maxLines) {
        tell(texts::message(Msg::TableFull));
        return Paste::Refused;
    }
    // The text pasted is the description the table's lines are read from.
    model_->unlinkClauses();
    model_->putRows(first, rows);
    model_->setDescription(text);
    model_->setForm(form);
    const int next = std::min(first + static_cast<int>(rows.size()), model_->lineCount());
    table_->setCurrentCell(next, model_->firstColumn(next));
    table_->setFocus();
    if (reading.statedArea)
        document_->setStatedArea(reading.statedArea);
    emit pasted(summary(reading));
    return Paste::Pasted;
}

QString CallCommands::summary(const reading::CallReading& reading) {
    const QLocale locale;
    QStringList parts;
    const auto count = static_cast<int>(reading.rows.size());
    // A description of several outlines says how many.
    if (reading.outlines.size() > 1)
        parts << texts::caption(Caption::PastedOutlines)
                     .arg(locale.toString(static_cast<int>(reading.outlines.size())));
    // The boundary's calls, and the ties to its point of beginning beside them.
    const int calls = count - reading.ties;
    parts << (calls == 1 ? texts::caption(Caption::PastedOneCall)
                         : texts::caption(Caption::PastedCalls).arg(locale.toString(calls)));
    if (reading.ties == 1)
        parts << texts::caption(Caption::PastedOneTie);
    else if (reading.ties > 1)
        parts << texts::caption(Caption::PastedTies).arg(locale.toString(reading.ties));
    if (reading.recordCalls == 1)
        parts << texts::caption(Caption::PastedOneRecord);
    else if (reading.recordCalls > 1)
        parts << texts::caption(Caption::PastedRecords).arg(locale.toString(reading.recordCalls));
    // What could not be read stands unread in the table; the user hears it here.
    if (reading.refusals.size() == 1)
        parts << texts::caption(Caption::PastedOneNotRead);
    else if (reading.refusals.size() > 1)
        parts << texts::caption(Caption::PastedNotRead)
                     .arg(locale.toString(static_cast<int>(reading.refusals.size())));
    if (reading.statedArea)
        parts << texts::caption(Caption::PastedStatedArea)
                     .arg(traverse::statedAreaText(*reading.statedArea, locale));
    return parts.join(QStringLiteral(", "));
}

void CallCommands::editDescription(const QString& text) {
    history_->textStep([&] { readAgain(text); });
}

void CallCommands::readAgain(const QString& text) {
    const QLocale locale;
    const reading::CallReading reading = readDescription(text);
    traverse::CallRows rows =
        reading::rowsInUnit(description::rowsOf(reading), model_->form(), locale);
    int first = 1;
    int count = 0;
    if (const std::optional<std::pair<int, int>> lines = model_->describedLines()) {
        first = lines->first;
        count = lines->second - lines->first + 1;
        // Lines typed among the description's stay, after its lines.
        for (int line = first; line <= lines->second; ++line)
            if (model_->row(line).clause < 0 && !model_->isHeading(line) && !model_->isBlank(line))
                rows << model_->row(line);
    } else {
        // Its lines come after those typed.
        first = model_->lineCount() + 1;
        while (first > 1 && model_->isBlank(first - 1))
            --first;
    }
    const int line = table_->currentLine();
    const Column column = table_->currentColumn();
    if (!model_->replaceLines(first, count, rows)) {
        tell(texts::message(Msg::TableFull));
        return;
    }
    model_->setDescription(text);
    document_->setStatedArea(reading.statedArea);
    table_->setCurrentCell(std::clamp(line, 1, model_->lineCount()), column);
}

CallCommands::Paste CallCommands::pasteClipboard() {
    return paste(QGuiApplication::clipboard()->text());
}

QString CallCommands::copyText() const {
    const QLocale locale;
    QString text;
    for (int line = 1; line <= model_->lineCount(); ++line)
        if (model_->isComplete(line))
            text += reading::columnsText(model_->row(line), locale) + QLatin1Char('\n');
    return text;
}

bool CallCommands::copy() {
    const QString text = copyText();
    if (text.isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

void CallCommands::insertLine() {
    history_->step(Caption::StepInsert, [this] { insertLineHere(); });
}

void CallCommands::insertLineHere() {
    const int line = std::max(1, table_->currentLine());
    const Column column = table_->currentColumn();
    if (!model_->insertLine(line)) {
        tell(texts::message(Msg::TableFull));
        return;
    }
    table_->setCurrentCell(line, column);
    table_->setFocus();
}

QKeySequence CallCommands::tieKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_T);
}

void CallCommands::toggleTie() {
    const int current = table_->currentLine();
    if (current < 1)
        return;
    // The selected lines, or the current one where none is selected; each
    // takes the kind the current one does not have.
    QList<int> lines;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes())
        if (!lines.contains(TraverseModel::lineOf(index.row())))
            lines << TraverseModel::lineOf(index.row());
    if (lines.isEmpty())
        lines << current;
    std::sort(lines.begin(), lines.end());
    const bool tie = !model_->isTie(current);
    // Ties stand above the boundary's first line: the change is made only
    // where every other line already stands on its side of them.
    const auto after = [&](int line) { return lines.contains(line) ? tie : model_->isTie(line); };
    for (int line = 1; line < model_->lineCount(); ++line) {
        // Each outline of several has its ties above its own boundary.
        if (model_->isHeading(line) || after(line) || !after(line + 1))
            continue;
        const int refused = tie ? line + 1 : line;
        tell(
            texts::message(tie ? Msg::TieBelowBoundary : Msg::BoundaryAboveTie)
                .arg(
                    model_->lineName(lines.contains(refused) ? refused : lines.first()).trimmed()));
        return;
    }
    // Every line on its side, the model's own rule changes just these, as one step.
    history_->step(Caption::StepLineKind,
                   [&] { model_->setTie(tie ? lines.last() : lines.first(), tie); });
}

void CallCommands::deleteLine() {
    history_->step(Caption::StepDelete, [this] { deleteLineHere(); });
}

void CallCommands::newTable() {
    history_->step(Caption::StepNew, [this] {
        model_->setLineCount(0);
        model_->setLineCount(TraverseModel::startLines);
        model_->setDescription(QString());
        document_->setStatedArea(std::nullopt);
        table_->setCurrentCell(1, model_->firstColumn(1));
    });
    table_->setFocus();
}

void CallCommands::deleteLineHere() {
    const int line = table_->currentLine();
    if (line < 1)
        return;
    const Column column = table_->currentColumn();
    model_->removeLine(line);
    // The table keeps its empty last line, and at least the lines it starts with.
    if (model_->lineCount() == 0 || !model_->isBlank(model_->lineCount(), QLocale()))
        model_->appendLine();
    if (model_->lineCount() < TraverseModel::startLines)
        model_->setLineCount(TraverseModel::startLines);
    table_->setCurrentCell(std::min(line, model_->lineCount()), column);
    table_->setFocus();
}

bool CallCommands::mayReplace() const {
    if (!model_->hasEntries())
        return true;
    return ask_ ? ask_(texts::message(Msg::ReplaceEntries)) : false;
}

bool CallCommands::open() {
    const QString path = choose_ ? choose_(false) : QString();
    return !path.isEmpty() && openFile(path);
}

bool CallCommands::openFile(const QString& path) {
    if (openOther_ && openOther_(path))
        return true;
    return load(path, true);
}

bool CallCommands::openLast() {
    const QString path = lastCallListPath();
    if (!QFileInfo::exists(path)) {
        tell(texts::message(Msg::NoLastCallList));
        return false;
    }
    return load(path, true);
}

bool CallCommands::load(const QString& path, bool askFirst) {
    const QString name = QDir::toNativeSeparators(path);
    const CallListFile::Read file = CallListFile::read(path);
    if (!file.refusal.isEmpty()) {
        tell(file.refusal);
        return false;
    }
    const QString& text = file.text;
    const reading::CallReading reading = reading::readCallList(text, QLocale());
    const reading::CallListForm listForm = reading::callListForm(text);
    std::optional<reading::LineProblem> problem =
        listForm.problem ? listForm.problem : reading.problem;
    // A list without calls is one only when it says so in its first line.
    if (!problem && reading.rows.isEmpty() &&
        !reading::isCallListHeading(text.section(QLatin1Char('\n'), 0, 0)))
        problem = reading::LineProblem{1, text.section(QLatin1Char('\n'), 0, 0).trimmed(),
                                       Msg::CallMissing};
    if (problem) {
        tell(texts::message(Msg::OpenRefused)
                 .arg(name, QString::number(problem->line), CallListFile::quoted(problem->text),
                      texts::message(problem->reason)));
        return false;
    }
    // Refused before anything is cleared.
    if (reading.rows.size() > TraverseModel::maxLines) {
        tell(texts::message(Msg::TableFull));
        return false;
    }
    if (askFirst && !mayReplace())
        return false;
    const reading::ListSource listSource = reading::listSourceIn(text);
    const int stepBefore = history_->lastStep();
    history_->step(Caption::StepOpen, [&] { putList(text); });
    // An Open that changed nothing is no step to take up later.
    opened_ = {text, history_->lastStep() != stepBefore ? history_->lastStep() : 0};
    emit sourceOpened(listSource);
    document_->setStatedArea(reading.statedArea);
    document_->putPlace(reading::pointOfBeginningIn(text).value_or(traverse::Point{}),
                        reading::georeferenceIn(text));
    table_->setCurrentCell(1, model_->firstColumn(1));
    table_->setFocus();
    return true;
}

void CallCommands::putList(const QString& text) {
    const reading::CallReading reading = reading::readCallList(text, QLocale());
    const reading::CallListForm listForm = reading::callListForm(text);
    model_->setLineCount(0);
    model_->setLineCount(TraverseModel::startLines);
    model_->setForm(listForm.form);
    const traverse::CallRows rows = reading::rowsInUnit(reading.rows, listForm.form, QLocale());
    // A list that keeps its description shows it again, its lines linked.
    // A line kept unread for a word of the list's scan stays so until the scan says otherwise.
    const bool scanned = !reading::listSourceIn(text).scanPath.isEmpty();
    const std::optional<description::Kept> kept = description::keptIn(
        text, rows, [this](const QString& description) { return readDescription(description); },
        scanned ? std::optional(Msg::ScanDoubtInCall) : std::nullopt);
    model_->putRows(1, kept ? kept->rows : rows);
    model_->setDescription(kept ? kept->text : QString());
    table_->setCurrentCell(1, Column::NorthSouth);
}

bool CallCommands::linkOpened() {
    if (opened_.step == 0 || opened_.step != history_->lastStep())
        return false;
    // The same description reads otherwise now.
    emit reviewChanged();
    const int line = table_->currentLine();
    const Column column = table_->currentColumn();
    putList(opened_.text);
    table_->setCurrentCell(std::clamp(line, 1, model_->lineCount()), column);
    return history_->retake(opened_.step);
}

bool CallCommands::save() {
    QString path = choose_ ? choose_(true) : QString();
    if (path.isEmpty())
        return false;
    if (!path.endsWith(CallListFile::suffix) && QFileInfo(path).suffix().isEmpty())
        path += CallListFile::suffix;
    return saveFile(path);
}

bool CallCommands::saveFile(const QString& path) {
    const QLocale locale;
    QVector<reading::ListLine> lines;
    for (int line = 1; line <= model_->lineCount(); ++line) {
        // Each outline of several is kept under its heading.
        if (model_->isHeading(line)) {
            lines.push_back({model_->row(line), true});
            continue;
        }
        // An unread line is kept with the description, for its words.
        if (model_->isBlank(line) || model_->isUnread(line))
            continue;
        if (!model_->isComplete(line)) {
            tell(texts::message(Msg::SaveIncomplete).arg(line));
            table_->setCurrentCell(line, model_->firstColumn(line));
            return false;
        }
        lines.push_back({model_->row(line), true});
    }
    if (const std::optional<QString> failure =
            CallListFile::writeWhole(path, listText(lines, locale))) {
        tell(texts::message(Msg::SaveFailed).arg(QDir::toNativeSeparators(path), *failure));
        return false;
    }
    return true;
}

void CallCommands::keepLast() {
    keepTimer_->stop();
    const QLocale locale;
    if (!model_->hasEntries())
        return;
    QVector<reading::ListLine> lines;
    for (int line = 1; line <= model_->lineCount(); ++line)
        if (!model_->isBlank(line) && !model_->isUnread(line))
            lines.push_back(
                {model_->row(line), model_->isHeading(line) || model_->isComplete(line)});
    const QString path = lastCallListPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    CallListFile::writeWhole(path, listText(lines, locale));
}

QString CallCommands::listText(const QVector<reading::ListLine>& lines,
                               const QLocale& locale) const {
    return CallListFile::text(lines, *document_, locale, description::listComments(*model_)) +
           reading::listSourceText(source());
}

reading::ListSource CallCommands::source() const {
    if (source_)
        return source_(model_->description());
    reading::ListSource source;
    source.description = model_->description();
    return source;
}

QString CallCommands::lastCallListPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/last") + CallListFile::suffix;
}

} // namespace table
