#include "table/TraverseGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int twipsPerInch = 1440;
// The height of a row, in twips, as the grid's design gives it for its font.
constexpr int rowHeightTwips = 240;
constexpr Qt::Alignment textAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// Data cells can be selected but never edited in place.
constexpr Qt::ItemFlags cellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

void fixHeader(QHeaderView* header) {
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(1);
    header->setDefaultAlignment(textAlignment);
}
} // namespace

TraverseGrid::TraverseGrid(QWidget* parent) : QTableWidget(parent) {
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setStyleHint(QFont::SansSerif);
    gridFont.setPointSizeF(8.25);
    gridFont.setBold(true);
    setFont(gridFont);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setFocusPolicy(Qt::StrongFocus);
    fixHeader(horizontalHeader());
    fixHeader(verticalHeader());

    cornerLabel_ = new QLabel(this);
    cornerLabel_->setFrameShape(QFrame::StyledPanel);
    cornerLabel_->setAutoFillBackground(true);
    cornerLabel_->setBackgroundRole(QPalette::Button);
    cornerLabel_->setAlignment(textAlignment);
    cornerLabel_->setIndent(2);

    setColumnCount(Cols - 1);
    for (int c = 1; c < Cols; ++c)
        setHorizontalHeaderItem(c - 1, new QTableWidgetItem());
    SetRows(6);
    applyRowHeight();
    showCurrent();
}

int TraverseGrid::Rows() const {
    return rowCount() + 1;
}

void TraverseGrid::SetRows(int rows) {
    rows = std::clamp(rows, 1, MaxRows);
    const int before = rowCount();
    syncing_ = true;
    setRowCount(rows - 1);
    // A row without a header item would show the view's own row number.
    for (int r = before; r < rows - 1; ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem());
    syncing_ = false;
    if (row_ > rows - 1) {
        row_ = rows - 1;
        showCurrent();
        emit RowColChange();
    } else {
        showCurrent();
    }
}

void TraverseGrid::SetRow(int row) {
    if (row < 0 || row >= Rows() || row == row_)
        return;
    row_ = row;
    showCurrent();
    emit RowColChange();
}

void TraverseGrid::SetCol(int col) {
    if (col < 0 || col >= Cols || col == col_)
        return;
    col_ = col;
    showCurrent();
    emit RowColChange();
}

QString TraverseGrid::Text() const {
    return TextMatrix(row_, col_);
}

void TraverseGrid::SetText(const QString& text) {
    SetTextMatrix(row_, col_, text);
}

QString TraverseGrid::TextMatrix(int row, int col) const {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols)
        return QString();
    const QTableWidgetItem* item = nullptr;
    if (row == 0 && col == 0)
        return cornerLabel_->text();
    if (row == 0)
        item = horizontalHeaderItem(col - 1);
    else if (col == 0)
        item = verticalHeaderItem(row - 1);
    else
        item = this->item(row - 1, col - 1);
    return item ? item->text() : QString();
}

void TraverseGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols)
        return;
    if (row == 0 && col == 0) {
        cornerLabel_->setText(text);
        return;
    }
    itemFor(row, col)->setText(text);
}

QTableWidgetItem* TraverseGrid::itemFor(int row, int col) {
    QTableWidgetItem* item = nullptr;
    if (row == 0) {
        item = horizontalHeaderItem(col - 1);
        if (!item) {
            item = new QTableWidgetItem();
            setHorizontalHeaderItem(col - 1, item);
        }
    } else if (col == 0) {
        item = verticalHeaderItem(row - 1);
        if (!item) {
            item = new QTableWidgetItem();
            setVerticalHeaderItem(row - 1, item);
        }
    } else {
        item = this->item(row - 1, col - 1);
        if (!item) {
            item = new QTableWidgetItem();
            item->setFlags(cellFlags);
            setItem(row - 1, col - 1, item);
        }
    }
    return item;
}

void TraverseGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols)
        return;
    widths_[col] = twips;
    const int pixels = Pixels(twips);
    if (col == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(col - 1, pixels);
    updateGeometries();
}

int TraverseGrid::ColWidth(int col) const {
    return col >= 0 && col < Cols ? widths_[col] : 0;
}

int TraverseGrid::Pixels(int twips) const {
    return qRound(twips * logicalDpiX() / static_cast<double>(twipsPerInch));
}

QString TraverseGrid::CornerText() const {
    return cornerLabel_->text();
}

std::optional<QChar> TraverseGrid::CharacterOf(const QKeyEvent* event) {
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

void TraverseGrid::keyPressEvent(QKeyEvent* event) {
    // The table's own key handling moves from the view's cell: it must be the
    // program's current cell.
    showCurrentNow();
    emit KeyDown(event->key(), event->modifiers());
    if (const std::optional<QChar> character = CharacterOf(event))
        emit KeyPress(*character);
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
        showCurrentNow();
        QTableWidget::keyPressEvent(event);
        return;
    default:
        // Everything else is the editor's: no keyboard search, no copy of our own.
        event->accept();
        return;
    }
}

void TraverseGrid::mousePressEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
    pressed_ = true;
}

void TraverseGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableWidget::mouseReleaseEvent(event);
    if (pressed_ && event->button() == Qt::LeftButton) {
        pressed_ = false;
        emit Click();
    }
}

void TraverseGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        QTableWidget::mouseDoubleClickEvent(event);
    pressed_ = false;
    event->accept();
}

void TraverseGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous);
    if (!syncing_ && current.isValid())
        setCurrent(current.row() + 1, current.column() + 1);
}

QItemSelectionModel::SelectionFlags TraverseGrid::selectionCommand(const QModelIndex& index,
                                                                   const QEvent*) const {
    // The selection is always the current cell alone.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void TraverseGrid::setCurrent(int row, int col) {
    if (row == row_ && col == col_)
        return;
    row_ = row;
    col_ = col;
    emit RowColChange();
}

void TraverseGrid::showCurrent() {
    // The program moves the cursor through many cells in one go (reading the
    // table visits every cell): the view follows once, where the cursor stays.
    if (showQueued_)
        return;
    showQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { showCurrentNow(); }, Qt::QueuedConnection);
}

void TraverseGrid::showCurrentNow() {
    if (!showQueued_)
        return;
    showQueued_ = false;
    // A fixed cell is current for the program only; the view keeps its cell.
    if (row_ < 1 || col_ < 1 || row_ - 1 >= rowCount())
        return;
    const QModelIndex index = model()->index(row_ - 1, col_ - 1);
    if (index == currentIndex())
        return;
    // The program passes through cells on its way (AddRow visits the last row):
    // only where the cursor stays is scrolled into view, once it has settled.
    syncing_ = true;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(index);
    setAutoScroll(scrolls);
    syncing_ = false;
    if (!scrollQueued_) {
        scrollQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                scrollQueued_ = false;
                if (currentIndex().isValid())
                    scrollTo(currentIndex());
            },
            Qt::QueuedConnection);
    }
}

void TraverseGrid::applyRowHeight() {
    const int height = std::max(Pixels(rowHeightTwips), fontMetrics().height() + 2);
    verticalHeader()->setDefaultSectionSize(height);
    horizontalHeader()->setFixedHeight(height);
}

void TraverseGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!cornerLabel_)
        return;
    cornerLabel_->setGeometry(verticalHeader()->x(), horizontalHeader()->y(),
                              verticalHeader()->width(), horizontalHeader()->height());
    cornerLabel_->raise();
}

void TraverseGrid::changeEvent(QEvent* event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        applyRowHeight();
}
