// The cell editor: the edit bar, its two buttons, and the table's keys and clicks
// that feed them.
#include "app/MainWindow.h"

#include "table/CellRules.h"
#include "table/CursorAdvance.h"
#include "table/EditBar.h"
#include "table/KeyQueue.h"
#include "table/TraverseGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr char16_t backspaceCode = 8;
constexpr char16_t enterCode = 13;
constexpr char16_t escapeCode = 27;
constexpr char16_t cutCode = 24;
constexpr char16_t copyCode = 3;
constexpr char16_t pasteCode = 22;

bool isDirectionColumn(int column) {
    return column == cellrules::ColNS || column == cellrules::ColWE;
}

QString typed(QChar character, int column) {
    return isDirectionColumn(column) ? QString(character).toUpper() : QString(character);
}

const QString okGuardName = QStringLiteral("OkClickGuard");

// OK's command runs from the edit bar's loss of the focus to OK. When it was a
// mouse press on OK that took the focus there, the click that this press ends
// in is the same action of the user and must not run the command again.
class OkClickGuard : public QObject {
public:
    explicit OkClickGuard(QPushButton* ok) : QObject(ok) {
        setObjectName(okGuardName);
        ok->installEventFilter(this);
    }

    static OkClickGuard* of(QPushButton* ok) {
        return dynamic_cast<OkClickGuard*>(
            ok->findChild<QObject*>(okGuardName, Qt::FindDirectChildrenOnly));
    }

    // The command has just run from the focus loss.
    void ranOnFocus() { armed_ = focusByMouse_; }

    // Whether this click is the end of the press that already ran the command.
    bool takeClick() {
        const bool swallow = swallow_;
        swallow_ = false;
        return swallow;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn:
            focusByMouse_ = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            swallow_ = armed_;
            armed_ = false;
            break;
        case QEvent::MouseButtonRelease:
            // A press released away from the button ends in no click.
            QMetaObject::invokeMethod(
                this, [this] { swallow_ = false; }, Qt::QueuedConnection);
            break;
        case QEvent::KeyPress:
            armed_ = false;
            swallow_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool focusByMouse_ = false;
    bool armed_ = false;
    bool swallow_ = false;
};

} // namespace

void MainWindow::ConnectHandlers() {
    editbar::Prepare(GridText);
    keyQueue_ = new table::KeyQueue(this);

    connect(PointGrid, &TraverseGrid::RowColChange, this, [this] {
        if (!ended())
            PointGrid_RowColChange();
    });
    connect(PointGrid, &TraverseGrid::Click, this, [this] {
        if (!ended())
            PointGrid_Click();
    });
    connect(PointGrid, &TraverseGrid::KeyDown, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                if (!ended())
                    PointGrid_KeyDown(key, modifiers);
            });
    connect(PointGrid, &TraverseGrid::KeyPress, this, [this](QChar character) {
        if (!ended())
            PointGrid_KeyPress(character);
    });

    GridText->installEventFilter(this);
    // qApp outlives the window: the connection is cut in its destructor, before
    // the window's own members go (see ~MainWindow).
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            if (old == GridText && !ended())
                GridText_LostFocus(now);
        });

    connect(btnAccept, &QPushButton::clicked, this, [this] {
        if (!ended())
            btnAccept_Click();
    });
    connect(btnReject, &QPushButton::clicked, this, [this] {
        if (!ended())
            btnReject_Click();
    });
    auto* guard = new OkClickGuard(btnPlot);
    connect(btnPlot, &QPushButton::clicked, this, [this, guard] {
        if (guard->takeClick() || ended())
            return;
        btnPlot_Click();
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridText && !ended()) {
        if (event->type() == QEvent::KeyPress) {
            const std::optional<QChar> character =
                TraverseGrid::CharacterOf(static_cast<QKeyEvent*>(event));
            // Cut, copy and paste in the edit bar are the line edit's own.
            if (character && *character != QChar(cutCode) && *character != QChar(copyCode) &&
                *character != QChar(pasteCode)) {
                bool discard = false;
                GridText_KeyPress(*character, discard);
                if (discard)
                    return true;
            }
        } else if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key goes up once, when it is let go.
            if (!key->isAutoRepeat())
                GridText_KeyUp(key->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::PointGrid_RowColChange() {
    editbar::SetMaxLength(GridText, editbar::MaxLengthOf(PointGrid->Col()));
    editbar::SetText(GridText, PointGrid->Text());
}

void MainWindow::PointGrid_Click() {
    editbar::SetMaxLength(GridText, editbar::MaxLengthOf(PointGrid->Col()));
    if (PointGrid->Row() == PointGrid->Rows() - 1)
        AddRow();
}

void MainWindow::PointGrid_KeyDown(int key, Qt::KeyboardModifiers) {
    editbar::SetMaxLength(GridText, editbar::Unlimited);
    if (key == Qt::Key_Delete) {
        // The cell is emptied through the normal acceptance.
        GridText->setFocus();
        editbar::SetText(GridText, QString());
        btnAccept_Click();
        return;
    }
    // Down on the second-to-last row: the table moves down by itself after this,
    // and one empty row stays below the cursor.
    if (key == Qt::Key_Down && PointGrid->Row() == PointGrid->Rows() - 2)
        AddRow();
}

void MainWindow::PointGrid_KeyPress(QChar character) {
    editbar::SetMaxLength(GridText, editbar::Unlimited);
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (character.unicode()) {
    case backspaceCode:
        GridText->setFocus();
        editbar::SetText(GridText, QString());
        return;
    case escapeCode:
        return;
    case cutCode:
        GridText->setFocus();
        clipboard->setText(GridText->text());
        editbar::SetText(GridText, QString());
        return;
    case copyCode:
        clipboard->setText(PointGrid->Text());
        return;
    case pasteCode:
        GridText->setFocus();
        editbar::SetText(GridText, clipboard->text());
        editbar::SelectAll(GridText);
        return;
    case enterCode:
        GridText->setFocus();
        QueueKey(Qt::Key_Return);
        return;
    default:
        // Typing on the table starts an entry that replaces the cell's text.
        GridText->setFocus();
        editbar::SetText(GridText, typed(character, PointGrid->Col()));
        editbar::SetMaxLength(GridText, editbar::MaxLengthOf(PointGrid->Col()));
        QueueKey(Qt::Key_Right);
        return;
    }
}

void MainWindow::GridText_KeyPress(QChar character, bool& discard) {
    discard = false;
    const int col = PointGrid->Col();
    switch (character.unicode()) {
    case enterCode:
        discard = true;
        btnAccept_Click();
        return;
    case escapeCode:
        discard = true;
        editbar::SetText(GridText, PointGrid->Text());
        return;
    default:
        break;
    }
    if (!isDirectionColumn(col)) {
        editbar::SetMaxLength(GridText, editbar::Unlimited);
        return; // the line edit inserts or deletes as usual
    }
    editbar::SetMaxLength(GridText, 1);
    if (character == QChar(backspaceCode))
        return;
    // A direction cell holds one letter: each key replaces it.
    discard = true;
    editbar::SetText(GridText, typed(character, col));
    QueueKey(Qt::Key_Right);
}

void MainWindow::GridText_LostFocus(QWidget* receiver) {
    if (receiver && receiver == btnPlot) {
        btnAccept_Click();
        if (ended())
            return;
        if (OkClickGuard* guard = OkClickGuard::of(btnPlot))
            guard->ranOnFocus();
        btnPlot_Click();
    } else if (receiver && receiver == btnExit) {
        EndProgram(0);
    }
}

void MainWindow::btnAccept_Click() {
    bool skipMinSec = false;
    if (ValidateCell(skipMinSec)) {
        GridText->setFocus();
        editbar::SelectAll(GridText);
        return;
    }
    table::AdvanceAfterAccept(*this, skipMinSec);
}

void MainWindow::btnReject_Click() {
    editbar::SetText(GridText, PointGrid->Text());
    PointGrid->setFocus();
}

void MainWindow::QueueKey(int key) {
    keyQueue_->push(key);
}
