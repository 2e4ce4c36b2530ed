#include "table/TraverseEditor.h"

#include "reading/CallReader.h"
#include "table/CallCommands.h"
#include "table/EditBar.h"
#include "table/KeyQueue.h"
#include "table/TableHistory.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>

using traverse::Column;

namespace table {

namespace {

constexpr char16_t backspaceCode = 8;
constexpr char16_t enterCode = 13;
constexpr char16_t escapeCode = 27;
constexpr char16_t cutCode = 24;
constexpr char16_t copyCode = 3;
constexpr char16_t pasteCode = 22;

QString typed(QChar character, bool letterCell) {
    return letterCell ? QString(character).toUpper() : QString(character);
}

} // namespace

TraverseEditor::TraverseEditor(TraverseTable* table, EditBar* editBar, QObject* parent)
    : QObject(parent), table_(table), model_(table->traverseModel()), editBar_(editBar),
      keyQueue_(new KeyQueue(this)), calls_(new CallCommands(table, this)) {
    connect(table_, &TraverseTable::currentCellChanged, this, &TraverseEditor::mirror);
    connect(table_, &TraverseTable::cellClicked, this, &TraverseEditor::onCellClicked);
    connect(table_, &TraverseTable::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers modifiers) { onTableKey(key, modifiers); });
    connect(calls_, &CallCommands::noCallsToPaste, this, &TraverseEditor::pasteIntoCell);
    connect(calls_, &CallCommands::noCallsToCopy, this, &TraverseEditor::copyCell);
    connect(table_, &TraverseTable::characterTyped, this, &TraverseEditor::onTableCharacter);
    editBar_->installEventFilter(this);
    // qApp outlives the editor: the connection is cut in its destructor, before
    // the widgets it watches go.
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old && old == editBar_)
                emit editBarLeft(now);
        });
    mirror();
}

TraverseEditor::~TraverseEditor() {
    disconnect(focusConnection_);
}

void TraverseEditor::stop() {
    if (stopped_)
        return;
    stopped_ = true;
    keyQueue_->stop();
    disconnect(focusConnection_);
    disconnect(table_, nullptr, this, nullptr);
    disconnect(calls_, nullptr, this, nullptr);
    if (editBar_)
        editBar_->removeEventFilter(this);
}

bool TraverseEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editBar_ && !stopped_) {
        if (event->type() == QEvent::KeyPress) {
            const std::optional<QChar> character =
                TraverseTable::characterOf(static_cast<QKeyEvent*>(event));
            // Cut, copy and paste in the edit bar are the line edit's own.
            if (character && *character != QChar(cutCode) && *character != QChar(copyCode) &&
                *character != QChar(pasteCode) && onEditBarCharacter(*character))
                return true;
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key goes up once, when it is let go.
            if (!key->isAutoRepeat())
                onEditBarKeyUp(key->key());
        }
    }
    return QObject::eventFilter(watched, event);
}

int TraverseEditor::typingLimit() const {
    return letterCell() ? 1 : EditBar::unlimited;
}

bool TraverseEditor::letterCell() const {
    return model_->isLetterCell(table_->currentLine(), table_->currentColumn());
}

void TraverseEditor::mirror() {
    editBar_->setTypingLimit(typingLimit());
    editBar_->setProgramText(model_->text(table_->currentLine(), table_->currentColumn()));
}

bool TraverseEditor::takeEntry(bool* skipMinSec) {
    if (skipMinSec)
        *skipMinSec = false;
    traverse::Verdict verdict;
    const QString entry = editBar_->text();
    calls_->history().step(
        entry.isEmpty() ? texts::Caption::StepClear : texts::Caption::StepEntry, [&] {
            verdict =
                model_->enter(table_->currentLine(), table_->currentColumn(), entry, QLocale());
        });
    if (verdict.refused()) {
        emit refused(*verdict.refusal);
        return false;
    }
    if (skipMinSec)
        *skipMinSec = verdict.skipMinSec;
    editBar_->setProgramText(verdict.text);
    table_->setFocus();
    return true;
}

bool TraverseEditor::checkEntry() {
    // A whole call in an N/S cell is taken as Enter takes it; the focus goes
    // on where it was going.
    if (const std::optional<bool> taken = takeQuickEntry(false))
        return *taken;
    const traverse::Verdict verdict = model_->verdict(
        table_->currentLine(), table_->currentColumn(), editBar_->text(), QLocale());
    if (!verdict.refused())
        return true;
    emit refused(*verdict.refusal);
    refuseAgain();
    return false;
}

void TraverseEditor::refuseAgain() {
    editBar_->setFocus();
    editBar_->selectAll();
}

std::optional<bool> TraverseEditor::takeQuickEntry(bool focusTable) {
    const int line = table_->currentLine();
    // A whole call goes into the line's first cell: N/S, an azimuth's
    // degrees, or a curve's side.
    const Column first = model_->firstColumn(line);
    if (table_->currentColumn() != first || line < 1)
        return std::nullopt;
    const QString text = editBar_->text();
    if (!model_->verdict(line, first, text, QLocale()).refused())
        return std::nullopt; // an entry the cell takes
    // Numbers as the cell reads them: the locale's decimal mark, and nothing else.
    const reading::LineReading reading =
        reading::readCallLine(text, QLocale(), reading::NumberForm::Locale);
    if (reading.kind == reading::LineReading::Kind::Broken) {
        // Meant as a call: say what is wrong with it rather than with the letter.
        emit refused(reading.reason);
        refuseAgain();
        return false;
    }
    if (reading.kind != reading::LineReading::Kind::Call)
        return std::nullopt;
    // A call typed whole into a tie's line is a tie; a distance in the
    // traverse's unit is a number, as typed into its cell.
    traverse::CallRow row = reading.row;
    row.tie = model_->isTie(line);
    // Typed over words of the description, it stands for them still.
    row.clause = model_->row(line).clause;
    bool put = false;
    calls_->history().step(texts::Caption::StepEntry, [&] {
        put = model_->putRows(line, reading::rowsInUnit({row}, model_->form(), QLocale()));
    });
    if (!put) {
        emit refused(texts::Msg::TableFull);
        refuseAgain();
        return false;
    }
    if (focusTable)
        table_->setFocus();
    if (line < model_->lineCount())
        table_->setCurrentCell(line + 1, model_->firstColumn(line + 1));
    mirror();
    return true;
}

bool TraverseEditor::acceptEntry() {
    // A whole call in the N/S cell fills its line, and the cursor goes on to
    // the next line's N/S cell.
    if (const std::optional<bool> taken = takeQuickEntry(true))
        return *taken;
    const int line = table_->currentLine();
    const bool wasCurve = model_->isCurve(line);
    bool skipMinSec = false;
    if (!takeEntry(&skipMinSec)) {
        refuseAgain();
        return false;
    }
    if (!wasCurve && model_->isCurve(line)) {
        // C typed into a line's first cell: the curve's side is next; the
        // side itself: its radius.
        table_->setCurrentCell(line,
                               model_->row(line).curveSided ? Column::Degrees : Column::NorthSouth);
        mirror();
        return true;
    }
    advance(skipMinSec);
    return true;
}

void TraverseEditor::rejectEntry() {
    editBar_->setProgramText(model_->text(table_->currentLine(), table_->currentColumn()));
    table_->setFocus();
}

// After an accepted entry: from Distance to the next line's N/S cell (adding a
// line at the end of the table), from Degrees of 90 over the zeroed minutes and
// seconds to W/E, and otherwise one column right. The table has the focus.
void TraverseEditor::advance(bool skipMinSec) {
    const Column column = table_->currentColumn();
    // An azimuth has no letters: the cursor passes over their cells. A
    // curve's cells it takes one by one, in any traverse.
    const bool azimuths = model_->form().azimuths() && !model_->isCurve(table_->currentLine());
    if (column == Column::Distance) {
        const int lines = model_->lineCount();
        if (table_->onLastLine())
            addLine();
        // A full table has no next line: the cursor stays.
        const int next = table_->currentLine() + 1;
        if (next <= model_->lineCount())
            table_->setCurrentCell(next, model_->firstColumn(next));
        // The added line's Left arrow is undone for the azimuth's degrees.
        if (model_->form().azimuths() && model_->lineCount() > lines)
            queueKey(Qt::Key_Right);
        return;
    }
    if (azimuths && (column == Column::Seconds || column == Column::NorthSouth)) {
        queueKey(Qt::Key_Right);
        if (column == Column::Seconds)
            queueKey(Qt::Key_Right);
        return;
    }
    if (column == Column::Degrees && skipMinSec) {
        for (int i = 0; i < 3; ++i)
            queueKey(Qt::Key_Right);
        return;
    }
    queueKey(Qt::Key_Right);
}

void TraverseEditor::addLine() {
    if (!model_->appendLine())
        return;
    // The edit bar shows the current cell again, as after any move of the cursor.
    mirror();
    // The queued Left arrow moves the cursor one column left, except from N/S.
    queueKey(Qt::Key_Left);
}

void TraverseEditor::queueKey(int key) {
    keyQueue_->push(key);
}

void TraverseEditor::onCellClicked() {
    editBar_->setTypingLimit(typingLimit());
    if (table_->onLastLine())
        addLine();
}

void TraverseEditor::onTableKey(int key, Qt::KeyboardModifiers modifiers) {
    editBar_->setTypingLimit(EditBar::unlimited);
    if (QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key))) ==
        CallCommands::tieKey()) {
        calls_->toggleTie();
        return;
    }
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_Insert || key == Qt::Key_Delete)) {
        if (key == Qt::Key_Insert)
            calls_->insertLine();
        else
            calls_->deleteLine();
        return;
    }
    if (key == Qt::Key_Delete) {
        // The cell is emptied through the normal acceptance.
        editBar_->setFocus();
        editBar_->setProgramText(QString());
        acceptEntry();
        return;
    }
    // Down on the second-to-last line: the table moves down by itself after
    // this, and one empty line stays below the cursor.
    if (key == Qt::Key_Down && table_->currentLine() == model_->lineCount() - 1)
        addLine();
}

void TraverseEditor::onTableCharacter(QChar character) {
    editBar_->setTypingLimit(EditBar::unlimited);
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (character.unicode()) {
    case backspaceCode:
        editBar_->setFocus();
        editBar_->setProgramText(QString());
        return;
    case escapeCode:
        return;
    case cutCode:
        editBar_->setFocus();
        clipboard->setText(editBar_->text());
        editBar_->setProgramText(QString());
        return;
    case copyCode:
        // The table's calls; a table without a complete line copies the cell.
        if (!calls_->copy())
            copyCell();
        return;
    case pasteCode:
        // Calls fill the lines; any other text goes into the edit bar.
        if (calls_->pasteClipboard() == CallCommands::Paste::NoCalls)
            pasteIntoCell();
        return;
    case enterCode:
        editBar_->setFocus();
        queueKey(Qt::Key_Return);
        return;
    default:
        // Typing on the table starts an entry that replaces the cell's text.
        editBar_->setFocus();
        editBar_->setProgramText(typed(character, letterCell()));
        editBar_->setTypingLimit(typingLimit());
        queueKey(Qt::Key_Right);
        return;
    }
}

void TraverseEditor::pasteIntoCell() {
    editBar_->setFocus();
    editBar_->setProgramText(QGuiApplication::clipboard()->text());
    editBar_->selectAll();
}

void TraverseEditor::copyCell() {
    QGuiApplication::clipboard()->setText(
        model_->text(table_->currentLine(), table_->currentColumn()));
}

bool TraverseEditor::onEditBarCharacter(QChar character) {
    const Column column = table_->currentColumn();
    switch (character.unicode()) {
    case enterCode:
        acceptEntry();
        return true;
    case escapeCode:
        editBar_->setProgramText(model_->text(table_->currentLine(), column));
        return true;
    default:
        break;
    }
    if (!letterCell()) {
        editBar_->setTypingLimit(EditBar::unlimited);
        return false; // the line edit inserts or deletes as usual
    }
    // In the N/S cell a letter may grow into a whole call: what follows a
    // letter is typed on as in any cell, unless it is a letter that replaces it.
    const QString text = editBar_->text();
    const bool wholeSelected = !text.isEmpty() && editBar_->selectedText() == text;
    if (column == Column::NorthSouth && !wholeSelected && !text.isEmpty() &&
        (text.size() > 1 || !character.isLetter())) {
        editBar_->setTypingLimit(EditBar::unlimited);
        return false;
    }
    editBar_->setTypingLimit(1);
    if (character == QChar(backspaceCode))
        return false;
    // A direction cell holds one letter: each key replaces it.
    editBar_->setProgramText(typed(character, true));
    queueKey(Qt::Key_Right);
    return true;
}

// The Up and Down arrows in the edit bar accept the entry and move between lines.
void TraverseEditor::onEditBarKeyUp(int key) {
    switch (key) {
    case Qt::Key_Up:
        if (table_->currentLine() <= 1)
            return;
        if (!takeEntry()) {
            refuseAgain();
            return;
        }
        table_->setCurrentCell(table_->currentLine() - 1, table_->currentColumn());
        return;
    case Qt::Key_Down:
        if (!takeEntry()) {
            refuseAgain();
            return;
        }
        if (table_->onLastLine())
            addLine(); // the cursor stays in its line
        else
            table_->setCurrentCell(table_->currentLine() + 1, table_->currentColumn());
        return;
    default:
        return;
    }
}

} // namespace table
