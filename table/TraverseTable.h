#pragma once

#include "traverse/Column.h"

#include <QTableView>
#include <optional>

class QKeyEvent;
class QLabel;

namespace table {

class TraverseModel;

// The traverse table on the window: the model's lines under a fixed heading row,
// their labels in a fixed heading column, and a cursor on one entry cell. The
// headings never scroll and the user cannot put the cursor on them.
class TraverseTable : public QTableView {
    Q_OBJECT

public:
    explicit TraverseTable(TraverseModel* model, QWidget* parent = nullptr);

    TraverseModel* traverseModel() const { return model_; }

    int currentLine() const;
    traverse::Column currentColumn() const;
    // Moves the cursor; a cell outside the table is ignored.
    void setCurrentCell(int line, traverse::Column column);
    bool onLastLine() const;

    // A column's width as the window's design gives it, in twips.
    static int designWidth(traverse::Column column);
    // Twips to pixels of this widget's screen (15 twips a pixel at 96 dpi).
    int pixels(int twips) const;

    // The character code a key press stands for: 8 Backspace, 13 Enter,
    // 27 Escape, 3 Ctrl+C, 22 Ctrl+V, 24 Ctrl+X, or the printable character
    // typed; none for any other key.
    static std::optional<QChar> characterOf(const QKeyEvent* event);

    // The text shown over the corner of the two headings.
    QString cornerText() const;

    // How wide the table must be for no heading and no text of the lines in
    // view to be cut, each column at least as wide as the design's.
    int neededWidth() const;
    // How much wider than the design's place the window makes the table: room
    // its columns share, the distance's first, beyond what their texts need.
    void setGrowth(int pixels);

signals:
    // The cursor moved, whether the user or the program moved it.
    void currentCellChanged();
    // The user clicked an entry cell; the cursor is already on it.
    void cellClicked();
    // The width the table needs has changed (see neededWidth).
    void neededWidthChanged();
    // A key went down while the table has the focus; emitted before the table
    // handles the key itself (arrows move the cursor).
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A character was typed while the table has the focus (see characterOf).
    void characterTyped(QChar character);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void updateGeometries() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyColumnWidths();
    void applyRowHeight();
    // What a column needs for its heading and the texts in view, at least its design's width.
    int neededColumnWidth(traverse::Column column) const;
    // The columns as wide as their texts need, within the table's width: the
    // distance and a curve's cells first; the design's widths where all fit.
    void fitColumns();
    // Measures again once the events of one change have been handled.
    void measureLater();
    // Each outline's heading spans its line; a table of one outline has no spans.
    void spanHeadings();
    // The Distance heading whole where it fits its column, else in short.
    void fitDistanceHeading();

    TraverseModel* model_;
    QLabel* cornerLabel_ = nullptr;
    bool pressed_ = false;
    bool measuring_ = false;
    bool spanned_ = false; // some line spans the table
    int neededWidth_ = 0;
    int growth_ = 0;
};

} // namespace table
