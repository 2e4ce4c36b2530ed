// Quick entry's numbers, written calls read back, call lists, the point's form and a line's first
// tokens.

#include "tst_callreader.h"

// Checks that calls, call lists and numbers are read as expected and that what the program writes
// reads back the same. Rows of cells are compared as one string with bars between the cells, so an
// empty cell shows up as two bars together. Tests of numbers and first tokens hold the reader
// against a second way to the same result: a regular expression, or the lexing of the whole line.
// A function ending in _data fills the table for the test of the same name, which Qt Test then
// runs once for each row, so column names and QFETCH names must match.
void CallReaderTest::quickEntryNumbers() {
    QFETCH(QString, locale);
    QFETCH(QString, line);
    QFETCH(QString, cells);
    QFETCH(Msg, reason);
    const LineReading r = reading::readCallLine(line, QLocale(locale), reading::NumberForm::Locale);
    // A row with empty cells expects a refusal, and only then is its reason compared.
    if (cells.isEmpty()) {
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Broken));
        QCOMPARE(texts::message(r.reason), texts::message(reason));
    } else {
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
        QCOMPARE(joined(r.row), cells);
    }
}

void CallReaderTest::roundTrip_data() {
    QTest::addColumn<QString>("cells");
    // Each string is both the test's input and its name. Empty cells and zeros are different here:
    // S|89|||W|100 must not come back with zeros, nor N|90|0|0|E|999999.5 without them.
    for (const char* cells :
         {"N|45|30|15|E|200", "S|89|||W|100", "N|10||20|W|5", "S|89|59||W|0.5",
          "N|90|0|0|E|999999.5", "S|0.5|0.25|59.9|E|1e-05", "N|12.345678901234|1|2|W|123456.789"})
        QTest::newRow(cells) << QString::fromLatin1(cells);
}

void CallReaderTest::roundTrip() {
    QFETCH(QString, cells);
    const CallRow line = rowOf(cells);
    // Both written forms must give back the same cells. N|10||20|W|5 is the hard one: its seconds
    // must not move into the empty minutes on the way.
    for (const QString& text :
         {reading::callText(line, QLocale::c()), reading::columnsText(line, QLocale::c())}) {
        const LineReading r = reading::readCallLine(text, QLocale::c());
        QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
        QCOMPARE(joined(r.row), cells);
    }
}

void CallReaderTest::commaLocale() {
    // The cells hold the locale's numbers; the text between programs has points.
    const QLocale german(QLocale::German, QLocale::Germany);
    // The text is read with the point as decimal mark although the locale is German. 1,200.25
    // loses its grouping comma and lands in the cell as 1200,25.
    const LineReading r = reading::readCallLine(QStringLiteral("N 45 30.5 E 1,200.25"), german);
    QCOMPARE(static_cast<int>(r.kind), static_cast<int>(Kind::Call));
    QCOMPARE(joined(r.row), QStringLiteral("N|45|30,5||E|1200,25"));
    QCOMPARE(reading::callText(r.row, german), QStringLiteral("N 45 30.5 E 1200.25"));
    // The empty seconds keep their column, hence the two tabs between 30.5 and E.
    QCOMPARE(reading::columnsText(r.row, german), QStringLiteral("N\t45\t30.5\t\tE\t1200.25"));
}

void CallReaderTest::callList() {
    // The flag beside each row says whether the call is complete. A row with false is written as a
    // comment that still shows its cells.
    const QVector<reading::ListLine> lines = {{rowOf(QStringLiteral("N|45|30|15|E|200")), true},
                                              {rowOf(QStringLiteral("S|12|||W|")), false},
                                              {rowOf(QStringLiteral("S|89|||W|100")), true}};
    const QString text = reading::callListText(lines, QLocale::c());
    QCOMPARE(text, QStringLiteral("# Lotwright call list\nN 45 30 15 E 200\n"
                                  "# incomplete: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading r = reading::readCallList(text, QLocale::c());
    QVERIFY(!r.problem);
    // Three lines were written and two come back, since the incomplete one is a comment to the
    // reader. The size is checked first because QCOMPARE leaves the test on failure, which keeps
    // the indexing below in range.
    QCOMPARE(r.rows.size(), 2);
    QCOMPARE(joined(r.rows[0]), QStringLiteral("N|45|30|15|E|200"));
    QCOMPARE(joined(r.rows[1]), QStringLiteral("S|89|||W|100"));
    QVERIFY(!r.statedArea); // a list without it, as older lists are

    // The stated area goes into the list and comes back out of it.
    const traverse::StatedArea area{QStringLiteral("4.033"), traverse::StatedArea::Unit::Acres};
    const QString withArea = reading::callListText(lines, QLocale::c(), area);
    QCOMPARE(withArea, QStringLiteral("# Lotwright call list\n# stated area: 4.033 acres\n"
                                      "N 45 30 15 E 200\n# incomplete: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading back = reading::readCallList(withArea, QLocale::c());
    QVERIFY(!back.problem);
    QCOMPARE(back.rows.size(), 2);
    QVERIFY(back.statedArea == area);
    // A tie goes into the list after its word, an incomplete one as a
    // comment, and comes back out of it a tie.
    traverse::CallRow tie = rowOf(QStringLiteral("N|0|15||E|1148.9"));
    tie.tie = true;
    traverse::CallRow halfTie = rowOf(QStringLiteral("S|12|||W|"));
    halfTie.tie = true;
    const QString withTie = reading::callListText(
        {{tie, true}, {halfTie, false}, {rowOf(QStringLiteral("S|89|||W|100")), true}},
        QLocale::c());
    QCOMPARE(withTie, QStringLiteral("# Lotwright call list\ntie N 0 15 E 1148.9\n"
                                     "# incomplete tie: S|12|||W|\nS 89 W 100\n"));
    const reading::CallReading tied = reading::readCallList(withTie, QLocale::c());
    QVERIFY(!tied.problem);
    QCOMPARE(tied.rows.size(), 2);
    // The incomplete tie went out as a comment, so only the complete one is counted.
    QCOMPARE(tied.ties, 1);
    QVERIFY(tied.rows[0].tie);
    QCOMPARE(joined(tied.rows[0]), QStringLiteral("N|0|15||E|1148.9"));
    QVERIFY(!tied.rows[1].tie);
    QVERIFY(!r.rows[0].tie); // a list written without ties has none
    // A tie's word without its call is no call.
    const reading::CallReading badTie = reading::readCallList(
        QStringLiteral("# Lotwright call list\ntie N 0 15 E\n"), QLocale::c());
    QVERIFY(badTie.problem);
    QCOMPARE(badTie.problem->line, 2);
    QCOMPARE(badTie.rows.size(), 0);

    // A stated area the list cannot hold as written refuses the list.
    const reading::CallReading broken = reading::readCallList(
        QStringLiteral("# Lotwright call list\n# stated area: 4,033 hectares\nN 1 E 2\n"),
        QLocale::c());
    QVERIFY(broken.problem);
    QCOMPARE(broken.problem->line, 2);
    QCOMPARE(broken.rows.size(), 0);
}

void CallReaderTest::pointForm_data() {
    QTest::addColumn<QString>("raw");
    // The strings are UTF-16 so that digits of other scripts can be listed. Those written with \U
    // take two code units each.
    const char16_t* const texts[] = {u"1148.90",
                                     u"1,148.90",
                                     u".5",
                                     u"1e-05",
                                     u"1E+5",
                                     u"0012",
                                     u"1,234,567.5",
                                     u"12,34",
                                     u"1,2345",
                                     u"1234,567",
                                     u"1,234,56",
                                     u",123",
                                     u"1,,234",
                                     u"5.",
                                     u".",
                                     u"",
                                     u"e5",
                                     u"1.e5",
                                     u"1e",
                                     u"1e+",
                                     u"-5",
                                     u"+5",
                                     u" 5",
                                     u"5 ",
                                     u"1,234.5e-3",
                                     u"12\n",
                                     u"1,234\n",
                                     u"1\n2",
                                     u"\n",
                                     u"\u0663\u0664.\u0665",
                                     u"1,\u0663\u0664\u0665",
                                     u"\U0001D7CF\U0001D7D0",
                                     u"1,\U0001D7CF\U0001D7D0\U0001D7D1",
                                     u"1,\U0001D7CF\U0001D7D0",
                                     u"1.5x",
                                     u"x1",
                                     u"1e5.5",
                                     u"1.2.3"};
    // Percent-encoding keeps the row names printable: 12 with a newline after it is named 12%0A.
    for (const char16_t* text : texts)
        QTest::newRow(qPrintable(QString::fromUtf16(text).toUtf8().toPercentEncoding()))
            << QString::fromUtf16(text);
}

// A number in the point form is read as the pattern of that form reads it:
// its digits without the commas, or none where it does not fit the form.
void CallReaderTest::pointForm() {
    QFETCH(QString, raw);
    // The groups are digits with commas, plain digits, fraction and exponent. Without an option
    // for Unicode, \d takes only 0 to 9, so digits of other scripts do not match. The $ also
    // matches before a final newline, so "12\n" is expected to read as 12.
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\d{1,3}(?:,\\d{3})+)|(\\d*))(?:\\.(\\d+))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = form.match(raw);
    const reading::NumberRead read =
        reading::readNumber(raw, reading::NumberForm::Point, QLocale::c());
    // Every part of the pattern is optional, so an empty text and e5 match it without holding a
    // number. They are expected to be refused like texts that do not match.
    if (!m.hasMatch() ||
        (m.captured(1).isEmpty() && m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        QCOMPARE(read.refusal, std::optional<texts::Msg>(texts::Msg::NumberUnclear));
        return;
    }
    // At most one of the two groups holds digits. For 1,234.5e-3 this gives 1,234, then 1234
    // without the comma, 1234.5 with the fraction and 1234.5e-3 at the end.
    QString digits = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    digits.remove(QLatin1Char(','));
    // A number that starts with its point gets a zero before it: .5 becomes 0.5.
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (!m.captured(3).isEmpty())
        digits += QLatin1Char('.') + m.captured(3);
    // The exponent's letter becomes a small e while its sign stays as written, so 1E+5 is expected
    // as 1e+5.
    if (!m.captured(4).isEmpty())
        digits += QLatin1Char('e') + m.captured(4);
    QVERIFY(!read.refusal);
    QCOMPARE(read.digits, digits);
}

void CallReaderTest::firstTokens_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("tie") << "tie N 0 15 E 1148.9";
    QTest::newRow("tie run into a number") << "tie5 N 0 15 E 1148.9";
    QTest::newRow("a call") << "N 12 30 0 E 310.25";
    QTest::newRow("marks") << "N 88\u00B015'10\" E 402.10 ft";
    QTest::newRow("a word run into the bearing") << "THENCES88\u00B003'18\"W 100";
    QTest::newRow("a number first") << "1,148.90 feet";
    QTest::newRow("one word") << "tie";
    QTest::newRow("blank") << "   ";
}

// The first tokens of a line are those the whole line's lexing begins with.
void CallReaderTest::firstTokens() {
    QFETCH(QString, line);
    const reading::Tokens all = reading::lex(line);
    // Zero is tried too and must give no tokens.
    for (int count = 0; count <= 3; ++count) {
        const reading::Tokens first = reading::lexFirst(line, count);
        // A line with fewer tokens than asked for gives all it has. This also keeps the index k
        // within both lists below.
        QCOMPARE(first.size(), std::min<qsizetype>(count, all.size()));
        for (qsizetype k = 0; k < first.size(); ++k) {
            QCOMPARE(first[k].type, all[k].type);
            QCOMPARE(first[k].text, all[k].text);
            QCOMPARE(first[k].raw, all[k].raw);
            // The positions must agree as well as the texts, so that a token from the short lexing
            // can stand in for one from the full lexing.
            QCOMPARE(first[k].from, all[k].from);
            QCOMPARE(first[k].to, all[k].to);
        }
    }
}
