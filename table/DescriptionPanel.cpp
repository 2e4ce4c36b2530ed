#include "table/DescriptionPanel.h"

#include "table/MarkColours.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace table {

namespace {

constexpr int marginPadding = 4;

// The place of a mark in the refused list's items.
constexpr int startRole = Qt::UserRole;

QTextCharFormat formatOf(const PanelMark& mark, const QPalette& palette) {
    QTextCharFormat format;
    const QColor link = palette.color(QPalette::Link);
    // Half way from the base to the text: muted, and readable in any theme.
    const QColor muted = markColours::tint(palette, palette.color(QPalette::Text), 0.55f);
    switch (mark.kind) {
    case PanelMark::Kind::Line:
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(link);
        break;
    case PanelMark::Kind::Tie:
        format.setUnderlineStyle(QTextCharFormat::DashUnderline);
        format.setUnderlineColor(link);
        break;
    case PanelMark::Kind::Curve:
        format.setUnderlineStyle(QTextCharFormat::DashDotLine);
        format.setUnderlineColor(link);
        break;
    case PanelMark::Kind::StatedArea:
        format.setUnderlineStyle(QTextCharFormat::DashDotDotLine);
        format.setUnderlineColor(palette.color(QPalette::Text));
        break;
    case PanelMark::Kind::LeftOut:
        format.setForeground(muted);
        break;
    case PanelMark::Kind::RecordCall:
        format.setForeground(muted);
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(muted);
        break;
    case PanelMark::Kind::Refused:
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(markColours::warning(palette));
        format.setBackground(markColours::warningTint(palette));
        break;
    case PanelMark::Kind::Doubt:
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(markColours::warning(palette));
        break;
    }
    return format;
}

bool standsForLine(const PanelMark& mark) {
    return mark.line > 0 && mark.kind != PanelMark::Kind::RecordCall &&
           mark.kind != PanelMark::Kind::Doubt;
}

} // namespace

DescriptionPanel::DescriptionPanel(QWidget* parent)
    : QWidget(parent), text_(new QPlainTextEdit(this)), margin_(new QWidget(this)),
      refusedCaption_(new QLabel(texts::caption(texts::Caption::NotReadList), this)),
      refused_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(margin_);
    row->addWidget(text_, 1);
    layout->addLayout(row, 3);
    layout->addWidget(refusedCaption_);
    layout->addWidget(refused_, 1);
    refusedCaption_->setBuddy(refused_);

    // Its edits are the table's steps: Undo and Redo are the window's.
    text_->setUndoRedoEnabled(false);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAccessibleName(texts::accessibleName(texts::AccessibleName::Description));
    text_->setAccessibleName(texts::accessibleName(texts::AccessibleName::Description));
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
    text_->viewport()->setMouseTracking(true);
    margin_->installEventFilter(this);
    margin_->setFocusPolicy(Qt::NoFocus);
    refused_->setWordWrap(true);
    refusedCaption_->hide();
    refused_->hide();

    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        fitMargin();
        if (!settingText_)
            emit textEdited(text());
    });
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this,
            &DescriptionPanel::speakMarkAtCursor);
    connect(text_, &QPlainTextEdit::updateRequest, margin_, [this] { margin_->update(); });
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, margin_,
            [this] { margin_->update(); });
    connect(refused_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(item->data(startRole).toInt());
        text_->setTextCursor(cursor);
        text_->setFocus();
        chooseAt(cursor.position());
    });
    connect(refused_, &QListWidget::itemClicked, refused_, &QListWidget::itemActivated);
    fitMargin();
}

void DescriptionPanel::setText(const QString& text) {
    if (text == this->text())
        return;
    settingText_ = true;
    layers_.clear();
    // The cursor stays where it was, as far as the new text reaches: the text
    // is set anew when an edit is undone, and the user goes on from there.
    const int position = text_->textCursor().position();
    text_->setPlainText(text);
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(std::min(position, static_cast<int>(text.size())));
    text_->setTextCursor(cursor);
    settingText_ = false;
    showMarks();
}

QString DescriptionPanel::text() const {
    return text_->toPlainText();
}

void DescriptionPanel::setMarks(const QString& layer, const PanelMarks& marks) {
    if (layers_.value(layer) == marks)
        return;
    layers_.insert(layer, marks);
    showMarks();
}

PanelMarks DescriptionPanel::marks() const {
    PanelMarks all;
    for (auto i = layers_.cbegin(); i != layers_.cend(); ++i)
        all += i.value();
    std::stable_sort(all.begin(), all.end(),
                     [](const PanelMark& a, const PanelMark& b) { return a.start < b.start; });
    return all;
}

PanelMarks DescriptionPanel::marksAt(qsizetype position) const {
    PanelMarks at;
    for (const PanelMark& mark : marks())
        if (position >= mark.start && position < mark.end())
            at << mark;
    return at;
}

void DescriptionPanel::setCurrentLine(int line) {
    if (line == currentLine_)
        return;
    currentLine_ = line;
    showSelections();
    // The current words in view, unless the user is working in the text.
    if (text_->hasFocus())
        return;
    for (const PanelMark& mark : marks()) {
        if (mark.line != line || !standsForLine(mark))
            continue;
        QTextCursor cursor(text_->document());
        cursor.setPosition(static_cast<int>(mark.start));
        const QRect place = text_->cursorRect(cursor);
        if (!text_->viewport()->rect().contains(place)) {
            QScrollBar* bar = text_->verticalScrollBar();
            bar->setValue(cursor.block().firstLineNumber());
        }
        return;
    }
}

bool DescriptionPanel::goToRefused(bool forward) {
    PanelMarks refused;
    for (const PanelMark& mark : marks())
        if (mark.kind == PanelMark::Kind::Refused)
            refused << mark;
    if (refused.isEmpty())
        return false;
    // From the start of the clause the cursor is in, or from the cursor.
    qsizetype from = text_->textCursor().position();
    for (const PanelMark& mark : refused)
        if (from >= mark.start && from < mark.end())
            from = mark.start;
    const PanelMark* target = forward ? &refused.first() : &refused.last();
    if (forward) {
        for (const PanelMark& mark : refused)
            if (mark.start > from) {
                target = &mark;
                break;
            }
    } else {
        for (auto m = refused.crbegin(); m != refused.crend(); ++m)
            if (m->start < from) {
                target = &*m;
                break;
            }
    }
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(static_cast<int>(target->start));
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    text_->setFocus();
    setCurrentLine(target->line);
    emit lineChosen(target->line);
    return true;
}

QString DescriptionPanel::marginTags(int textLine) const {
    return tags_.value(textLine);
}

QTextEdit::ExtraSelection DescriptionPanel::selectionOf(const PanelMark& mark,
                                                        const QTextCharFormat& format) const {
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(text_->document());
    const int size = static_cast<int>(text_->document()->characterCount()) - 1;
    s.cursor.setPosition(std::clamp(static_cast<int>(mark.start), 0, size));
    s.cursor.setPosition(std::clamp(static_cast<int>(mark.end()), 0, size),
                         QTextCursor::KeepAnchor);
    s.format = format;
    return s;
}

void DescriptionPanel::showSelections() {
    // The current line's words over their marks, which show through. Only
    // these are made anew when the current line changes: each selection's
    // cursor lays out its text line, and a long description has as many
    // marks as lines.
    QList<QTextEdit::ExtraSelection> selections = markSelections_;
    if (currentLine_ > 0) {
        QTextCharFormat current;
        current.setBackground(markColours::currentTint(text_->palette()));
        for (const PanelMark& mark : marks())
            if (mark.line == currentLine_ && standsForLine(mark))
                selections << selectionOf(mark, current);
    }
    text_->setExtraSelections(selections);
}

void DescriptionPanel::showMarks() {
    const QPalette& palette = text_->palette();
    const PanelMarks all = marks();
    markSelections_.clear();
    for (const PanelMark& mark : all)
        markSelections_ << selectionOf(mark, formatOf(mark, palette));
    showSelections();

    // The margin's tags, found once here: the margin asks for them a text
    // line at a time, and a long description has as many lines as marks.
    tags_ = QVector<QString>(text_->document()->blockCount());
    for (const PanelMark& mark : all) {
        if (mark.tag.isEmpty())
            continue;
        const int line = text_->document()->findBlock(static_cast<int>(mark.start)).blockNumber();
        if (line < 0 || line >= tags_.size())
            continue;
        QString& tags = tags_[line];
        tags += (tags.isEmpty() ? QString() : QStringLiteral(" ")) + mark.tag;
    }

    refused_->clear();
    const QString words = text();
    for (const PanelMark& mark : all) {
        if (mark.kind != PanelMark::Kind::Refused)
            continue;
        auto* item = new QListWidgetItem(
            QStringLiteral("\u201C%1\u201D \u2014 %2")
                .arg(words.mid(mark.start, mark.length).simplified(), mark.spoken),
            refused_);
        item->setData(startRole, static_cast<int>(mark.start));
        item->setToolTip(mark.spoken);
    }
    refusedCaption_->setVisible(refused_->count() > 0);
    refused_->setVisible(refused_->count() > 0);
    fitMargin();
    margin_->update();
    speakMarkAtCursor();
}

void DescriptionPanel::fitMargin() {
    const QFontMetrics metrics(text_->font());
    int widest = metrics.horizontalAdvance(QStringLiteral("T8"));
    for (int line = 0; line < text_->document()->blockCount(); ++line)
        widest = std::max(widest, metrics.horizontalAdvance(marginTags(line)));
    margin_->setFixedWidth(widest + 2 * marginPadding);
}

void DescriptionPanel::paintMargin() {
    QPainter painter(margin_);
    const QPalette& palette = text_->palette();
    painter.fillRect(margin_->rect(), palette.color(QPalette::AlternateBase));
    painter.setFont(text_->font());
    const QPoint offset = text_->viewport()->mapTo(this, QPoint(0, 0)) - margin_->pos();
    const int height = margin_->height();
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const QString tags = marginTags(block.blockNumber());
        if (tags.isEmpty())
            continue;
        QTextCursor cursor(block);
        const QRect place = text_->cursorRect(cursor).translated(0, offset.y());
        if (place.bottom() < 0)
            continue;
        if (place.top() > height)
            break;
        const bool refused = tags.contains(QLatin1Char('?'));
        painter.setPen(refused ? markColours::warning(palette) : palette.color(QPalette::Text));
        painter.drawText(QRect(0, place.top(), margin_->width() - marginPadding, place.height()),
                         Qt::AlignRight | Qt::AlignVCenter, tags);
    }
}

void DescriptionPanel::speakMarkAtCursor() {
    // A screen reader hears what the words at the cursor became.
    QStringList spoken;
    for (const PanelMark& mark : marksAt(text_->textCursor().position()))
        if (!mark.spoken.isEmpty())
            spoken << mark.spoken;
    const QString description = spoken.join(QStringLiteral(", "));
    if (text_->accessibleDescription() != description)
        text_->setAccessibleDescription(description);
}

void DescriptionPanel::chooseAt(qsizetype position) {
    for (const PanelMark& mark : marksAt(position)) {
        if (mark.line <= 0 || mark.kind == PanelMark::Kind::Doubt)
            continue;
        setCurrentLine(mark.line);
        emit lineChosen(mark.line);
        return;
    }
}

bool DescriptionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == margin_ && event->type() == QEvent::Paint) {
        paintMargin();
        return true;
    }
    if (watched == text_ && event->type() == QEvent::ShortcutOverride) {
        // Undo and Redo are the window's, for the table and the text alike.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            event->ignore();
            return true;
        }
    }
    if (watched == text_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && !text_->textCursor().hasSelection())
                chooseAt(text_->cursorForPosition(mouse->position().toPoint()).position());
        } else if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QStringList spoken;
            for (const PanelMark& mark : marksAt(text_->cursorForPosition(help->pos()).position()))
                if (!mark.spoken.isEmpty())
                    spoken << mark.spoken;
            if (spoken.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), spoken.join(QLatin1Char('\n')),
                                   text_->viewport());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DescriptionPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showMarks();
}

} // namespace table
