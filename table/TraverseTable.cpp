#include "table/TraverseTable.h"

#include "table/TraverseModel.h"
#include "table/Twips.h"
#include "texts/Texts.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>

using traverse::Column;

namespace table {

namespace {
// The height of a row, in twips, as the table's design gives it for its font.
constexpr int rowHeightTwips = 240;
// Widths of the Line column and the six entry columns, in twips.
constexpr std::array<int, traverse::columnCount> columnWidths = {500, 500, 900, 900, 900, 500, 900};
constexpr Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// The line labels. The table's layout asks them at every change of the line
// count for the width their texts need, measuring up to two hundred of them,
// and keeps no more of the answer than the width fixed for them.
class LineHeader : public QHeaderView {
public:
    explicit LineHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    QSize sizeHint() const override {
        if (minimumWidth() == maximumWidth())
            return {maximumWidth(), defaultSectionSize()};
        return QHeaderView::sizeHint();
    }
};

void fixHeader(QHeaderView* header) {
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(textAlignment);
}
} // namespace

TraverseTable::TraverseTable(TraverseModel* model, QWidget* parent)
    : QTableView(parent), model_(model) {
    QFont tableFont(QStringLiteral("MS Sans Serif"));
    tableFont.setStyleHint(QFont::SansSerif);
    tableFont.setPointSizeF(8.25);
    tableFont.setBold(true);
    setFont(tableFont);

    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalHeader(new LineHeader(this));
    fixHeader(horizontalHeader());
    fixHeader(verticalHeader());

    setAccessibleName(texts::accessibleName(texts::AccessibleName::Table));

    cornerLabel_ = new QLabel(TraverseModel::cornerText(), this);
    cornerLabel_->setAccessibleName(cornerLabel_->text());
    cornerLabel_->setFrameShape(QFrame::StyledPanel);
    cornerLabel_->setAutoFillBackground(true);
    cornerLabel_->setBackgroundRole(QPalette::Button);
    cornerLabel_->setAlignment(textAlignment);
    cornerLabel_->setIndent(2);

    applyColumnWidths();
    applyRowHeight();
    fitDistanceHeading();
    setCurrentCell(1, model_->firstColumn(1));
    // Another unit makes another heading, which may no longer fit; in
    // azimuths a line has no letters' cell for the cursor to stay on.
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation orientation) {
                if (orientation != Qt::Horizontal)
                    return;
                fitDistanceHeading();
                const int line = currentLine();
                if (line > 0 && model_->form().azimuths() && !model_->isCurve(line) &&
                    traverse::isDirection(currentColumn()))
                    setCurrentCell(line, Column::Degrees);
            });

    // A text longer than its column widens it where the window has room.
    connect(model, &QAbstractItemModel::dataChanged, this, &TraverseTable::measureLater);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TraverseTable::measureLater);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TraverseTable::measureLater);
    connect(model, &QAbstractItemModel::modelReset, this, &TraverseTable::measureLater);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &TraverseTable::measureLater);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TraverseTable::measureLater);
    neededWidth_ = neededWidth();

    // The headings name a curve's cells while the cursor's line is a curve.
    const auto followLine = [this] { model_->setCurveHeadings(model_->isCurve(currentLine())); };
    connect(model, &QAbstractItemModel::dataChanged, this, followLine);
    connect(model, &QAbstractItemModel::rowsInserted, this, followLine);
    connect(model, &QAbstractItemModel::rowsRemoved, this, followLine);
    connect(model, &QAbstractItemModel::modelReset, this, followLine);

    // An outline's heading runs across its line.
    connect(model, &QAbstractItemModel::dataChanged, this, &TraverseTable::spanHeadings);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TraverseTable::spanHeadings);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TraverseTable::spanHeadings);
    connect(model, &QAbstractItemModel::modelReset, this, &TraverseTable::spanHeadings);
}

void TraverseTable::spanHeadings() {
    // Only a table that has had headings clears its spans: a table of one
    // outline has none to clear at every entry.
    if (spanned_)
        clearSpans();
    spanned_ = false;
    for (int line = 1; line <= model_->lineCount(); ++line) {
        if (!model_->isHeading(line))
            continue;
        setSpan(TraverseModel::rowOf(line), 0, 1, model_->columnCount());
        spanned_ = true;
    }
}

int TraverseTable::currentLine() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? TraverseModel::lineOf(index.row()) : 0;
}

Column TraverseTable::currentColumn() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? TraverseModel::columnOf(index.column()) : Column::NorthSouth;
}

void TraverseTable::setCurrentCell(int line, Column column) {
    if (column == Column::Line)
        return;
    const QModelIndex index =
        model_->index(TraverseModel::rowOf(line), TraverseModel::modelColumn(column));
    if (index.isValid())
        setCurrentIndex(index);
}

bool TraverseTable::onLastLine() const {
    return currentLine() == model_->lineCount();
}

int TraverseTable::designWidth(Column column) {
    return columnWidths[static_cast<std::size_t>(column)];
}

int TraverseTable::pixels(int twips) const {
    return pixelsOfTwips(twips, *this);
}

QString TraverseTable::cornerText() const {
    return cornerLabel_->text();
}

std::optional<QChar> TraverseTable::characterOf(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (control && !alt) {
        // The clipboard keys are the only control characters the editor knows.
        switch (event->key()) {
        case Qt::Key_X:
            return QChar(24);
        case Qt::Key_C:
            return QChar(3);
        case Qt::Key_V:
            return QChar(22);
        default:
            return std::nullopt;
        }
    }
    // Alt with a letter is a menu or access key, not typing; Ctrl+Alt is AltGr.
    if (alt && !control)
        return std::nullopt;
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text.at(0);
    return std::nullopt;
}

void TraverseTable::keyPressEvent(QKeyEvent* event) {
    emit keyPressed(event->key(), event->modifiers());
    if (const std::optional<QChar> character = characterOf(event))
        emit characterTyped(*character);
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // The view moves the cursor by itself and never into the headings.
        QTableView::keyPressEvent(event);
        return;
    default:
        // Everything else is the editor's: no keyboard search, no copy of our own.
        event->accept();
        return;
    }
}

void TraverseTable::mousePressEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    pressed_ = true;
}

void TraverseTable::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        emit cellClicked();
    }
}

void TraverseTable::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        QTableView::mouseDoubleClickEvent(event);
    pressed_ = false;
    event->accept();
}

void TraverseTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    model_->setCurveHeadings(model_->isCurve(currentLine()));
    if (current.isValid())
        emit currentCellChanged();
}

QItemSelectionModel::SelectionFlags TraverseTable::selectionCommand(const QModelIndex& index,
                                                                    const QEvent*) const {
    // The selection is always the current cell alone.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void TraverseTable::applyColumnWidths() {
    // The Line column is as wide as the design says, or as its heading needs
    // in a wider font or language, so that the heading is never cut off.
    const int headingNeeds = cornerLabel_ ? cornerLabel_->sizeHint().width() : 0;
    verticalHeader()->setFixedWidth(std::max(pixels(designWidth(Column::Line)), headingNeeds));
    for (int c = 1; c < traverse::columnCount; ++c)
        setColumnWidth(c - 1, pixels(columnWidths[static_cast<std::size_t>(c)]));
}

int TraverseTable::neededColumnWidth(Column column) const {
    const int modelColumn = TraverseModel::modelColumn(column);
    const QHeaderView* header = horizontalHeader();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
    // The Distance heading at least in short, as it reads in a narrow column.
    const QString heading = column == Column::Distance
                                ? texts::caption(texts::Caption::DistanceShortIn)
                                      .arg(traverse::unitSymbol(model_->form().unit))
                                : model_->headerData(modelColumn, Qt::Horizontal).toString();
    const int headingNeeds = QFontMetrics(header->font()).horizontalAdvance(heading) + margin;
    // The texts of the lines in view, with the margins the view gives a cell:
    // a few dozen texts at every entry, in a table of any length.
    const int cellMargin =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
    const int first = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = std::min(
            model_->rowCount() - 1,
            first + viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1);
    int textNeeds = 0;
    for (int row = first; row <= last; ++row) {
        // An outline's heading runs across the line, not in its column.
        if (model_->isHeading(TraverseModel::lineOf(row)))
            continue;
        const QModelIndex index = model_->index(row, modelColumn);
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>().resolve(this->font())
                                                  : this->font());
        textNeeds =
            std::max(textNeeds, metrics.horizontalAdvance(index.data().toString()) + cellMargin);
    }
    return std::max({pixels(designWidth(column)), headingNeeds, textNeeds});
}

int TraverseTable::neededWidth() const {
    int columns = 0;
    for (int c = 1; c < traverse::columnCount; ++c)
        columns += neededColumnWidth(static_cast<Column>(c));
    const int scrollBar =
        verticalScrollBar()->isVisible() ? verticalScrollBar()->sizeHint().width() : 0;
    return verticalHeader()->width() + columns + 2 * frameWidth() + scrollBar;
}

void TraverseTable::measureLater() {
    if (measuring_)
        return;
    measuring_ = true;
    QTimer::singleShot(0, this, [this] {
        measuring_ = false;
        fitColumns();
        const int needed = neededWidth();
        if (needed != neededWidth_) {
            neededWidth_ = needed;
            emit neededWidthChanged();
        }
    });
}

void TraverseTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitColumns();
}

void TraverseTable::fitColumns() {
    // The room beyond the design's widths, given first to the distance and
    // to the cells of a curve, whose texts run longest.
    int room = viewport()->width();
    for (int c = 1; c < traverse::columnCount; ++c)
        room -= pixels(designWidth(static_cast<Column>(c)));
    const Column order[] = {Column::Distance, Column::WestEast, Column::Seconds,
                            Column::Minutes,  Column::Degrees,  Column::NorthSouth};
    std::array<int, traverse::columnCount> widths{};
    for (const Column column : order) {
        const int design = pixels(designWidth(column));
        const int grown = std::clamp(neededColumnWidth(column) - design, 0, std::max(room, 0));
        room -= grown;
        widths[static_cast<std::size_t>(column)] = design + grown;
    }
    // What the window gives beyond that goes to the distance: no room is
    // left empty inside the table.
    widths[static_cast<std::size_t>(Column::Distance)] += std::clamp(room, 0, growth_);
    for (const Column column : order)
        setColumnWidth(TraverseModel::modelColumn(column),
                       widths[static_cast<std::size_t>(column)]);
    fitDistanceHeading();
}

void TraverseTable::setGrowth(int pixels) {
    growth_ = std::max(0, pixels);
}

void TraverseTable::fitDistanceHeading() {
    const QHeaderView* header = horizontalHeader();
    const int room = columnWidth(TraverseModel::modelColumn(Column::Distance)) -
                     2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    model_->setShortDistanceHeading(
        QFontMetrics(header->font()).horizontalAdvance(model_->distanceHeading()) > room);
}

void TraverseTable::applyRowHeight() {
    const int height = std::max(pixels(rowHeightTwips), fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void TraverseTable::updateGeometries() {
    QTableView::updateGeometries();
    if (!cornerLabel_)
        return;
    cornerLabel_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(),
                              verticalHeader()->width(), horizontalHeader()->height());
    cornerLabel_->raise();
}

void TraverseTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        applyColumnWidths();
        applyRowHeight();
    }
}

} // namespace table
