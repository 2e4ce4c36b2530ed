#pragma once

#include "host/standin/service/CallLog.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QDBusServer;
class QDBusServiceWatcher;
class QTimer;
class QTemporaryDir;

namespace model {
class Application;
}

namespace standin {

// What the service needs of the program's window.
class Frontend {
public:
    virtual ~Frontend() = default;
    // The shown page as SVG text; throws model::Error without a drawing.
    virtual QString PageSvg() = 0;
    // The same in two steps: the page is read now, and the function given
    // back writes the text on any thread.
    virtual std::function<QString()> PageSvgWriter() {
        return [svg = PageSvg()] { return svg; };
    }
    // Closes the main window once the current call has been answered.
    virtual void CloseMainWindow() = 0;
};

// The host's automation interface: the object behind the adaptors generated
// from the interface descriptions, offered at /application on the session bus
// under "plandra.application" and on every private peer-to-peer connection:
// plandra.Application and plandra.Record always, plandra.Control when asked for.
// Its methods are the interface's operations; a refusal of the model goes back
// to the caller as a D-Bus error with the model's error name and text.
class Service : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    Service(model::Application& app, Frontend& frontend, QObject* parent = nullptr);
    ~Service() override;

    // Offers plandra.Control too: fault injection and closing the window, for
    // tests and benchmarks. Before Start.
    void OfferControl();

    enum class Claim { Owned, Taken, Failed };
    // Opens the peer-to-peer server, puts the object on the session bus and
    // claims the well-known name without queueing for it. why says what failed.
    Claim Start(QString* why);
    // Lets go of the well-known name and of the peer socket and its folder,
    // so that another host may start while this one ends.
    void Stop();

    const CallLog& log() const { return log_; }
    QString peerAddress() const;

    // plandra.Application
    QString PeerAddress();
    void Resume();
    // Carries out a batch of the operations below (see Batch.cpp).
    QVariantList Run(const QByteArray& batch, qlonglong deadline, bool& whole);
    int ActiveWindow();
    int WindowsCount();
    short MainWindowHandle();
    void SetScreenUpdating(bool on);
    int WindowType(int window);
    int PageOfWindow(int window);
    void DeselectAll(int window);
    void Select(int window, int shape, int flags);
    void Group(int window);
    int SelectionCount(int window);
    int SelectionItem(int window, int index);
    int DocumentsItem(const QString& name);
    int OpenEx(const QString& fileName, int flags);
    int MastersItem(int document, const QString& name);
    QString MasterName(int master);
    int Drop(int page, int master, double x, double y);
    int DrawRectangle(int page, double x1, double y1, double x2, double y2);
    int ShapesItem(int page, const QString& name);
    QString ShapeName(int shape);
    int MasterOfShape(int shape);
    void AssignStyle1(int shape, const QString& style);
    void AssignStyle2(int shape, const QString& style);
    short InsertSectionRow(int shape, short section, short row, short rowType);
    void DeleteSectionRow(int shape, short section, short row);
    bool HasCell(int shape, const QString& cell);
    void SetFormula(int shape, const QString& cell, const QString& formula);
    double GetValue(int shape, const QString& cell);
    void SetValue(int shape, const QString& cell, double value);
    void SetFormulaAt(int shape, short section, short row, short column, const QString& formula);
    double GetValueAt(int shape, short section, short row, short column);
    void SetValueAt(int shape, short section, short row, short column, double value);

    // plandra.Record and plandra.Control; these calls are not counted.
    QString Dump();
    QString ExportSvg();
    void WriteDrawingFile(const QDBusUnixFileDescriptor& file);
    void FailCall(const QString& operation, int nth);
    void StrikeAt(const QString& operation, int nth, const QString& how);
    void CloseMainWindow();

private:
    template <typename F> auto call(const QString& operation, F&& body);
    template <typename F> auto control(F&& body);
    void refuse(const QString& name, const QString& text);
    template <typename Write> QString answerLater(Write write);
    void acceptPeer(const QDBusConnection& connection);
    // The connection (peer) or bus name (bus client) a call came from.
    QString caller() const;
    // A client that turned screen updating off and has gone turns it on again.
    void clientGone(const QString& who);
    void checkPeers();

    model::Application& app_;
    Frontend& frontend_;
    CallLog log_;
    quint64 refusals_ = 0;   // refusals sent so far, so that a batch stops at one
    QSet<QString> refusing_; // peer connections whose last refusal was not resumed from
    std::unique_ptr<QTemporaryDir> socketFolder_;
    QDBusServer* server_ = nullptr;
    std::vector<QDBusConnection> peers_;
    QSet<QString> screenOff_; // callers whose SetScreenUpdating(false) still holds
    QDBusServiceWatcher* busClients_ = nullptr;
    QTimer* peerCheck_ = nullptr;
};

} // namespace standin
