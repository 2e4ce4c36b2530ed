#pragma once

class QCommandLineParser;

// The report without a window: "--report FILE [--adjust compass|transit]
// [--pob N,E] [--csv]" prints the report of a call list, or its coordinates
// as CSV, to standard output. It needs no host, no display and no bus.
namespace app {

// Adds the report's options to the program's command line.
void addReportOptions(QCommandLineParser& parser);

// Whether the command line names the report or one of its options (before it
// is parsed): then it is read without a display.
bool asksForReport(int argc, char** argv);

// Prints what the parsed command line asks for: 0, or 1 with a message on
// standard error when the file or an option cannot be read. Without --report
// it prints nothing and gives -1.
int printReport(const QCommandLineParser& parser);

} // namespace app
