// Scans read into calls: the recognizer's confusions through the reader, and
// real descriptions set on pages, recognized, and read to the calls of their
// text or held back where a word is in doubt, never read to other calls.
#include "app/scan/ScanCalls.h"
#include "app/scan/ScanEngine.h"
#include "reading/CallReader.h"
#include "support/ScanRender.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The rows of a reading as the lines a call list would hold, ties marked.
QStringList rowTexts(const reading::CallReading& reading) {
    // Each row gives exactly one text, in row order, so an index into this list is also an index
    // into reading.rows. renderedDeeds counts on that when it looks up a row's position in
    // heldRows.
    QStringList lines;
    for (const traverse::CallRow& row : reading.rows)
        lines << (row.tie ? QStringLiteral("tie ") : QString()) +
                     reading::callText(row, QLocale::c());
    return lines;
}

// A scan of one line of words, each as sure as the recognizer is of clean print
// but those named, which it is unsure of.
scan::ScanText lineOfWords(const QString& line, const QList<int>& unsure = {}) {
    // Positions in unsure count from 0 over the words left after empty parts are dropped: in
    // "THENCE N 45°30' E 100.50 FEET", 1 is N, 4 is the distance and 5 is FEET.
    QVector<scan::ScanWord> words;
    const QStringList texts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        scan::ScanWord word;
        word.text = texts[i];
        // Boxes share a top and a height and leave 10 pixels between neighbours, so they lie as
        // one line of print: word 4 runs from x 420 up to 490 and word 5 starts at 500.
        word.box = QRect(static_cast<int>(100 + 80 * i), 100, 70, 40);
        // The two levels must fall on either side of where readScanCalls begins to doubt a word;
        // the LowConfidence rows of confusions_data fail otherwise.
        word.confidence = unsure.contains(static_cast<int>(i)) ? 40.0F : 95.0F;
        words.append(word);
    }
    scan::ScanText scan;
    scan::appendWords(scan, words);
    return scan;
}

// The text with the repairs that read one way made, as the scan's reading makes them.
QString silentlyRepaired(const QString& text) {
    // Splitting keeps empty parts and joining puts the same separators back, so only repaired
    // words change and the text keeps its lines and spacing. A repair that leaves a doubt is not
    // made: "45º30'" becomes "45°30'", but "1S0.00" stays.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList words = line.split(QLatin1Char(' '));
        for (QString& word : words)
            if (const scan::WordRepair repair = scan::repairWord(word); repair.silent)
                word = repair.text;
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(QLatin1Char('\n'));
}

// A parcel of four calls, 200 by 150 feet, one distance typed with an S for its 5 where asked.
QString squareDeed(bool doubtful) {
    // The distance that varies stands on the second line of the text and in the second call; the
    // messages and the call numbers expected in commandLine_data depend on both. Opposite sides
    // have opposite bearings and equal lengths, so the clean parcel closes exactly.
    return QStringLiteral(
               "BEGINNING at an iron pin at the northwest corner of Lot 5, Block 3; thence\n"
               "N 89°30'00\" E 200.00 feet to an iron pin; thence S 0°30'00\" E %1 feet\n"
               "to a stake; thence S 89°30'00\" W 200.00 feet along the fence; thence\n"
               "N 0°30'00\" W 150.00 feet to the point of beginning.")
        .arg(doubtful ? QStringLiteral("1S0.00") : QStringLiteral("150.00"));
}

// A file that cannot be opened adds nothing, so with one missing the other's deeds still run, and
// with both missing the array is empty and renderedDeeds_data skips.
QJsonArray deeds() {
    QJsonArray all;
    for (const char* name : {"corpus-a.json", "corpus-b.json"}) {
        QFile file(QStringLiteral(LOTWRIGHT_DEEDS_DIR "/%1").arg(QLatin1String(name)));
        if (file.open(QIODevice::ReadOnly))
            for (const QJsonValue& deed : QJsonDocument::fromJson(file.readAll()).array())
                all.append(deed);
    }
    return all;
}

} // namespace

// Tests the scan reading at four levels: one word repaired, one line read to a call, the whole
// program run on a file, and full deeds rendered and recognized. Qt Test feeds each test from the
// slot of the same name ending in _data, and runs cleanupTestCase once after the last test, though
// it is declared first.
class TestScan : public QObject {
    Q_OBJECT

    // What the rendered scans came to, for the figures printed at the end.
    struct Tally {
        // Counts scans the engine read without refusing; a row that fails before that point is not
        // in the figures.
        int scans = 0;
        int taken = 0;
        qsizetype typedRows = 0;
        // Leaves out the held rows, so this and heldRows together make up all the rows the scans
        // gave.
        qsizetype scanRows = 0;
        qsizetype heldRows = 0;
    };
    // Lives in the test object because each data row is a separate call of renderedDeeds, and the
    // sums must last until cleanupTestCase.
    Tally tally_;

private slots:
    void cleanupTestCase();
    void wordRepairs_data();
    void wordRepairs();
    void confusions_data();
    void confusions();
    void commandLine_data();
    void commandLine();
    void renderedDeeds_data();
    void renderedDeeds();
};

void TestScan::renderedDeeds_data() {
    // The order of the columns is the order in which the rows below stream their values; Qt Test
    // checks the types as they are streamed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("degrees");
    QTest::addColumn<double>("speckles");
    const QJsonArray all = deeds();
    // Skipping from a data slot skips the whole test, so a checkout without the deeds does not
    // fail.
    if (all.isEmpty())
        QSKIP("the deeds are not beside the checkout");
    // Every deed is rendered twice, once straight and unspeckled in a serif face and once slightly
    // turned and speckled in a sans face, with the id in the row's name so that one deed can be
    // run alone.
    for (const QJsonValue& deed : all) {
        const QString id = deed[QLatin1String("id")].toString();
        const QString text = deed[QLatin1String("text")].toString();
        QTest::addRow("%s serif", qPrintable(id))
            << text << QStringLiteral("DejaVu Serif") << 0.0 << 0.0;
        QTest::addRow("%s sans turned", qPrintable(id))
            << text << QStringLiteral("DejaVu Sans") << 0.6 << 0.002;
    }
}

void TestScan::renderedDeeds() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, degrees);
    QFETCH(double, speckles);
    const QVector<QImage> pages = support::renderScan(text, {family, 12, degrees, speckles});
    QVERIFY(!pages.isEmpty());
    // A PNG holds a single image, so a deed that fills several pages goes in as a PDF of images.
    const QByteArray bytes =
        pages.size() == 1 ? support::pngBytes(pages.front()) : support::imagePdfBytes(pages);
    // The name says PNG even when the bytes are a PDF, so a deed of several pages passes only if
    // the format is told from the bytes.
    const scan::ScanRead read = scan::ScanEngine().readBytes(bytes, QStringLiteral("deed.png"));
    QVERIFY2(read.refusal.isEmpty(), qPrintable(read.refusal));
    const scan::ScanCalls calls = scan::readScanCalls(read.scan, QLocale::c());
    const reading::CallReading typed = reading::readDescription(text, QLocale::c());
    const QStringList typedRows = rowTexts(typed);
    const QStringList scanRows = rowTexts(calls.reading);
    // Counted before the comparisons, so a scan that goes on to fail them is still in the figures.
    ++tally_.scans;
    if (calls.taken())
        ++tally_.taken;
    tally_.typedRows += typedRows.size();
    tally_.scanRows += scanRows.size() - calls.heldRows.size();
    tally_.heldRows += calls.heldRows.size();
    // What a failure prints: the text with its doubts marked, the refusals, then the rows. The
    // three are put in by one call of arg, so a percent sign followed by a digit in a deed is not
    // taken for a place to fill.
    const QString seen =
        QStringLiteral("\n%1\n%2\n%3")
            .arg(scan::markedText(calls.readable), calls.refusals.join(QLatin1Char('\n')),
                 scanRows.join(QLatin1Char('\n')));

    // Taken whole, the scan is its text: the same calls, nothing refused.
    if (calls.taken()) {
        // Compares number, order and tie marks as well as the calls themselves, since rowTexts
        // puts all of these in the list.
        QCOMPARE(scanRows, typedRows);
        QVERIFY2(typed.refusals.isEmpty(), qPrintable(seen));
        return;
    }
    // Held back, every call it reads without doubt is one of the text's, in
    // its order, as it stands or with the repairs listed.
    const QStringList repairedRows =
        rowTexts(reading::readDescription(silentlyRepaired(text), QLocale::c()));
    // Looks for the unheld rows as a subsequence of one list at a time, never a mix of both. With
    // A B C D in the text and A X C scanned, X held, A is found at 0, X is passed over and C is
    // found at 2. A row read twice but given once fails, as the search resumes after the last
    // match. A scan with no unheld rows passes.
    for (const QStringList& rows : {typedRows, repairedRows}) {
        qsizetype next = 0;
        for (int row = 0; row < scanRows.size() && next >= 0; ++row)
            if (!calls.heldRows.contains(row) && (next = rows.indexOf(scanRows[row], next)) >= 0)
                ++next;
        if (next >= 0)
            return;
    }
    // Reached when neither the text as typed nor its repaired form holds the unheld rows in order.
    QFAIL(qPrintable(
        QStringLiteral("calls read without a mark that the text does not give%1").arg(seen)));
}

void TestScan::commandLine_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("doubtful");
    QTest::addColumn<QString>("option");
    // The exit status wanted. Where it is not 0, commandLine also requires that nothing was
    // printed to standard output.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");  // in standard output
    QTest::addColumn<QString>("told"); // in standard error
    const QString report = QStringLiteral("report");
    const QString text = QStringLiteral("text");
    // The second and third calls of squareDeed, which must be printed on adjacent lines; the
    // second carries the distance that the doubtful deed spoils.
    const QString calls = QStringLiteral("2  S 0 30 0 E 150\n3  S 89 30 0 W 200");
    const QString doubt = QStringLiteral("page 1, line 2: \"1S0.00\" is doubtful: "
                                         "a letter stands among a number's digits");
    QTest::newRow("png") << "png" << false << report << 0 << calls << QString();
    QTest::newRow("jpeg") << "jpg" << false << report << 0 << calls << QString();
    QTest::newRow("tiff") << "tif" << false << report << 0 << calls << QString();
    QTest::newRow("pdf of images") << "pdf" << false << report << 0 << calls << QString();
    QTest::newRow("pdf of text") << "text.pdf" << true << report << 0 << calls << QString();
    QTest::newRow("text named as an image")
        << "fake.png" << false << report << 1 << QString()
        << "could not be opened: it is neither a PNG, TIFF or JPEG image nor a PDF";
    QTest::newRow("png, doubtful") << "png" << true << report << 1 << QString() << doubt;
    // The same doubt as above, moved to page 2 by the heading page that commandLine puts first in
    // a PDF of images.
    QTest::newRow("pdf, doubtful on page 2")
        << "pdf" << true << report << 1 << QString()
        << "page 2, line 2: \"1S0.00\" is doubtful: a letter stands among a number's digits";
    // Asking for the text succeeds in spite of a doubt and shows the word in double brackets,
    // where the report of the same image ends with status 1.
    QTest::newRow("text of a png")
        << "png" << true << text << 0 << "E [[1S0.00]] feet" << QString();
    // A PDF's own text may be a recognizer's too: the same letter among digits is a doubt.
    QTest::newRow("text of a pdf's text")
        << "text.pdf" << true << text << 0 << "E [[1S0.00]] feet" << QString();
}

void TestScan::commandLine() {
    QFETCH(QString, format);
    QFETCH(bool, doubtful);
    QFETCH(QString, option);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, told);
    const support::ScanLook look;
    const QVector<QImage> pages = support::renderScan(squareDeed(doubtful), look);
    // The expected messages name pages and lines, and the branches below use only the first page,
    // so the deed must fit on one.
    QCOMPARE(pages.size(), 1);
    QTemporaryDir folder;
    // Only the part after the last dot names the file: "text.pdf" gives deed.pdf and "fake.png"
    // gives deed.png.
    const QString path = folder.filePath(QStringLiteral("deed.") + format.section('.', -1));
    // Stays empty for JPEG and TIFF, whose branches write to the path themselves.
    QByteArray bytes;
    if (format == QLatin1String("png")) {
        bytes = support::pngBytes(pages.front());
    } else if (format == QLatin1String("pdf")) {
        // A heading page first: the doubt is on the second.
        bytes = support::imagePdfBytes(
            {support::renderScan(QStringLiteral("LEGAL DESCRIPTION\nLot 5, Block 3"), look).front(),
             pages.front()});
    } else if (format == QLatin1String("text.pdf")) {
        // Where the PDF has its own text, that is taken without recognizing the page.
        bytes = support::textPdfBytes(squareDeed(false), look);
        // The option, not the doubtful column, picks the words of this PDF: the report gets the
        // clean deed, the text option the one with 1S0.00.
        if (option == QLatin1String("text"))
            bytes = support::textPdfBytes(squareDeed(true), look);
    } else if (format == QLatin1String("fake.png")) {
        bytes = squareDeed(false).toUtf8();
    } else if (format == QLatin1String("jpg")) {
        QVERIFY(pages.front().save(path, "JPEG", 90));
    } else if (format == QLatin1String("tif")) {
        // Qt writes no TIFF; the image tools of the system do.
        const QString png = folder.filePath(QStringLiteral("deed.png"));
        QVERIFY(pages.front().save(png, "PNG"));
        // Any result but 0 skips the row, whether the tool could not be started or failed to
        // convert.
        if (QProcess::execute(QStringLiteral("convert"),
                              {png, QStringLiteral("-compress"), QStringLiteral("LZW"), path}) != 0)
            QSKIP("ImageMagick is not installed");
    }
    // Opening for writing would empty the JPEG or TIFF already saved there. The file object ends
    // with this block, which flushes and closes it before the program starts.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QProcess lotwright;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no DISPLAY set, the row passes only if the program can do this work without being
    // pointed to an X display.
    environment.remove(QStringLiteral("DISPLAY"));
    // Holds OpenMP to one thread in the program and whatever it starts.
    environment.insert(QStringLiteral("OMP_THREAD_LIMIT"), QStringLiteral("1"));
    lotwright.setProcessEnvironment(environment);
    lotwright.start(QStringLiteral(LOTWRIGHT_PATH), {QStringLiteral("--") + option, path});
    // False both when the program could not be started and when it is still running after a
    // minute.
    QVERIFY(lotwright.waitForFinished(60000));
    const QString printed = QString::fromUtf8(lotwright.readAllStandardOutput());
    const QString errors = QString::fromUtf8(lotwright.readAllStandardError());
    QVERIFY2(lotwright.exitCode() == status, qPrintable(printed + errors));
    QVERIFY2(printed.contains(out), qPrintable(printed + errors));
    QVERIFY2(errors.contains(told), qPrintable(errors));
    // A refused scan must not leave some of its calls in standard output, where they could pass
    // for the whole list.
    if (status != 0)
        QVERIFY(printed.isEmpty());
}

void TestScan::cleanupTestCase() {
    // Stays quiet when renderedDeeds was skipped or not chosen. The casts below match the counts
    // to %lld whatever the width of qsizetype.
    if (tally_.scans > 0)
        qInfo("%d scans, %d taken whole; %lld calls in their texts, %lld read from the scans "
              "without doubt, %lld held back by a doubt",
              tally_.scans, tally_.taken, static_cast<long long>(tally_.typedRows),
              static_cast<long long>(tally_.scanRows), static_cast<long long>(tally_.heldRows));
}

using scan::Doubt;
// Has to stand ahead of the first addColumn<Doubt>, since a template specialization must be
// declared before it is used.
Q_DECLARE_METATYPE(scan::Doubt)

void TestScan::wordRepairs_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("repaired");
    QTest::addColumn<Doubt>("doubt");
    // Three outcomes are covered: a word left as it is, with no doubt and silent false; a word
    // mended silently, with no doubt; and a word with a doubt, whose repaired text is only a
    // suggestion and never silent.
    QTest::addColumn<bool>("silent");
    const auto row = [](const char* name, const QString& word, const QString& repaired, Doubt doubt,
                        bool silent) {
        QTest::newRow(name) << word << repaired << doubt << silent;
    };
    row("clean bearing", "S02°24'37\"E,", "S02°24'37\"E,", Doubt::None, false);
    // Here and in the next rows letters touch digits as print really has them, so none may be
    // taken for a misread digit.
    row("run into thence", "THENCES88°03'18\"W", "THENCES88°03'18\"W", Doubt::None, false);
    row("record number", "NO.3954", "NO.3954", Doubt::None, false);
    row("township", "T2S", "T2S", Doubt::None, false);
    row("quarter", "NE1/4", "NE1/4", Doubt::None, false);
    row("feet run on", "608FT;", "608FT;", Doubt::None, false);
    row("o for degrees", "N45o30'E", "N45°30'E", Doubt::None, true);
    row("ordinal for degrees", "45º30'", "45°30'", Doubt::None, true);
    row("superscript zero", "45⁰30'15\"", "45°30'15\"", Doubt::None, true);
    // Of two single quotes the first stands for the degree mark and the second for minutes;
    // "20'40\"" below has only one and stays minutes and seconds.
    row("quote for degrees", "0’20’40”", "0°20’40”", Doubt::None, true);
    row("quote for degrees, no seconds", "45’24’", "45°24’", Doubt::None, true);
    row("minutes and seconds", "20'40\"", "20'40\"", Doubt::None, false);
    // The same letter that silently becomes a degree mark in "N45o30'E" is a doubt here, where no
    // minutes follow it.
    row("o in a number", "1o0.5", "100.5", Doubt::LetterInNumber, false);
    row("O in a number", "1O0.25", "100.25", Doubt::LetterInNumber, false);
    row("O ending a number", "1OO", "100", Doubt::LetterInNumber, false);
    row("O in minutes", "45°3O'", "45°30'", Doubt::LetterInNumber, false);
    row("l for one", "l00.25", "100.25", Doubt::LetterInNumber, false);
    row("I for one", "I5°", "15°", Doubt::LetterInNumber, false);
    row("S for five", "4S°", "45°", Doubt::LetterInNumber, false);
    row("S between digits", "1S0.5", "150.5", Doubt::LetterInNumber, false);
    row("B for eight", "1B.5", "18.5", Doubt::LetterInNumber, false);
    // The 0 between 45 and 30 is taken for the degree mark and replaced by it; in the next row
    // nothing stands in its place, and the mark is put between the two pairs of digits.
    row("degree as zero", "N45030'", "N45°30'", Doubt::LostMark, false);
    row("degree lost", "N4530'", "N45°30'", Doubt::LostMark, false);
    // Three digits before a single quote are feet, not degrees and minutes that lost their mark.
    row("feet marked", "100'", "100'", Doubt::None, false);
}

void TestScan::wordRepairs() {
    QFETCH(QString, word);
    QFETCH(QString, repaired);
    QFETCH(Doubt, doubt);
    QFETCH(bool, silent);
    const scan::WordRepair repair = scan::repairWord(word);
    QCOMPARE(repair.text, repaired);
    QCOMPARE(repair.doubt, doubt);
    QCOMPARE(repair.silent, silent);
}

void TestScan::confusions_data() {
    QTest::addColumn<QString>("recognized");
    QTest::addColumn<QList<int>>("unsure");
    QTest::addColumn<QString>("truth");
    QTest::addColumn<QString>("doubtful"); // the word held in doubt, as recognized; none: taken
    QTest::addColumn<Doubt>("doubt");
    // How many silent repairs the reading must list; a word held in doubt adds none.
    QTest::addColumn<int>("repairs");
    const QString truth = QStringLiteral("THENCE N 45°30' E 100.50 FEET");
    const auto row = [&truth](const char* name, const QString& recognized, const QString& doubtful,
                              Doubt doubt, int repairs, const QList<int>& unsure = {}) {
        QTest::newRow(name) << recognized << unsure << truth << doubtful << doubt << repairs;
    };
    row("as printed", "THENCE N 45°30' E 100.50 FEET", {}, Doubt::None, 0);
    row("o for degrees", "THENCE N 45o30' E 100.50 FEET", {}, Doubt::None, 1);
    row("superscript zero", "THENCE N 45⁰30' E 100.50 FEET", {}, Doubt::None, 1);
    row("quote for degrees", "THENCE N 45’30’ E 100.50 FEET", {}, Doubt::None, 1);
    row("degree as zero", "THENCE N 45030' E 100.50 FEET", "45030'", Doubt::LostMark, 0);
    row("degree lost", "THENCE N 4530' E 100.50 FEET", "4530'", Doubt::LostMark, 0);
    row("O for zero", "THENCE N 45°30' E 1O0.50 FEET", "1O0.50", Doubt::LetterInNumber, 0);
    row("l for one", "THENCE N 45°30' E l00.50 FEET", "l00.50", Doubt::LetterInNumber, 0);
    row("S for five", "THENCE N 4S°30' E 100.50 FEET", "4S°30'", Doubt::LetterInNumber, 0);
    row("B for eight", "THENCE N 45°30' E 100.5B FEET", "100.5B", Doubt::LetterInNumber, 0);
    // The two halves are held as one mark, read with the space between them.
    row("split at the point", "THENCE N 45°30' E 100. 50 FEET", "100. 50", Doubt::SplitNumber, 0);
    row("split before the point", "THENCE N 45°30' E 100 .50 FEET", "100 .50", Doubt::SplitNumber,
        0);
    // The print is right in this and the next two rows, so the doubt comes from the confidence
    // alone, on a word the call is made of.
    row("unsure of the distance", "THENCE N 45°30' E 100.50 FEET", "100.50", Doubt::LowConfidence,
        0, {4});
    row("unsure of the direction", "THENCE N 45°30' E 100.50 FEET", "N", Doubt::LowConfidence, 0,
        {1});
    row("unsure of the unit", "THENCE N 45°30' E 100.50 FEET", "FEET", Doubt::LowConfidence, 0,
        {5});
    // A doubtful word outside the call, here PARELLEL at position 4, must not hold the scan back.
    // Streamed directly because its truth differs from the one the lambda captures.
    QTest::newRow("unsure of prose")
        << QStringLiteral("BEGINNING AT A POST PARELLEL TO THE ROAD; THENCE N 45°30' E 100.50 FEET")
        << QList<int>{4}
        << QStringLiteral("BEGINNING AT A POST PARELLEL TO THE ROAD; THENCE N 45°30' E 100.50 FEET")
        << QString() << Doubt::None << 0;
}

void TestScan::confusions() {
    QFETCH(QString, recognized);
    QFETCH(QList<int>, unsure);
    QFETCH(QString, truth);
    QFETCH(QString, doubtful);
    QFETCH(Doubt, doubt);
    QFETCH(int, repairs);
    const scan::ScanText scan = lineOfWords(recognized, unsure);
    const scan::ScanCalls calls = scan::readScanCalls(scan, QLocale::c());
    const reading::CallReading typed = reading::readDescription(truth, QLocale::c());
    QVERIFY(typed.refusals.isEmpty());
    QCOMPARE(calls.repairs.size(), repairs);
    if (doubtful.isEmpty()) {
        QVERIFY2(calls.taken(), qPrintable(calls.refusals.join(QLatin1Char('\n'))));
        QCOMPARE(rowTexts(calls.reading), rowTexts(typed));
        return;
    }
    QVERIFY(!calls.taken());
    // Each doubtful row spoils one place only, so a second mark would mean that a sound word was
    // doubted.
    QCOMPARE(calls.holding.size(), 1);
    QCOMPARE(calls.holding.front().read, doubtful);
    QCOMPARE(calls.holding.front().doubt, doubt);
    QVERIFY2(
        calls.refusals.front().contains(QStringLiteral("page 1, line 1: \"%1\"").arg(doubtful)),
        qPrintable(calls.refusals.front()));
    QVERIFY(scan::markedText(calls.readable).contains(QStringLiteral("[[%1]]").arg(doubtful)));

    // Confirmed as the print has it, the calls are the text's; mended, the mended ones.
    const scan::ScanMark& mark = calls.holding.front();
    // The mark's position is used on the printed line too, which works because the two lines agree
    // word for word before the doubt. For "100. 50" the position 4 of its first half gives
    // "100.50" in the truth, and that one word replaces both halves.
    const QString printed = truth.split(QLatin1Char(' ')).value(mark.word);
    // In the LowConfidence rows the word given is the one already read, so confirming it unchanged
    // must be enough to lift the doubt.
    const scan::ScanCalls confirmed =
        scan::readScanCalls(scan, QLocale::c(), {{mark.word, printed}});
    QVERIFY2(confirmed.taken(), qPrintable(confirmed.refusals.join(QLatin1Char('\n'))));
    QCOMPARE(rowTexts(confirmed.reading), rowTexts(typed));
}

// Unlike a guiless main, this makes a GUI application object when the test links Qt Gui, which
// drawing text in a font requires.
QTEST_MAIN(TestScan)
#include "tst_scan.moc"
