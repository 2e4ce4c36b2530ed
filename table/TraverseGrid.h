#pragma once

#include <QTableWidget>
#include <array>
#include <optional>

class QKeyEvent;
class QLabel;

// The traverse table: a grid of text cells with one fixed heading row (row 0) and
// one fixed heading column (column 0), a current cell through which the program
// reads and writes, and the events the cell editor handles. Row 0 and column 0
// are shown as the fixed headings and never scroll; the program may make a
// fixed cell current, the user cannot.
//
// Rows and columns here are the table's own (logical) ones. The fixed row is
// the horizontal header and the fixed column the vertical header of the view,
// so data cell (r, c) is the view's cell (r - 1, c - 1).
class TraverseGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TraverseGrid(QWidget* parent = nullptr);

    // Row indices are 16-bit: the table never holds more rows than this.
    static constexpr int MaxRows = 32767;
    static constexpr int Cols = 7;

    int Rows() const;
    void SetRows(int rows); // keeps the texts of the rows that remain; 2 to MaxRows

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row); // 0 to Rows() - 1; anything else is ignored
    void SetCol(int col); // 0 to Cols - 1; anything else is ignored

    // The current cell's text.
    QString Text() const;
    void SetText(const QString& text);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    void SetColWidth(int col, int twips);
    int ColWidth(int col) const; // twips

    // Twips to pixels of this widget's screen (15 twips a pixel at 96 dpi).
    int Pixels(int twips) const;

    // The character code a key press stands for: 8 Backspace, 13 Enter,
    // 27 Escape, 3 Ctrl+C, 22 Ctrl+V, 24 Ctrl+X, or the printable character
    // typed; none for any other key.
    static std::optional<QChar> CharacterOf(const QKeyEvent* event);

    // The text shown over the corner of the two headings.
    QString CornerText() const;

signals:
    // The current cell changed, whether the user or the program moved it.
    void RowColChange();
    // The user clicked a data cell; the current cell is already on it.
    void Click();
    // A key went down while the table has the focus; emitted before the table
    // handles the key itself (arrows move the cursor).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A character was typed while the table has the focus: its character code
    // (see CharacterOf).
    void KeyPress(QChar character);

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

private:
    void setCurrent(int row, int col);
    void showCurrent();
    void showCurrentNow();
    void applyRowHeight();
    QTableWidgetItem* itemFor(int row, int col);

    int row_ = 1;
    int col_ = 1;
    std::array<int, Cols> widths_{}; // twips
    QLabel* cornerLabel_ = nullptr;
    bool syncing_ = false;
    bool pressed_ = false;
    bool scrollQueued_ = false;
    bool showQueued_ = false;
};
