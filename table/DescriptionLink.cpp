/*
 * Carries changes between the table's model and the description panel. A changed description goes
 * through showText, which hands over the text and marks it at once; changes of rows, cells or
 * headers and a model reset go through showMarksSoon, which gathers a burst into one showMarks.
 * showMarks reads the text again when it differs from the one last read, and works out the marks
 * from that reading and the model as it stands.
 */
#include "table/DescriptionLink.h"

#include "table/CallCommands.h"
#include "table/DescriptionPanel.h"
#include "table/DescriptionRows.h"
#include "table/TraverseModel.h"
#include "table/TraverseTable.h"

#include <QTimer>

namespace table {

namespace {
// The layer of the panel's marks that says what the reading made of the words.
const QString readingLayer = QStringLiteral("reading");
} // namespace

DescriptionLink::DescriptionLink(TraverseTable* table, CallCommands* calls, DescriptionPanel* panel,
                                 QObject* parent)
    : QObject(parent), table_(table), model_(table->traverseModel()), calls_(calls), panel_(panel) {
    connect(model_, &TraverseModel::descriptionChanged, this, &DescriptionLink::showText);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &DescriptionLink::showMarksSoon);
    connect(model_, &QAbstractItemModel::dataChanged, this, &DescriptionLink::showMarksSoon);
    connect(model_, &QAbstractItemModel::modelReset, this, &DescriptionLink::showMarksSoon);
    connect(model_, &QAbstractItemModel::headerDataChanged, this, &DescriptionLink::showMarksSoon);
    connect(panel_, &DescriptionPanel::textEdited, calls_, &CallCommands::editDescription);
    // The same text may read otherwise once its review changed.
    connect(calls_, &CallCommands::reviewChanged, this, [this] {
        // Forgetting the text last read makes showMarks read an unchanged, non-empty text again;
        // otherwise it would keep the old reading.
        readText_.clear();
        showMarksSoon();
    });
    connect(panel_, &DescriptionPanel::lineChosen, this, [this](int line) {
        if (line >= 1 && line <= model_->lineCount())
            table_->setCurrentCell(line, model_->firstColumn(line));
    });
    connect(table_, &TraverseTable::currentCellChanged, this,
            [this] { panel_->setCurrentLine(table_->currentLine()); });
    showText();
}

void DescriptionLink::showText() {
    // setText drops the panel's marks when the text differs, so new ones follow directly and not
    // through the timer.
    panel_->setText(model_->description());
    showMarks();
    const bool described = !model_->description().isEmpty();
    if (described != described_) {
        described_ = described;
        emit describedChanged(described);
    }
}

void DescriptionLink::showMarksSoon() {
    // Many changes of one command make one new set of marks.
    if (marksDue_)
        return;
    marksDue_ = true;
    QTimer::singleShot(0, this, [this] {
        // A direct showMarks in the meantime has cleared the flag, and the marks are then up to
        // date.
        if (marksDue_)
            showMarks();
    });
}

void DescriptionLink::showMarks() {
    marksDue_ = false;
    const QString& text = model_->description();
    if (text != readText_) {
        readText_ = text;
        reading_ = text.isEmpty() ? reading::CallReading() : calls_->readDescription(text);
    }
    panel_->setMarks(readingLayer, description::marksOf(reading_, *model_));
    panel_->setCurrentLine(table_->currentLine());
}

} // namespace table
