#pragma once

#include <QTableWidget>

// The traverse table: a grid of text cells with one fixed heading row (row 0) and
// one fixed heading column (column 0), a current cell through which the program
// reads and writes, and the events the cell editor handles. Row 0 and column 0
// are shown as the fixed headings and never scroll; the program may make a
// fixed cell current, the user cannot.
class TraverseGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TraverseGrid(QWidget* parent = nullptr);

    int Rows() const;
    void SetRows(int rows); // keeps the texts of the rows that remain
    static constexpr int Cols = 7;

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SetRow(int row);
    void SetCol(int col);

    // The current cell's text.
    QString Text() const;
    void SetText(const QString& text);

    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    void SetColWidth(int col, int twips);
    int ColWidth(int col) const; // twips

signals:
    // The current cell changed, whether the user or the program moved it.
    void RowColChange();
    // The user clicked a data cell; the current cell is already on it.
    void Click();
    // A key went down while the table has the focus; emitted before the table
    // handles the key itself (arrows move the cursor).
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A character was typed while the table has the focus: its character code
    // (8 Backspace, 13 Enter, 27 Escape, 3 Ctrl+C, 22 Ctrl+V, 24 Ctrl+X, or the
    // character itself).
    void KeyPress(QChar character);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setCurrent(int row, int col);
    int row_ = 1;
    int col_ = 1;
    QString corner_;
    class QLabel* cornerLabel_ = nullptr;
    bool syncing_ = false;
};
