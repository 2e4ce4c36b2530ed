// A client of the host that opens its undo scope, draws two rectangles, says
// so on its output and waits, its scope open: the program a test kills there.
//   scopeclient NAME
#include "host/Host.h"
#include "host/Wire.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const std::optional<host::HostApplication> host = host::GetRunningHost(wire::hostService);
    if (!host)
        return 1;
    const host::Page page = host->ActiveWindow().PageOfWindow();
    host->OpenUndoScope(QString::fromLocal8Bit(argv[1]));
    page.DrawRectangle(1, 1, 2, 2);
    page.DrawRectangle(3, 3, 4, 4);
    host->Sync();
    std::puts("drawn");
    std::fflush(stdout);
    return app.exec();
}
