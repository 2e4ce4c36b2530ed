/*
 * Shows a scan's pages with boxes over them, its text with the same marks, and a strip of doubtful
 * words to confirm or mend. open starts the reading job, onRead hands its result to setScan, and
 * refresh rebuilds the whole view from scan_ and confirmed_. A confirmed word changes confirmed_
 * and refreshes, which numbers the doubts anew, so an index into calls_.holding holds only until
 * the next refresh. showPage fills targets_ in step with the boxes, and a box's id is its index
 * there, which leads a click back to its doubt or clause.
 */
#include "app/ScanWindow.h"

#include "app/scan/ScanJob.h"
#include "table/ScanPageView.h"
#include "texts/Texts.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

using texts::Caption;

namespace app {

using table::ScanPageView;

namespace {

// The colours of the marks, on the page and in the text alike.
const QColor doubtColour(0xd0, 0x20, 0x20);
// For a doubtful word that holds back no call.
const QColor proseDoubtColour(0xe0, 0x90, 0x90);
const QColor repairColour(0xe0, 0x90, 0x00);

// A clause's colour on the page, by what it was read as.
QColor clauseColour(reading::Clause::Kind kind) {
    using Kind = reading::Clause::Kind;
    // There is no default case, so a compiler can warn about a kind that is not listed. The kinds
    // that break out share the grey at the end.
    switch (kind) {
    case Kind::Boundary:
        return {0x20, 0x60, 0xc0};
    case Kind::Tie:
        return {0x80, 0x40, 0xb0};
    case Kind::Curve:
        return {0x10, 0x90, 0x90};
    case Kind::StatedArea:
    case Kind::Closing:
        return {0x30, 0x90, 0x30};
    case Kind::Refused:
        return {0xe0, 0x60, 0x00};
    case Kind::RecordCall:
    case Kind::ListMarker:
    case Kind::Heading:
    case Kind::Prose:
        break;
    }
    return {0x90, 0x90, 0x90};
}

QString escaped(const QString& text) {
    // Escaping comes first; done afterwards it would escape the break tags as well.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

} // namespace

ScanWindow::ScanWindow(QWidget* parent) : QDialog(parent), job_(new scan::ScanJob(this)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setVisible(false);
    layout->addWidget(progress_);

    doubtsHeading_ = new QLabel(this);
    doubtsHeading_->setWordWrap(true);
    layout->addWidget(doubtsHeading_);
    auto* stripArea = new QScrollArea(this);
    stripArea->setWidgetResizable(true);
    stripArea->setMaximumHeight(200);
    strip_ = new QWidget(stripArea);
    stripLayout_ = new QVBoxLayout(strip_);
    stripLayout_->setContentsMargins(0, 0, 0, 0);
    stripArea->setWidget(strip_);
    layout->addWidget(stripArea);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* pageSide = new QWidget(splitter);
    auto* pageLayout = new QVBoxLayout(pageSide);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageView_ = new ScanPageView(pageSide);
    pageBox_ = new QSpinBox(pageSide);
    pageBox_->setVisible(false);
    pageLayout->addWidget(pageView_, 1);
    pageLayout->addWidget(pageBox_);
    textView_ = new QTextBrowser(splitter);
    // The links are only markers: a click raises anchorClicked, connected below, and the browser
    // does not try to load anything.
    textView_->setOpenLinks(false);
    // Tool tip events over the text arrive at the viewport, not at the browser itself, so the
    // filter has to sit there.
    textView_->viewport()->installEventFilter(this);
    splitter->addWidget(pageSide);
    splitter->addWidget(textView_);
    layout->addWidget(splitter, 1);

    repairs_ = new QLabel(this);
    repairs_->setWordWrap(true);
    repairs_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(repairs_);
    resize(720, 640);

    connect(job_, &scan::ScanJob::progress, this, [this](int percent) {
        progress_->setValue(percent);
        progress_->setFormat(texts::caption(Caption::ReadingScan).arg(percent));
    });
    connect(job_, &scan::ScanJob::finished, this, &ScanWindow::onRead);
    connect(pageBox_, &QSpinBox::valueChanged, this, &ScanWindow::showPage);
    connect(pageView_, &ScanPageView::boxClicked, this, &ScanWindow::onBoxClicked);
    // The fragment of a doubt's link is its index in the strip, so "#2" selects the third doubt.
    connect(textView_, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { select(url.fragment().toInt()); });
}

ScanWindow::~ScanWindow() = default;

QString ScanWindow::wordTip(qsizetype position) const {
    const QVector<scan::TextSpan>& spans = calls_.readable.wordSpans;
    // A span of start 10 and length 4 covers positions 10 to 13. Words with an empty span are
    // passed over, and a position between words gives no tip.
    for (qsizetype i = 0; i < spans.size() && i < scan_.words.size(); ++i)
        if (spans[i].length > 0 && position >= spans[i].start && position < spans[i].end()) {
            const scan::ScanWord& word = scan_.words[i];
            return texts::caption(Caption::ScanWordTip)
                .arg(word.text, QString::number(word.page), QString::number(word.line),
                     QString::number(static_cast<int>(word.confidence)));
        }
    return {};
}

bool ScanWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == textView_->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = wordTip(textView_->cursorForPosition(help->pos()).position());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, textView_);
        // Handled with or without a tip, so the browser does not go on to show one of its own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool ScanWindow::reading() const {
    // Both are asked, because isVisible is also false while the window itself is hidden, even with
    // the job still running.
    return job_->running() || progress_->isVisible();
}

void ScanWindow::open(const QString& path) {
    setWindowTitle(texts::caption(Caption::ScanTitle).arg(QFileInfo(path).fileName()));
    // Set back before the bar is shown, so it does not open on the percentage the last scan ended
    // with.
    progress_->setValue(0);
    progress_->setFormat(texts::caption(Caption::ReadingScan).arg(0));
    progress_->setVisible(true);
    job_->start(path);
}

void ScanWindow::onRead(const scan::ScanRead& read) {
    progress_->setVisible(false);
    if (!read.refusal.isEmpty()) {
        // A refusal returns before setScan, so a scan shown earlier stays in the window. The tell_
        // callback is optional, while the signal is sent either way.
        if (tell_)
            tell_(read.refusal);
        emit refused(read.refusal);
        return;
    }
    // The window takes the scan before scanRead goes out, so a listener that turns to the window
    // finds the new scan in it.
    setScan(read.scan);
    emit scanRead(read.scan);
}

void ScanWindow::setScan(const scan::ScanText& scan, const scan::Confirmed& confirmed) {
    scan_ = scan;
    confirmed_ = confirmed;
    if (!scan_.path.isEmpty())
        setWindowTitle(texts::caption(Caption::ScanTitle).arg(QFileInfo(scan_.path).fileName()));
    const int pages = static_cast<int>(scan_.pages.size());
    // With signals on, setRange or setValue could run showPage while calls_ still holds the
    // reading of the scan before.
    pageBox_->blockSignals(true);
    // The upper end is at least 1, so a scan with no pages still gives a valid range.
    pageBox_->setRange(1, std::max(1, pages));
    pageBox_->setValue(1);
    // The caption is cut at its %1, where the spin box shows the number. From "Page %1 of %2" the
    // prefix would be "Page " and the suffix " of " with the page count.
    pageBox_->setPrefix(texts::caption(Caption::ScanPage).section(QStringLiteral("%1"), 0, 0));
    pageBox_->setSuffix(
        texts::caption(Caption::ScanPage).section(QStringLiteral("%1"), 1).arg(pages));
    pageBox_->blockSignals(false);
    pageBox_->setVisible(pages > 1);
    // Set before refresh, which ends by showing page_.
    page_ = 1;
    refresh();
    // The first doubt is the one to look at.
    if (!calls_.holding.isEmpty())
        select(0);
}

void ScanWindow::confirm(int doubt, const QString& text) {
    if (doubt < 0 || doubt >= calls_.holding.size())
        return;
    // Copied before refresh, which replaces calls_.holding. The scan's word number stays the same
    // through a new reading, the doubt's index does not.
    const int word = calls_.holding[doubt].word;
    confirmed_[word] = text.trimmed();
    refresh();
    emit wordConfirmed(word, text.trimmed());
    // The next doubt left is the one to look at.
    if (!calls_.holding.isEmpty())
        select(0);
}

void ScanWindow::setConfirmed(const scan::Confirmed& confirmed) {
    // Equal confirmations end here. A listener of wordConfirmed may hand the same words back
    // without the strip being rebuilt a second time.
    if (confirmed == confirmed_)
        return;
    confirmed_ = confirmed;
    refresh();
}

QImage ScanWindow::cutOut(const scan::ScanMark& mark) const {
    QRect box;
    int page = 1;
    for (int i = mark.word; i < mark.word + mark.words && i < scan_.words.size(); ++i) {
        box = box.united(scan_.words[i].box);
        page = scan_.words[i].page;
    }
    // Page numbers count from 1 and the list from 0. A mark with no box gives a null image, and
    // its row in the strip then goes without a picture.
    if (page < 1 || page > scan_.pages.size() || box.isEmpty())
        return {};
    const QImage& image = scan_.pages[page - 1].image;
    // The margin shows a little of what surrounds the word. It is clipped to the image, since copy
    // would fill the part beyond the edge with blank pixels.
    return image.copy(box.adjusted(-12, -8, 12, 8) & image.rect());
}

void ScanWindow::refresh() {
    calls_ = scan::readScanCalls(scan_, QLocale(), confirmed_);

    // The strip of the doubts that hold calls back.
    // The rows go once their signals are done: a row's own field may be confirming.
    while (QLayoutItem* item = stripLayout_->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Hidden at once because deleteLater waits for the event loop, and until then the old
            // rows would show among the new ones.
            row->hide();
            row->deleteLater();
        }
        // takeAt gives up ownership of the item, so it is deleted here. The stretch at the end is
        // an item too, one without a widget.
        delete item;
    }
    fields_.clear();
    confirmButtons_.clear();
    cutOuts_.clear();
    doubtsHeading_->setText(calls_.holding.isEmpty() ? texts::caption(Caption::ScanNoDoubts)
                                                     : texts::caption(Caption::ScanDoubts));
    for (int i = 0; i < calls_.holding.size(); ++i) {
        const scan::ScanMark& mark = calls_.holding[i];
        auto* row = new QWidget(strip_);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(2, 2, 2, 2);
        auto* image = new QLabel(row);
        const QImage cut = cutOut(mark);
        // Shown at twice its height but at most 48 pixels high: a cut 20 high becomes 40, one 30
        // high becomes 48.
        if (!cut.isNull())
            image->setPixmap(QPixmap::fromImage(
                cut.scaledToHeight(std::min(48, cut.height() * 2), Qt::SmoothTransformation)));
        image->setToolTip(calls_.refusals.value(i));
        // The field starts with the mark's repaired text, so confirming without typing takes that
        // text.
        auto* field = new QLineEdit(mark.repaired, row);
        field->setToolTip(calls_.refusals.value(i));
        field->setAccessibleName(calls_.refusals.value(i));
        auto* button = new QPushButton(texts::caption(Caption::ConfirmWord), row);
        rowLayout->addWidget(image);
        rowLayout->addWidget(field, 1);
        rowLayout->addWidget(button);
        stripLayout_->addWidget(row);
        // The index is the doubt's place in this reading. It stays right for as long as the row is
        // in the strip, because every refresh replaces the rows along with calls_.holding.
        const auto confirmThis = [this, i, field] { confirm(i, field->text()); };
        connect(button, &QPushButton::clicked, this, confirmThis);
        connect(field, &QLineEdit::returnPressed, this, confirmThis);
        fields_.append(field);
        confirmButtons_.append(button);
        cutOuts_.append(image);
    }
    // Takes up the spare height, so a few rows stay together at the top of the strip.
    stripLayout_->addStretch();

    // The text with its marks: each doubt a link to its place in the strip.
    QString html;
    qsizetype at = 0;
    QVector<std::pair<scan::ScanMark, int>> marks;
    for (const scan::ScanMark& mark : calls_.readable.doubts) {
        // Ends as the doubt's index in the strip, or -1 for a doubt that holds back no call;
        // repairs get -2 below. The colour, and whether the word becomes a link, follow from this
        // number.
        int held = -1;
        for (int i = 0; i < calls_.holding.size(); ++i)
            if (calls_.holding[i].word == mark.word)
                held = i;
        marks.append({mark, held});
    }
    for (const scan::ScanMark& mark : calls_.readable.repairs)
        marks.append({mark, -2});
    // Doubts and repairs come as two lists, while the loop below writes the text from left to
    // right and needs them in one order.
    std::sort(marks.begin(), marks.end(),
              [](const auto& a, const auto& b) { return a.first.span.start < b.first.span.start; });
    const QString& text = calls_.readable.text;
    for (const auto& [mark, held] : marks) {
        // at is where the text already written ends. For a first mark of start 10 and length 4
        // this adds characters 0 to 9, the word adds 10 to 13, and at moves to 14.
        html += escaped(text.mid(at, mark.span.start - at));
        const QString word = escaped(text.mid(mark.span.start, mark.span.length));
        const QColor colour = held >= 0    ? doubtColour
                              : held == -1 ? proseDoubtColour
                                           : repairColour;
        // The text colour is set along with the background, or the light text of a dark palette
        // would be hard to read on it.
        const QString style = QStringLiteral("background-color:%1;color:black;text-decoration:none")
                                  .arg(colour.lighter(held >= 0 ? 160 : 130).name());
        html += held >= 0 ? QStringLiteral("<a href=\"#%1\" style=\"%2\">%3</a>")
                                .arg(QString::number(held), style, word)
                          : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, word);
        at = mark.span.end();
    }
    html += escaped(text.mid(at));
    textView_->setHtml(html);

    repairs_->setText(calls_.repairs.isEmpty()
                          ? QString()
                          : texts::caption(Caption::ScanRepairs) + QLatin1Char('\n') +
                                calls_.repairs.join(QLatin1Char('\n')));
    repairs_->setVisible(!calls_.repairs.isEmpty());
    // Comes last, as the boxes are made from the new calls_ and the strip's new numbering.
    showPage(page_);
}

void ScanWindow::showPage(int page) {
    page_ = page;
    if (page < 1 || page > scan_.pages.size()) {
        pageView_->setPage({});
        return;
    }
    pageView_->setPage(scan_.pages[page - 1].image);
    QVector<ScanPageView::Box> boxes;
    targets_.clear();
    const auto boxOf = [this, page](const scan::ScanMark& mark) {
        QRect box;
        // Words on other pages are left out, so the box is empty when the mark has nothing on this
        // page.
        for (int i = mark.word; i < mark.word + mark.words && i < scan_.words.size(); ++i)
            if (scan_.words[i].page == page)
                box = box.united(scan_.words[i].box);
        return box;
    };
    // Each clause, a box for each of its lines on the page.
    const reading::Clauses& clauses = calls_.reading.clauses;
    const QVector<scan::TextSpan>& spans = calls_.readable.wordSpans;
    for (int c = 0; c < clauses.size(); ++c) {
        const reading::Span span = clauses[c].span;
        QRect line;
        int lineNumber = -1;
        // Closes the box of the line gathered so far. Before a clause's first word there is none,
        // and nothing is added.
        const auto flush = [&] {
            if (line.isEmpty())
                return;
            // The id is taken before the append: with 3 targets so far the box gets id 3, the
            // index its target is then stored at.
            boxes.append({line, clauseColour(clauses[c].kind), static_cast<int>(targets_.size())});
            targets_.append({-1, c});
            line = {};
        };
        for (qsizetype i = 0; i < spans.size() && i < scan_.words.size(); ++i) {
            const scan::ScanWord& word = scan_.words[i];
            // Any overlap with the clause counts, so a word only partly inside it is boxed as
            // well.
            if (word.page != page || spans[i].start >= span.end() || spans[i].end() <= span.start)
                continue;
            if (word.line != lineNumber)
                flush();
            lineNumber = word.line;
            line = line.united(word.box);
        }
        // The loop closes a line only when the next one begins, so the clause's last line is
        // closed here.
        flush();
    }
    for (const scan::ScanMark& mark : calls_.readable.doubts) {
        int held = -1;
        for (int i = 0; i < calls_.holding.size(); ++i)
            if (calls_.holding[i].word == mark.word)
                held = i;
        if (const QRect box = boxOf(mark); !box.isEmpty()) {
            boxes.append({box, held >= 0 ? doubtColour : proseDoubtColour,
                          static_cast<int>(targets_.size())});
            // A doubt that holds back no call is stored as -1 and -1, and onBoxClicked does
            // nothing for it.
            targets_.append({held, -1});
        }
    }
    for (const scan::ScanMark& mark : calls_.readable.repairs)
        if (const QRect box = boxOf(mark); !box.isEmpty()) {
            boxes.append({box, repairColour, static_cast<int>(targets_.size())});
            targets_.append(Target{});
        }
    pageView_->setBoxes(boxes);
}

void ScanWindow::onBoxClicked(int id) {
    const Target target = targets_.value(id);
    // A doubt leads to its field in the strip, a clause to its words in the text.
    if (target.doubt >= 0) {
        select(target.doubt);
        return;
    }
    if (target.clause < 0)
        return;
    selectClause(target.clause);
    pageView_->setSelected(id);
}

void ScanWindow::selectClause(int clause) {
    const reading::Clauses& clauses = calls_.reading.clauses;
    if (clause < 0 || clause >= clauses.size())
        return;
    selectedClause_ = clause;
    // The text view holds the reader's text character for character.
    QTextCursor cursor(textView_->document());
    // The first call sets both ends of the selection at the clause's start; the second moves only
    // the cursor, so the clause ends up selected.
    cursor.setPosition(static_cast<int>(clauses[clause].span.start));
    cursor.setPosition(static_cast<int>(clauses[clause].span.end()), QTextCursor::KeepAnchor);
    textView_->setTextCursor(cursor);
    textView_->ensureCursorVisible();
    emit clauseChosen(clause);
}

void ScanWindow::select(int doubt) {
    if (doubt < 0 || doubt >= calls_.holding.size())
        return;
    const int page = scan_.words.value(calls_.holding[doubt].word).page;
    if (page != page_) {
        // setValue sends its signal only when the value changes, so showPage is also called
        // directly.
        pageBox_->setValue(page);
        showPage(page);
    }
    // Searched after the page is shown, since showPage rebuilds targets_. Clauses hold -1 as their
    // doubt and so cannot match here.
    for (int id = 0; id < targets_.size(); ++id)
        if (targets_[id].doubt == doubt)
            pageView_->setSelected(id);
    // With the whole field selected, typing replaces the suggested word and Return confirms it as
    // it stands.
    if (QLineEdit* field = fields_.value(doubt)) {
        field->setFocus();
        field->selectAll();
    }
}

} // namespace app
