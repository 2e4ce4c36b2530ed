// Saves two call lists into one file in turn, without end, telling each save
// on its output: the program a test kills in the middle of saving.
//   callwriter FILE LINES
#include "reading/CallList.h"
#include "table/CallListFile.h"

#include <QCoreApplication>
#include <cstdio>

using namespace table;

namespace {

QString list(int lines, const char* westEast) {
    QVector<reading::ListLine> calls;
    for (int i = 0; i < lines; ++i) {
        traverse::CallRow row;
        row.cells = {QStringLiteral("N"),  QString::number(i % 90),       QStringLiteral("30"),
                     QStringLiteral("15"), QString::fromLatin1(westEast), QString::number(i + 1)};
        calls.push_back({row, true});
    }
    return reading::callListText(calls, QLocale::c());
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int lines = QString::fromLatin1(argv[2]).toInt();
    const QString texts[] = {list(lines, "E"), list(lines, "W")};
    for (long n = 0;; ++n) {
        std::printf("saving %ld\n", n);
        std::fflush(stdout);
        if (CallListFile::writeWhole(path, texts[n % 2]))
            return 1;
    }
}
