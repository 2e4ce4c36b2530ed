// A call list saved while the program that saves it is killed: the file holds
// the old list or the new one, whole, never a part of either.
#include "reading/CallList.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

class CallFileTest : public QObject {
    Q_OBJECT

private slots:
    void killedWhileSaving_data();
    void killedWhileSaving();
};

void CallFileTest::killedWhileSaving_data() {
    QTest::addColumn<int>("saves"); // saves begun before the kill
    for (int saves : {1, 2, 3, 5, 8, 13})
        QTest::newRow(qPrintable(QString::number(saves))) << saves;
}

void CallFileTest::killedWhileSaving() {
    QFETCH(int, saves);
    constexpr int lines = 20000;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("parcel.calls"));
    const QByteArray old = "# Lotwright call list\nS 1 W 1\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }

    QProcess writer;
    writer.start(QStringLiteral(CALLWRITER_PATH), {path, QString::number(lines)});
    QVERIFY(writer.waitForStarted());
    QByteArray said;
    // Killed as soon as it tells that the save has begun: in the middle of it.
    while (said.count('\n') < saves) {
        QVERIFY(writer.waitForReadyRead(60000));
        said += writer.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
    QVERIFY(writer.waitForFinished());
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const reading::CallReading reading = reading::readCallList(text, QLocale::c());
    QVERIFY(!reading.problem);
    // The old list of one line, or a new one with every line.
    const int count = static_cast<int>(reading.rows.size());
    std::printf("killed after %d saves begun: %d lines\n", saves, count);
    if (count == 1) {
        QCOMPARE(text.toUtf8(), old);
        return;
    }
    QCOMPARE(count, lines);
    const QString westEast = reading.rows.first().cells[4];
    for (const traverse::CallRow& row : reading.rows)
        QCOMPARE(row.cells[4], westEast);
    QCOMPARE(reading.rows.last().cells[5], QString::number(lines));
}

QTEST_GUILESS_MAIN(CallFileTest)
#include "tst_callfile.moc"
