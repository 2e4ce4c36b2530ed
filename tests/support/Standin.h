#pragma once

#include <QDBusMessage>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QVariantList>

// A real plandra-standin for a test, started headless on the test's private
// session bus and stopped when the object goes away.
class Standin {
public:
    // Starts plandra-standin --headless --test-control with options and waits
    // up to startWithinMs until it owns "plandra.application" (fails the test's
    // expectations via started()): long enough for a machine that runs many
    // hosts at once, since a host that works owns it within a tenth of that.
    enum class Control { Offered, Absent };
    explicit Standin(const QStringList& options = {}, Control control = Control::Offered,
                     int startWithinMs = 15000);
    ~Standin();

    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    bool started() const { return started_; }
    bool running() const;
    qint64 pid() const;

    // One call of plandra.Control on the running host, through the bus daemon;
    // Dump and ExportSvg go to plandra.Record.
    static QDBusMessage control(const QString& method, const QVariantList& arguments = {});
    // The host's record of its active page and more (plandra.Record.Dump).
    QJsonObject dump() const;
    // The nth following call of operation is refused.
    void failCall(const QString& operation, int nth = 1);
    // When the host comes to the nth following call of operation, it ends
    // ("kill") or stops until resume() ("freeze").
    void strikeAt(const QString& operation, int nth, const QString& how);
    // Whether the process is stopped, as by SIGSTOP.
    bool stopped() const;
    // Closes the host's main window, which ends the host.
    void closeMainWindow();
    void kill();   // SIGKILL
    void pause();  // SIGSTOP
    void resume(); // SIGCONT
    // Waits up to ms for the process to end.
    bool waitForEnd(int ms);

    // The path of the plandra-standin executable under test.
    static QString program();

private:
    QProcess process_;
    bool started_ = false;
};
