/*
 * Shows the description text with its marks, a margin of tags, lists of refused clauses and of
 * repairs, and scanned pages with boxes around the marked words. Marks are character ranges kept
 * in layers; marks() merges them by position, and showMarks turns the merged set into selections,
 * tags, list items and boxes. A new text, a changed layer and a new palette all lead there, while
 * a change of current line redoes just the highlight and the boxes. Clicks on marked words,
 * refused items and boxes lead to chooseAt, which emits lineChosen; a doubt's box selects its
 * words instead.
 */
#include "table/DescriptionPanel.h"

#include "table/MarkColours.h"
#include "table/ScanPageView.h"
#include "texts/Texts.h"

#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBlock>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace table {

namespace {

constexpr int marginPadding = 4;

// The place of a mark in the refused list's items.
constexpr int startRole = Qt::UserRole;

// The colours are taken from the palette at this moment, so a format goes stale when the palette
// changes; changeEvent has them made anew. Line, Tie and Curve share the link colour and differ in
// the underline's style alone.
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
    case PanelMark::Kind::Repaired:
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(markColours::repaired(palette));
        break;
    }
    return format;
}

bool standsForLine(const PanelMark& mark) {
    return mark.line > 0 && mark.kind != PanelMark::Kind::RecordCall &&
           mark.kind != PanelMark::Kind::Doubt && mark.kind != PanelMark::Kind::Repaired;
}

// A mark's box on a scanned page: the colour and the line style of its mark in the text.
ScanPageView::Box boxOf(const PanelMark& mark, const QPalette& palette) {
    ScanPageView::Box box;
    const QColor link = palette.color(QPalette::Link);
    const QColor muted = markColours::tint(palette, palette.color(QPalette::Text), 0.55f);
    switch (mark.kind) {
    case PanelMark::Kind::Line:
        box.colour = link;
        break;
    case PanelMark::Kind::Tie:
        box.colour = link;
        box.style = Qt::DashLine;
        break;
    case PanelMark::Kind::Curve:
        box.colour = link;
        box.style = Qt::DashDotLine;
        break;
    case PanelMark::Kind::StatedArea:
        box.colour = palette.color(QPalette::Text);
        box.style = Qt::DashDotDotLine;
        break;
    // In the text, words left out are merely muted. A box has to have an outline, so here they
    // share the dotted one with record calls.
    case PanelMark::Kind::LeftOut:
    case PanelMark::Kind::RecordCall:
        box.colour = muted;
        box.style = Qt::DotLine;
        break;
    case PanelMark::Kind::Refused:
    case PanelMark::Kind::Doubt:
        box.colour = markColours::warning(palette);
        break;
    case PanelMark::Kind::Repaired:
        box.colour = markColours::repaired(palette);
        break;
    }
    return box;
}

} // namespace

// The initialisers build on one another: splitter_ is the parent of pagePane_, which is the parent
// of pageView_ and pageBox_. Members are initialised in the order the class declares them, so that
// order has to keep each parent before its children.
DescriptionPanel::DescriptionPanel(QWidget* parent)
    : QWidget(parent), text_(new QPlainTextEdit(this)), margin_(new QWidget(this)),
      refusedCaption_(new QLabel(texts::caption(texts::Caption::NotReadList), this)),
      refused_(new QListWidget(this)),
      repairedCaption_(new QLabel(texts::caption(texts::Caption::ScanRepairs), this)),
      repaired_(new QListWidget(this)), splitter_(new QSplitter(Qt::Vertical, this)),
      pagePane_(new QWidget(splitter_)), pageView_(new ScanPageView(pagePane_)),
      pageBox_(new QSpinBox(pagePane_)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The scanned page above the text, once there is one.
    pagePane_->hide();
    auto* pageLayout = new QVBoxLayout(pagePane_);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(2);
    pageLayout->addWidget(pageView_, 1);
    pageLayout->addWidget(pageBox_);
    pageBox_->hide();
    pageView_->installEventFilter(this);
    pageView_->setFocusPolicy(Qt::NoFocus);
    pageView_->setMinimumSize(80, 60);
    // With tracking on, move events come with no button held; eventFilter needs them to take the
    // cut-out away once the pointer has left its words.
    pageView_->setMouseTracking(true);
    auto* textPane = new QWidget(splitter_);
    auto* row = new QHBoxLayout(textPane);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(margin_);
    row->addWidget(text_, 1);
    splitter_->addWidget(pagePane_);
    splitter_->addWidget(textPane);
    splitter_->setChildrenCollapsible(false);
    layout->addWidget(splitter_, 3);
    layout->addWidget(refusedCaption_);
    layout->addWidget(refused_, 1);
    refusedCaption_->setBuddy(refused_);
    layout->addWidget(repairedCaption_);
    layout->addWidget(repaired_, 1);
    repairedCaption_->setBuddy(repaired_);
    repairedCaption_->setWordWrap(true);
    repaired_->setWordWrap(true);
    repairedCaption_->hide();
    repaired_->hide();

    // Its edits are the table's steps: Undo and Redo are the window's.
    text_->setUndoRedoEnabled(false);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setAccessibleName(texts::accessibleName(texts::AccessibleName::Description));
    text_->setAccessibleName(texts::accessibleName(texts::AccessibleName::Description));
    // Shortcut keys reach the text edit itself, while mouse and tool tip events reach its
    // viewport, so eventFilter has to watch both.
    text_->installEventFilter(this);
    text_->viewport()->installEventFilter(this);
    text_->viewport()->setMouseTracking(true);
    // The margin is a plain widget with no painting of its own: eventFilter catches its paint
    // events and calls paintMargin.
    margin_->installEventFilter(this);
    margin_->setFocusPolicy(Qt::NoFocus);
    refused_->setWordWrap(true);
    refusedCaption_->hide();
    refused_->hide();

    // This signal also comes from the setPlainText in setText. settingText_ keeps that from going
    // out as a user's edit, which would send the text back to where it came from.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] {
        fitMargin();
        if (!settingText_)
            emit textEdited(text());
    });
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this,
            &DescriptionPanel::speakMarkAtCursor);
    // The text asks for updates as it scrolls or is laid out anew; repainting the margin with it
    // keeps each tag beside its text line.
    connect(text_, &QPlainTextEdit::updateRequest, margin_, [this] { margin_->update(); });
    connect(text_->verticalScrollBar(), &QScrollBar::valueChanged, margin_,
            [this] { margin_->update(); });
    // The item holds the start of its mark, which chooseAt looks up again to find the line. The
    // positions fit the text because showMarks fills the list anew with each new set of marks.
    connect(refused_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(item->data(startRole).toInt());
        text_->setTextCursor(cursor);
        text_->setFocus();
        chooseAt(cursor.position());
    });
    // A click is passed on as an activation, so the mouse and the keyboard share one handler.
    connect(refused_, &QListWidget::itemClicked, refused_, &QListWidget::itemActivated);
    // A repair listed is shown where it stands in the text.
    connect(repaired_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        QTextCursor cursor = text_->textCursor();
        cursor.setPosition(item->data(startRole).toInt());
        text_->setTextCursor(cursor);
        text_->ensureCursorVisible();
        text_->setFocus();
    });
    connect(repaired_, &QListWidget::itemClicked, repaired_, &QListWidget::itemActivated);
    connect(pageView_, &ScanPageView::boxClicked, this, &DescriptionPanel::onBoxClicked);
    connect(pageBox_, &QSpinBox::valueChanged, this, &DescriptionPanel::showPageBoxes);
    // The signal comes from moving the handle, not from the setSizes call in fitPage. Once the
    // flag is set, fitPage leaves the user's sizes alone.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { pageSized_ = true; });
    fitMargin();
}

void DescriptionPanel::setPages(const QVector<QImage>& pages, const PanelWords& words) {
    // Images are compared by cache key, which looks at no pixels: a copy that shares its data
    // counts as the same page, the same picture loaded twice does not. When just the words have
    // changed, the user stays on the page shown.
    const bool samePages =
        pages.size() == pages_.size() &&
        std::equal(pages.cbegin(), pages.cend(), pages_.cbegin(),
                   [](const QImage& a, const QImage& b) { return a.cacheKey() == b.cacheKey(); });
    pages_ = pages;
    words_ = words;
    if (!samePages) {
        // setRange and setValue could each run showPageBoxes through valueChanged, the first with
        // a page not yet chosen. One call below does it for the final state.
        pageBox_->blockSignals(true);
        pageBox_->setRange(pages_.isEmpty() ? 0 : 1, static_cast<int>(pages_.size()));
        const QString pageCaption = texts::caption(texts::Caption::ScanPage);
        // The caption is cut at its %1, where the spin box shows its number. A caption "Page %1 of
        // %2" with 3 pages would give the prefix "Page " and the suffix " of 3".
        pageBox_->setPrefix(pageCaption.section(QStringLiteral("%1"), 0, 0));
        pageBox_->setSuffix(pageCaption.section(QStringLiteral("%1"), 1).arg(pages_.size()));
        // Opens at the current line's words, or at the first page when the line has none. With no
        // pages the range is 0 to 0, and the spin box brings the 1 back to 0.
        const int page = pageOfLine(currentLine_);
        pageBox_->setValue(page > 0 ? page : 1);
        pageBox_->blockSignals(false);
        pageBox_->setVisible(pages_.size() > 1);
        pagePane_->setVisible(!pages_.isEmpty());
    }
    if (pages_.isEmpty())
        hideCutOut();
    // Runs for unchanged pages too, since new words move the boxes.
    showPageBoxes();
    fitPage();
}

// The page as tall as its width makes it, up to half the panel, until the
// user gives it another room.
void DescriptionPanel::fitPage() {
    if (pages_.isEmpty() || pageSized_)
        return;
    const int height = splitter_->height();
    // In a splitter 600 high the page gets at most 300, even if its width asks for 450. In one 100
    // high, half would be 50, less than the view's minimum of 60; the inner max raises the upper
    // bound to 60, because std::clamp needs a lower bound no greater than the upper. isHidden asks
    // whether the page box itself was hidden, so the sum is also right before the panel is on
    // screen.
    const int pageHeight =
        std::clamp(pageView_->heightForWidth(splitter_->width()) +
                       (!pageBox_->isHidden() ? pageBox_->sizeHint().height() + 2 : 0),
                   pageView_->minimumHeight(), std::max(pageView_->minimumHeight(), height / 2));
    splitter_->setSizes({pageHeight, std::max(0, height - pageHeight)});
}

void DescriptionPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPage();
}

// The spin box is the one holder of the page number. Pages count from 1, so pages_ is indexed with
// one less, and 0 means that there are none.
int DescriptionPanel::shownPage() const {
    return pages_.isEmpty() ? 0 : pageBox_->value();
}

// A page out of range is ignored. A new value reaches showPageBoxes through the spin box's
// valueChanged.
void DescriptionPanel::showPage(int page) {
    if (page >= 1 && page <= pages_.size())
        pageBox_->setValue(page);
}

// An id is an index into boxMarks_ and holds until showPageBoxes next fills that list. The -1 that
// stands for no selection gives no mark.
std::optional<PanelMark> DescriptionPanel::markOfBox(int id) const {
    if (id < 0 || id >= boxMarks_.size())
        return std::nullopt;
    return boxMarks_[id];
}

// The page the words of a line stand on first; 0 for none.
int DescriptionPanel::pageOfLine(int line) const {
    if (line <= 0)
        return 0;
    for (const PanelMark& mark : marks()) {
        if (mark.line != line || !standsForLine(mark))
            continue;
        // Ranges leave out their end: a word from 10 to 14 overlaps a mark from 12 to 20, but a
        // word that ends at 12 does not. Words without length stand for no text and are skipped.
        for (const PanelWord& word : words_)
            if (word.length > 0 && word.start < mark.end() && mark.start < word.end())
                return word.page;
    }
    return 0;
}

// Rebuilds the boxes of the page shown from the current marks and words. It has to run after a
// change of page, words, marks or current line, as each of them changes the boxes or the one
// selected.
void DescriptionPanel::showPageBoxes() {
    boxMarks_.clear();
    const int page = shownPage();
    if (page < 1) {
        pageView_->setPage({});
        shownImage_ = 0;
        pageView_->setAccessibleName(QString());
        return;
    }
    // Marks change far more often than the page, so the image is handed over just when its cache
    // key differs from the one shown.
    if (shownImage_ != pages_[page - 1].cacheKey()) {
        pageView_->setPage(pages_[page - 1]);
        shownImage_ = pages_[page - 1].cacheKey();
    }
    pageView_->setAccessibleName(
        texts::accessibleName(texts::AccessibleName::ScanPage).arg(page).arg(pages_.size()));
    const QPalette& palette = text_->palette();
    QVector<ScanPageView::Box> boxes;
    int selected = -1;
    for (const PanelMark& mark : marks()) {
        // The index this mark will have in boxMarks_. A mark with no words on this page is skipped
        // before it is added, so the next one takes the same id and ids and indexes stay in step.
        const int id = static_cast<int>(boxMarks_.size());
        ScanPageView::Box box = boxOf(mark, palette);
        box.id = id;
        // A box for each line of print the mark's words are on.
        int printLine = -1;
        const qsizetype before = boxes.size();
        for (const PanelWord& word : std::as_const(words_)) {
            if (word.page != page || word.length <= 0 || word.start >= mark.end() ||
                word.end() <= mark.start)
                continue;
            if (word.line != printLine || box.rect.isEmpty()) {
                if (!box.rect.isEmpty())
                    boxes << box;
                box.rect = word.box;
                printLine = word.line;
            } else {
                box.rect = box.rect.united(word.box);
            }
        }
        // The last box is still open when the words run out.
        if (!box.rect.isEmpty())
            boxes << box;
        if (boxes.size() == before)
            continue;
        boxMarks_ << mark;
        // The first mark that stands for the current line is selected; all its boxes share the id.
        if (currentLine_ > 0 && mark.line == currentLine_ && standsForLine(mark) && selected < 0)
            selected = id;
    }
    pageView_->setBoxes(boxes);
    pageView_->setSelected(selected);
    QString shown;
    if (const std::optional<PanelMark> current = markOfBox(selected))
        shown = current->spoken;
    if (pageView_->accessibleDescription() != shown)
        pageView_->setAccessibleDescription(shown);
}

// Cuts the mark's words out of the scan as one rectangle. The first word that overlaps the mark
// settles the page, and words of the mark on other pages are left out. Gives a null image when no
// word or no page fits.
QImage DescriptionPanel::cutOut(const PanelMark& mark) const {
    QRect box;
    int page = 0;
    for (const PanelWord& word : words_) {
        if (word.length <= 0 || word.start >= mark.end() || word.end() <= mark.start)
            continue;
        if (page == 0)
            page = word.page;
        if (word.page == page)
            box = box.united(word.box);
    }
    if (page < 1 || page > pages_.size() || box.isEmpty())
        return {};
    const QImage& image = pages_[page - 1];
    // Some paper is kept around the words, clipped to the page because QImage::copy fills whatever
    // lies outside the image with blank pixels. A box that starts at x = 5 would reach back to -7
    // and is cut at 0.
    return image.copy(box.adjusted(-12, -8, 12, 8) & image.rect());
}

// Returns false when there is nothing to show, for a mark that is no doubt or one without scanned
// words; the callers then fall back on the spoken text.
bool DescriptionPanel::showCutOut(const PanelMark& mark, const QPoint& at) {
    if (mark.kind != PanelMark::Kind::Doubt)
        return false;
    const QImage cut = cutOut(mark);
    if (cut.isNull())
        return false;
    // Built at the first doubt shown and used again after that. The panel is its parent and
    // deletes it.
    if (!tip_) {
        tip_ = new QFrame(this, Qt::ToolTip);
        static_cast<QFrame*>(tip_)->setFrameShape(QFrame::Box);
        tip_->setBackgroundRole(QPalette::ToolTipBase);
        tip_->setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(tip_);
        layout->setContentsMargins(4, 4, 4, 4);
        tipImage_ = new QLabel(tip_);
        tipText_ = new QLabel(tip_);
        tipText_->setWordWrap(true);
        tipText_->setForegroundRole(QPalette::ToolTipText);
        layout->addWidget(tipImage_);
        layout->addWidget(tipText_);
    }
    // As the print would be read on paper: the word at about twice a line's height.
    const int height = std::min(cut.height(), 3 * fontMetrics().height());
    // The cut is limited to three heights of the panel's font and is not enlarged: with a font 16
    // high, a cut of 120 shrinks to 48 and one of 30 stays as it is.
    tipImage_->setPixmap(QPixmap::fromImage(cut.scaledToHeight(height, Qt::SmoothTransformation)));
    tipText_->setText(mark.spoken);
    tipText_->setMaximumWidth(std::max(240, tipImage_->pixmap().width()));
    tip_->setAccessibleName(mark.spoken);
    tip_->adjustSize();
    tip_->move(at + QPoint(2, 16));
    tip_->show();
    // Remembered by value, so that eventFilter and showMarks can tell whether the pointer is still
    // on this doubt and whether the doubt still exists.
    tipMark_ = mark;
    return true;
}

void DescriptionPanel::hideCutOut() {
    if (tip_)
        tip_->hide();
    tipMark_.reset();
}

void DescriptionPanel::onBoxClicked(int id) {
    const std::optional<PanelMark> mark = markOfBox(id);
    if (!mark)
        return;
    if (mark->kind == PanelMark::Kind::Doubt) {
        // The doubtful words selected in the text: typed over, they are mended.
        QTextCursor cursor = text_->textCursor();
        // The first call sets the anchor, the second moves the cursor and leaves the anchor
        // behind, which selects the words.
        cursor.setPosition(static_cast<int>(mark->start));
        cursor.setPosition(static_cast<int>(mark->end()), QTextCursor::KeepAnchor);
        text_->setTextCursor(cursor);
        text_->ensureCursorVisible();
        text_->setFocus();
        return;
    }
    // chooseAt looks at every mark over this position, so an earlier mark that also covers it may
    // be the one that answers.
    chooseAt(mark->start);
}

void DescriptionPanel::setText(const QString& text) {
    // A user's edit comes back here as the same text once the table has taken it. Returning keeps
    // the cursor and the marks as they are.
    if (text == this->text())
        return;
    settingText_ = true;
    // The old marks count characters of the old text. They go before setPlainText, since that can
    // move the cursor and speakMarkAtCursor would then look them up in the new text. New marks
    // come through setMarks.
    layers_.clear();
    // The cursor stays where it was, as far as the new text reaches: the text
    // is set anew when an edit is undone, and the user goes on from there.
    const int position = text_->textCursor().position();
    text_->setPlainText(text);
    QTextCursor cursor = text_->textCursor();
    // A cursor at 50 goes to 30 when the new text has 30 characters.
    cursor.setPosition(std::min(position, static_cast<int>(text.size())));
    text_->setTextCursor(cursor);
    settingText_ = false;
    showMarks();
}

QString DescriptionPanel::text() const {
    return text_->toPlainText();
}

void DescriptionPanel::setMarks(const QString& layer, const PanelMarks& marks) {
    // An unknown layer reads as empty, so giving it no marks does nothing. The comparison spares
    // the whole rebuild when a reading comes out the same.
    if (layers_.value(layer) == marks)
        return;
    layers_.insert(layer, marks);
    showMarks();
}

PanelMarks DescriptionPanel::marks() const {
    PanelMarks all;
    for (auto i = layers_.cbegin(); i != layers_.cend(); ++i)
        all += i.value();
    // The sort is stable, so marks with the same start keep the order they were gathered in.
    // pageOfLine, chooseAt and goToRefused rely on the order by start, as they take the first mark
    // that fits.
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
    // This also ends the round trip: when lineChosen moves the table's cursor, the table reports
    // the same line back and nothing more happens.
    if (line == currentLine_)
        return;
    currentLine_ = line;
    // The current line's words on the page they are on.
    if (const int page = pageOfLine(line); page > 0 && page != shownPage())
        showPage(page);
    showSelections();
    // Needed even when the page stays, because another box may now be the selected one.
    showPageBoxes();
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
            // A QPlainTextEdit scrolls by laid-out lines, not by pixels, so the number of the
            // paragraph's first line brings it to the top.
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
    // Without this step back, going backward from the middle of a refused clause would land on the
    // start of that same clause.
    for (const PanelMark& mark : refused)
        if (from >= mark.start && from < mark.end())
            from = mark.start;
    // The default target makes the search wrap round. With refused clauses at 10 to 20 and 40 to
    // 50 and the cursor at 45, the search starts from 40: forward finds nothing later and wraps to
    // 10, backward finds 10.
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

// An index past the end gives an empty tag. That happens after an edit adds text lines, when
// fitMargin runs before the marks and tags_ are made anew.
QString DescriptionPanel::marginTags(int textLine) const {
    return tags_.value(textLine);
}

QTextEdit::ExtraSelection DescriptionPanel::selectionOf(const PanelMark& mark,
                                                        const QTextCharFormat& format) const {
    QTextEdit::ExtraSelection s;
    s.cursor = QTextCursor(text_->document());
    // The document counts one closing separator beyond the text: "abc" has a count of 4, and 3 is
    // its last position. Clamping keeps a mark made for a longer text within the document.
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

// Rebuilds everything that shows marks. The order matters: the selections have to be ready before
// showSelections copies them, and the tags before fitMargin measures them.
void DescriptionPanel::showMarks() {
    const QPalette& palette = text_->palette();
    const PanelMarks all = marks();
    markSelections_.clear();
    for (const PanelMark& mark : all)
        markSelections_ << selectionOf(mark, formatOf(mark, palette));
    showSelections();
    // A doubt confirmed or mended takes its cut-out with it.
    if (tipMark_ && !all.contains(*tipMark_))
        hideCutOut();

    // The margin's tags, found once here: the margin asks for them a text
    // line at a time, and a long description has as many lines as marks.
    tags_ = QVector<QString>(text_->document()->blockCount());
    for (const PanelMark& mark : all) {
        if (mark.tag.isEmpty())
            continue;
        // A start outside the document finds no block, whose number is -1, and the tag is dropped.
        const int line = text_->document()->findBlock(static_cast<int>(mark.start)).blockNumber();
        if (line < 0 || line >= tags_.size())
            continue;
        QString& tags = tags_[line];
        // Marks that start in the same paragraph share its place: the tags "T1" and "T2" become
        // "T1 T2".
        tags += (tags.isEmpty() ? QString() : QStringLiteral(" ")) + mark.tag;
    }

    refused_->clear();
    const QString words = text();
    for (const PanelMark& mark : all) {
        if (mark.kind != PanelMark::Kind::Refused)
            continue;
        // simplified turns line breaks and runs of blanks within the clause into single blanks, so
        // the quotation reads as one run of words.
        auto* item = new QListWidgetItem(
            QStringLiteral("\u201C%1\u201D \u2014 %2")
                .arg(words.mid(mark.start, mark.length).simplified(), mark.spoken),
            refused_);
        item->setData(startRole, static_cast<int>(mark.start));
        item->setToolTip(mark.spoken);
    }
    refusedCaption_->setVisible(refused_->count() > 0);
    refused_->setVisible(refused_->count() > 0);
    repaired_->clear();
    for (const PanelMark& mark : all) {
        if (mark.kind != PanelMark::Kind::Repaired)
            continue;
        auto* item = new QListWidgetItem(mark.spoken, repaired_);
        item->setData(startRole, static_cast<int>(mark.start));
    }
    repairedCaption_->setVisible(repaired_->count() > 0);
    repaired_->setVisible(repaired_->count() > 0);
    fitMargin();
    margin_->update();
    // The cursor has not moved, but the words under it may have become something else.
    speakMarkAtCursor();
    showPageBoxes();
}

void DescriptionPanel::fitMargin() {
    const QFontMetrics metrics(text_->font());
    // The width of "T8" is the least the margin gets, so it does not vanish when there are no
    // tags. If that is 16 and the widest tags take 40, the margin is 40 plus 4 on either side, 48.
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
    // cursorRect counts from the viewport's top, the margin's painter from the margin's own top.
    // Mapping both to the panel gives the difference between them.
    const QPoint offset =
        text_->viewport()->mapTo(this, QPoint(0, 0)) - margin_->mapTo(this, QPoint(0, 0));
    const int height = margin_->height();
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const QString tags = marginTags(block.blockNumber());
        if (tags.isEmpty())
            continue;
        QTextCursor cursor(block);
        const QRect place = text_->cursorRect(cursor).translated(0, offset.y());
        // Paragraphs come from top to bottom: those above the view are skipped, and the first
        // tagged one below it ends the loop.
        if (place.bottom() < 0)
            continue;
        if (place.top() > height)
            break;
        // One question mark puts the whole entry in the warning colour, including the tags of
        // other marks on the same text line.
        const bool refused = tags.contains(QLatin1Char('?'));
        painter.setPen(refused ? markColours::warning(palette) : palette.color(QPalette::Text));
        // The rectangle is as high as the cursor at the paragraph's start, so the tags of a
        // wrapped paragraph stand beside its first line.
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

// Takes the first mark here that has a line and is no doubt. Record calls and repairs with a line
// do count, unlike in standsForLine. Where no such mark stands, the current line stays and nothing
// is emitted.
void DescriptionPanel::chooseAt(qsizetype position) {
    for (const PanelMark& mark : marksAt(position)) {
        if (mark.line <= 0 || mark.kind == PanelMark::Kind::Doubt)
            continue;
        // Set before the signal, so that the table's answer finds the line already current and
        // stops in setCurrentLine.
        setCurrentLine(mark.line);
        emit lineChosen(mark.line);
        return;
    }
}

// Handles events of the margin, the page view, the text and its viewport. Returning true keeps an
// event from its widget; the steps that just watch, such as hiding the cut-out or choosing a line,
// let it go on.
bool DescriptionPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == margin_ && event->type() == QEvent::Paint) {
        paintMargin();
        return true;
    }
    if (watched == pageView_ && event->type() == QEvent::ToolTip) {
        // A box tells what its words became, as they do in the text; a doubt shows its cut-out.
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<PanelMark> mark = markOfBox(pageView_->boxAt(help->pos()));
        // The cut-out and the ordinary tool tip exclude each other, so whichever is shown puts the
        // other away.
        if (mark && showCutOut(*mark, help->globalPos())) {
            QToolTip::hideText();
        } else {
            hideCutOut();
            if (!mark || mark->spoken.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), mark->spoken, pageView_);
        }
        return true;
    }
    // The cut-out goes as the pointer leaves its words.
    if ((watched == pageView_ || watched == text_->viewport()) && tipMark_) {
        if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress) {
            hideCutOut();
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            std::optional<PanelMark> under;
            if (watched == pageView_) {
                under = markOfBox(pageView_->boxAt(at));
            } else {
                for (const PanelMark& mark : marksAt(text_->cursorForPosition(at).position()))
                    if (mark.kind == PanelMark::Kind::Doubt)
                        under = mark;
            }
            // Compared by value, as marks() returns new copies at each call.
            if (!under || !(*under == *tipMark_))
                hideCutOut();
        }
    }
    if (watched == text_ && event->type() == QEvent::ShortcutOverride) {
        // Undo and Redo are the window's, for the table and the text alike.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z)) {
            // Left to itself, the text edit would accept the override and keep the key. Ignoring
            // the event and stopping it here lets the key go on as a shortcut of the window.
            event->ignore();
            return true;
        }
    }
    if (watched == text_->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Dragging over words to select them ends with a release too; the selection tells it
            // from a click, and the current line then stays.
            if (mouse->button() == Qt::LeftButton && !text_->textCursor().hasSelection())
                chooseAt(text_->cursorForPosition(mouse->position().toPoint()).position());
        } else if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QStringList spoken;
            bool cutOutShown = false;
            for (const PanelMark& mark :
                 marksAt(text_->cursorForPosition(help->pos()).position())) {
                // A doubt without scanned words gives no cut-out and adds its spoken text to the
                // tip like the other marks.
                if (!cutOutShown && showCutOut(mark, help->globalPos()))
                    cutOutShown = true;
                else if (!mark.spoken.isEmpty())
                    spoken << mark.spoken;
            }
            if (!cutOutShown)
                hideCutOut();
            // The doubt's own words are under its cut-out; the rest in a tip beside.
            if (cutOutShown || spoken.isEmpty())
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
    // The marks' formats and boxes hold colours of the old palette until they are made again.
    if (event->type() == QEvent::PaletteChange)
        showMarks();
}

} // namespace table
