#include "host/standin/service/Service.h"
#include "host/Wire.h"

#include "host/standin/model/DrawingFile.h"
#include "host/standin/model/FileTarget.h"
#include "host/standin/model/Model.h"
#include "host/standin/service/Dump.h"
#include "plandra_adaptor.h"
#include "plandra_control_adaptor.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QDBusServer>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dbus/dbus.h>
#include <malloc.h>
#include <new>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <type_traits>
#include <unistd.h>

namespace standin {
namespace {

// The operation names of plandra.Application, as the generated adaptor has them.
QStringList applicationOperations() {
    QStringList names;
    const QMetaObject& meta = ApplicationAdaptor::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Slot)
            names << QString::fromLatin1(meta.method(i).name());
    return names;
}

// The private folder for the peer-to-peer socket: the user's runtime folder,
// the one place where clients connect to a socket.
QString socketBase() {
    return wire::runtimeFolder();
}

const QString socketFolderPrefix = QStringLiteral("plandra-standin-");

// Whether a program listens on the Unix socket at path.
bool isListening(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    if (name.size() >= qsizetype(sizeof(address.sun_path)))
        return true; // cannot be asked: kept
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    const int connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const bool refused = connected != 0 && (errno == ECONNREFUSED || errno == ENOENT);
    ::close(fd);
    return !refused;
}

// A host that was killed leaves its socket folder behind: the folders of
// this user's hosts whose sockets no one listens on any more are removed.
// A folder without a socket yet belongs to a host that is starting.
void removeLeftFolders(const QString& base) {
    const QFileInfoList folders =
        QDir(base).entryInfoList({socketFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& folder : folders) {
        if (folder.isSymLink() || folder.ownerId() != ::getuid())
            continue;
        const QFileInfoList sockets =
            QDir(folder.filePath()).entryInfoList({QStringLiteral("dbus-*")}, QDir::System);
        if (sockets.isEmpty())
            continue;
        if (std::none_of(sockets.begin(), sockets.end(),
                         [](const QFileInfo& socket) { return isListening(socket.filePath()); }))
            QDir(folder.filePath()).removeRecursively();
    }
}

// Longest text a record answers with: its UTF-8 (one byte a character for
// nearly all of a record) well inside what the bus carries in one message.
constexpr qsizetype maxReplyBytes = 48 << 20;
// The least SVG a labelled shape takes: its line and its label as text.
constexpr qsizetype svgBytesPerLabel = 500;

} // namespace

Service::Service(model::Application& app, Frontend& frontend, QObject* parent)
    : QObject(parent), app_(app), frontend_(frontend), log_(applicationOperations()) {
    new ApplicationAdaptor(this);
    new RecordAdaptor(this);
    // Bus clients are watched by name; peers, which have no name on the bus,
    // by their connection while one holds screen updating off.
    busClients_ = new QDBusServiceWatcher(this);
    busClients_->setConnection(QDBusConnection::sessionBus());
    busClients_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
    connect(busClients_, &QDBusServiceWatcher::serviceUnregistered, this, &Service::clientGone);
    peerCheck_ = new QTimer(this);
    peerCheck_->setInterval(200);
    connect(peerCheck_, &QTimer::timeout, this, &Service::checkPeers);
}

void Service::offerControl() {
    new ControlAdaptor(this);
}

Service::~Service() {
    for (const QDBusConnection& peer : peers_)
        QDBusConnection::disconnectFromPeer(peer.name());
}

QString Service::listen() {
    removeLeftFolders(socketBase());
    socketFolder_ = std::make_unique<QTemporaryDir>(socketBase() + u'/' + socketFolderPrefix +
                                                    QStringLiteral("XXXXXX"));
    if (!socketFolder_->isValid())
        return QStringLiteral("cannot make a folder for the peer socket: ") +
               socketFolder_->errorString();
    // The server keeps libdbus's default authentication: only the same user.
    // One made before stays: the connections it made go on.
    server_ = new QDBusServer(QStringLiteral("unix:dir=") + socketFolder_->path(), this);
    if (!server_->isConnected())
        return QStringLiteral("cannot listen for peer connections: ") +
               server_->lastError().message();
    connect(server_, &QDBusServer::newConnection, this, &Service::acceptPeer);
    return QString();
}

Service::Claim Service::start(QString* why) {
    if (const QString failed = listen(); !failed.isEmpty()) {
        *why = failed;
        return Claim::Failed;
    }

    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *why =
            QStringLiteral("cannot connect to the D-Bus session bus: ") + bus.lastError().message();
        return Claim::Failed;
    }
    if (!bus.registerObject(wire::hostPath, this, QDBusConnection::ExportAdaptors)) {
        *why = QStringLiteral("cannot offer %1 on the session bus").arg(wire::hostPath);
        return Claim::Failed;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(wire::hostService,
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        *why =
            QStringLiteral("cannot claim %1: %2").arg(wire::hostService, reply.error().message());
        return Claim::Failed;
    }
    if (reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        *why = QStringLiteral("another instance already owns %1").arg(wire::hostService);
        return Claim::Taken;
    }
    return Claim::Owned;
}

void Service::stop() {
    // The folder goes first, with the socket in it: the server removes its
    // socket too as it closes, on a thread of its own.
    socketFolder_.reset();
    delete server_;
    server_ = nullptr;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.unregisterObject(wire::hostPath);
        bus.unregisterService(wire::hostService);
    }
}

QString Service::peerAddress() {
    if (!server_)
        return QString();
    // Its folder removed (with the runtime folder, or by a clean-up), the
    // socket takes no connection: one is made again where clients look.
    if (QDir(socketFolder_->path()).entryList({QStringLiteral("dbus-*")}, QDir::System).isEmpty() &&
        !listen().isEmpty())
        return QString();
    return server_->address();
}

void Service::acceptPeer(const QDBusConnection& connection) {
    // Connections whose peer has gone are let go here, as new ones arrive,
    // and what was kept for them with them: a new connection may get the
    // name of one that has gone.
    peers_.erase(std::remove_if(peers_.begin(), peers_.end(),
                                [this](const QDBusConnection& peer) {
                                    // One with a scope open still has calls to
                                    // carry out in it: kept until its end closes
                                    // it (peerDisconnected).
                                    if (!ended_.contains(peer.name()) ||
                                        scopes_.contains(peer.name()))
                                        return false;
                                    ended_.remove(peer.name());
                                    refusing_.remove(peer.name());
                                    QDBusConnection::disconnectFromPeer(peer.name());
                                    return true;
                                }),
                 peers_.end());
    refusing_.remove(connection.name());
    closeScopes(connection.name());
    if (screenOff_.contains(connection.name()))
        clientGone(connection.name());
    QDBusConnection peer(connection);
    peer.registerObject(wire::hostPath, this, QDBusConnection::ExportAdaptors);
    // The end of the connection comes after the calls it carried, in order:
    // the peer's scopes are closed there, once those calls have acted in them.
    peer.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                 QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                 SLOT(peerDisconnected()));
    peers_.push_back(peer);
}

void Service::refuse(const QString& name, const QString& text) {
    ++refusals_;
    if (calledFromDBus())
        sendErrorReply(name, text);
    else
        throw model::Error(name, text);
}

QString Service::callingPeer() const {
    if (batchPeer_)
        return *batchPeer_;
    return calledFromDBus() && connection().name() != QDBusConnection::sessionBus().name()
               ? connection().name()
               : QString();
}

// Looked at every so many calls: often enough that a client sending calls as
// fast as it can is stopped near the limit, seldom enough to cost nothing.
constexpr quint32 unreadCheckEvery = 256;

bool Service::dropIfNotReading() {
    if (!calledFromDBus() || ++peerCalls_ % unreadCheckEvery != 0)
        return false;
    auto* link = static_cast<DBusConnection*>(connection().internalPointer());
    if (!link || static_cast<qint64>(::dbus_connection_get_outgoing_size(link)) <= unreadLimit_)
        return false;
    qWarning("a client leaves its replies unread past %lld bytes: disconnected",
             static_cast<long long>(unreadLimit_));
    // The socket is shut rather than the connection closed: libdbus must only
    // be worked from the bus thread, which then finds the end as any peer's
    // (peerDisconnected): its scopes close with what they did, and the
    // replies go with the connection.
    int socket = -1;
    if (::dbus_connection_get_socket(link, &socket))
        ::shutdown(socket, SHUT_RDWR);
    return true;
}

void Service::refuseBatch(const QString& name, const QString& text) {
    const QString peer = callingPeer();
    if (!peer.isEmpty()) {
        refusing_.insert(peer);
        closeScopes(peer);
    }
    refuse(name, text);
}

// Runs one counted operation; a refusal becomes the call's error reply.
// The operation's name is a literal, and its place in the log is found once
// for each operation (each call here is its own instance of this template).
template <typename F> auto Service::call(const QString& operation, F&& body) {
    using Result = std::invoke_result_t<F>;
    static const int counted = log_.idOf(operation);
    // A peer whose call was refused sees every later call refused until it
    // resumes, so that nothing it sent ahead acts after the refusal.
    const QString peer = callingPeer();
    if (!peer.isEmpty() && !batchPeer_ && dropIfNotReading()) {
        if constexpr (!std::is_void_v<Result>)
            return Result{};
        else
            return;
    }
    if (!peer.isEmpty() && refusing_.contains(peer)) {
        refuse(
            model::errors::Aborted,
            QStringLiteral("an earlier call was refused; %1 was not carried out").arg(operation));
        if constexpr (!std::is_void_v<Result>)
            return Result{};
        else
            return;
    }
    // What the operation changes is a step of its own unless its caller's
    // scope is open; after it (or after its batch), the program's own changes
    // are its own again.
    struct Finish {
        model::Application& app;
        bool inBatch;
        ~Finish() {
            app.closeLooseStep();
            if (!inBatch)
                app.setStepOwner(QString());
        }
    };
    try {
        log_.enter(counted);
        app_.setStepOwner(peer.isEmpty() ? caller() : peer);
        app_.nameNextStep(operation);
        Finish finish{app_, batchPeer_.has_value()};
        return body();
    } catch (const model::Error& error) {
        refuse(error.name(), error.text());
    } catch (const std::bad_alloc&) {
        refuse(model::errors::NoMemory, model::noMemoryText);
    } catch (const std::exception& error) {
        refuse(model::errors::Internal, QString::fromLocal8Bit(error.what()));
    }
    // A peer given up this way has its undo scopes closed with what they did.
    if (!peer.isEmpty()) {
        refusing_.insert(peer);
        closeScopes(peer);
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

template <typename F> auto Service::control(F&& body) {
    using Result = std::invoke_result_t<F>;
    try {
        return body();
    } catch (const model::Error& error) {
        refuse(error.name(), error.text());
    } catch (const std::bad_alloc&) {
        refuse(model::errors::NoMemory, model::noMemoryText);
    } catch (const std::exception& error) {
        refuse(model::errors::Internal, QString::fromLocal8Bit(error.what()));
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}

void Service::Resume() {
    if (calledFromDBus())
        refusing_.remove(connection().name());
}

QString Service::PeerAddress() {
    return call(QStringLiteral("PeerAddress"), [&] { return peerAddress(); });
}

int Service::ActiveWindow() {
    return call(QStringLiteral("ActiveWindow"), [&] {
        const model::Window* window = app_.ActiveWindow();
        return window ? window->handle() : 0;
    });
}

int Service::WindowsCount() {
    return call(QStringLiteral("WindowsCount"), [&] { return app_.WindowsCount(); });
}

short Service::MainWindowHandle() {
    return call(QStringLiteral("MainWindowHandle"),
                [&] { return static_cast<short>(app_.mainWindowHandle()); });
}

QString Service::caller() const {
    if (!calledFromDBus())
        return QString();
    if (connection().name() != QDBusConnection::sessionBus().name())
        return connection().name();
    return message().service();
}

// Screen updating is off while any client that turned it off has not turned
// it on again: one client's drawing does not switch it on under another's.
// When the last such client goes away without doing so, it comes back on, so
// that a client that ended mid-drawing does not leave it off.
void Service::SetScreenUpdating(bool on) {
    call(QStringLiteral("SetScreenUpdating"), [&] {
        const QString who = caller();
        if (who.isEmpty()) {
            // The program itself: every hold ends.
            if (on) {
                for (const QString& client : std::as_const(screenOff_))
                    busClients_->removeWatchedService(client);
                screenOff_.clear();
            }
            app_.SetScreenUpdating(on);
            return;
        }
        if (on) {
            if (screenOff_.remove(who) && who.startsWith(u':'))
                busClients_->removeWatchedService(who);
        } else if (!screenOff_.contains(who)) {
            screenOff_.insert(who);
            if (who.startsWith(u':'))
                busClients_->addWatchedService(who);
            else
                peerCheck_->start();
        }
        app_.SetScreenUpdating(screenOff_.isEmpty());
    });
}

void Service::OpenUndoScope(const QString& name) {
    call(QStringLiteral("OpenUndoScope"), [&] {
        const QString who = caller();
        app_.beginStep(name.left(200));
        ++scopes_[who];
        // A client that goes away inside it has it closed.
        if (who.startsWith(u':'))
            busClients_->addWatchedService(who);
        else if (!who.isEmpty())
            peerCheck_->start();
    });
}

void Service::CloseUndoScope(bool commit) {
    call(QStringLiteral("CloseUndoScope"), [&] {
        const auto open = scopes_.find(caller());
        if (open == scopes_.end())
            return; // closed already, when the client was given up
        const bool outermost = *open == 1;
        if (--*open == 0)
            scopes_.erase(open);
        const bool kept = !commit && outermost && app_.stepCrossed();
        app_.endStep(commit);
        if (kept)
            model::refuse(model::errors::ScopeKept,
                          QStringLiteral("Another client has since changed what this undo scope "
                                         "changed: it is kept, as one committed, and not taken "
                                         "back."));
    });
}

void Service::closeScopes(const QString& who) {
    int open = scopes_.take(who);
    if (open == 0)
        return;
    const QString& before = caller();
    app_.setStepOwner(who);
    for (; open > 0; --open)
        app_.endStep(true);
    app_.setStepOwner(before);
}

void Service::peerDisconnected() {
    if (!calledFromDBus())
        return;
    const QString who = connection().name();
    ended_.insert(who);
    closeScopes(who);
    // Let go of at once, with what it still held (replies it never read), and
    // that memory given back: not only when the next client connects.
    QMetaObject::invokeMethod(
        this,
        [this, who] {
            const auto gone = [&](const QDBusConnection& peer) { return peer.name() == who; };
            if (!ended_.contains(who) || scopes_.contains(who))
                return; // let go of already, or kept for its scopes
            peers_.erase(std::remove_if(peers_.begin(), peers_.end(), gone), peers_.end());
            ended_.remove(who);
            refusing_.remove(who);
            if (!screenOff_.contains(who))
                QDBusConnection::disconnectFromPeer(who);
            ::malloc_trim(0);
        },
        Qt::QueuedConnection);
}

void Service::clientGone(const QString& who) {
    // A peer's scopes close as its connection ends (peerDisconnected), after
    // the calls it sent before it went, which act in them; a bus client's as
    // it leaves the bus, which is after its calls too.
    if (who.startsWith(u':'))
        closeScopes(who);
    busClients_->removeWatchedService(who);
    if (screenOff_.remove(who) && screenOff_.isEmpty())
        app_.SetScreenUpdating(true);
}

void Service::checkPeers() {
    QStringList gone;
    bool watching = false;
    QStringList holders = QStringList(screenOff_.begin(), screenOff_.end());
    holders << scopes_.keys();
    for (const QString& who : std::as_const(holders)) {
        if (who.startsWith(u':') || who.isEmpty() || gone.contains(who))
            continue;
        if (QDBusConnection(who).isConnected())
            watching = true;
        else
            gone << who;
    }
    if (!watching)
        peerCheck_->stop();
    for (const QString& who : gone)
        clientGone(who);
}

int Service::WindowType(int window) {
    return call(QStringLiteral("WindowType"), [&] { return app_.windowOf(window).type(); });
}

int Service::PageOfWindow(int window) {
    return call(QStringLiteral("PageOfWindow"),
                [&] { return app_.PageOfWindow(app_.windowOf(window)).handle(); });
}

void Service::DeselectAll(int window) {
    call(QStringLiteral("DeselectAll"), [&] { app_.DeselectAll(app_.windowOf(window)); });
}

void Service::Select(int window, int shape, int flags) {
    call(QStringLiteral("Select"),
         [&] { app_.Select(app_.windowOf(window), app_.shapeOf(shape), flags); });
}

void Service::Group(int window) {
    call(QStringLiteral("Group"), [&] { app_.Group(app_.windowOf(window)); });
}

int Service::SelectionCount(int window) {
    return call(QStringLiteral("SelectionCount"),
                [&] { return app_.SelectionCount(app_.windowOf(window)); });
}

int Service::SelectionItem(int window, int index) {
    return call(QStringLiteral("SelectionItem"),
                [&] { return app_.SelectionItem(app_.windowOf(window), index).handle(); });
}

int Service::DocumentsItem(const QString& name) {
    return call(QStringLiteral("DocumentsItem"), [&] { return app_.DocumentsItem(name).handle(); });
}

int Service::OpenEx(const QString& fileName, int flags) {
    return call(QStringLiteral("OpenEx"), [&] { return app_.OpenEx(fileName, flags).handle(); });
}

int Service::MastersItem(int document, const QString& name) {
    return call(QStringLiteral("MastersItem"),
                [&] { return app_.MastersItem(app_.documentOf(document), name).handle(); });
}

QString Service::MasterName(int master) {
    return call(QStringLiteral("MasterName"), [&] { return app_.masterOf(master).name(); });
}

int Service::Drop(int page, int master, double x, double y) {
    return call(QStringLiteral("Drop"),
                [&] { return app_.Drop(app_.pageOf(page), app_.masterOf(master), x, y).handle(); });
}

int Service::DrawRectangle(int page, double x1, double y1, double x2, double y2) {
    return call(QStringLiteral("DrawRectangle"),
                [&] { return app_.DrawRectangle(app_.pageOf(page), x1, y1, x2, y2).handle(); });
}

int Service::ShapesItem(int page, const QString& name) {
    return call(QStringLiteral("ShapesItem"),
                [&] { return app_.ShapesItem(app_.pageOf(page), name).handle(); });
}

QString Service::ShapeName(int shape) {
    return call(QStringLiteral("ShapeName"), [&] { return app_.shapeOf(shape).name(); });
}

int Service::MasterOfShape(int shape) {
    return call(QStringLiteral("MasterOfShape"), [&] {
        const model::Master* master = app_.shapeOf(shape).master();
        return master ? master->handle() : 0;
    });
}

void Service::AssignStyle1(int shape, const QString& style) {
    call(QStringLiteral("AssignStyle1"), [&] { app_.AssignStyle1(app_.shapeOf(shape), style); });
}

void Service::AssignStyle2(int shape, const QString& style) {
    call(QStringLiteral("AssignStyle2"), [&] { app_.AssignStyle2(app_.shapeOf(shape), style); });
}

void Service::SetText(int shape, const QString& text) {
    call(QStringLiteral("SetText"), [&] { app_.SetText(app_.shapeOf(shape), text); });
}

short Service::InsertSectionRow(int shape, short section, short row, short rowType) {
    return call(QStringLiteral("InsertSectionRow"), [&] {
        return static_cast<short>(
            app_.InsertSectionRow(app_.shapeOf(shape), section, row, rowType));
    });
}

void Service::DeleteSectionRow(int shape, short section, short row) {
    call(QStringLiteral("DeleteSectionRow"),
         [&] { app_.DeleteSectionRow(app_.shapeOf(shape), section, row); });
}

bool Service::HasCell(int shape, const QString& cell) {
    return call(QStringLiteral("HasCell"), [&] { return app_.HasCell(app_.shapeOf(shape), cell); });
}

void Service::SetFormula(int shape, const QString& cell, const QString& formula) {
    call(QStringLiteral("SetFormula"),
         [&] { app_.SetFormula(app_.shapeOf(shape), cell, formula); });
}

double Service::GetValue(int shape, const QString& cell) {
    return call(QStringLiteral("GetValue"),
                [&] { return app_.GetValue(app_.shapeOf(shape), cell); });
}

void Service::SetValue(int shape, const QString& cell, double value) {
    call(QStringLiteral("SetValue"), [&] { app_.SetValue(app_.shapeOf(shape), cell, value); });
}

void Service::SetFormulaAt(int shape, short section, short row, short column,
                           const QString& formula) {
    call(QStringLiteral("SetFormulaAt"),
         [&] { app_.SetFormulaAt(app_.shapeOf(shape), section, row, column, formula); });
}

double Service::GetValueAt(int shape, short section, short row, short column) {
    return call(QStringLiteral("GetValueAt"),
                [&] { return app_.GetValueAt(app_.shapeOf(shape), section, row, column); });
}

void Service::SetValueAt(int shape, short section, short row, short column, double value) {
    call(QStringLiteral("SetValueAt"),
         [&] { app_.SetValueAt(app_.shapeOf(shape), section, row, column, value); });
}

// The record of a big page is long to write and to send: what it holds is
// read from the model now, and its text written and sent on a thread of the
// pool, so that the calls of other clients are answered meanwhile.
template <typename Write> QString Service::answerLater(Write write) {
    if (!calledFromDBus())
        return write();
    setDelayedReply(true);
    const QDBusMessage question = message();
    const QDBusConnection link = connection();
    QThreadPool::globalInstance()->start([question, link, write = std::move(write)]() mutable {
        // Memory that runs out here ends this record, not the host.
        try {
            const QString text = write();
            // A message longer than the bus carries would cost the host its
            // connection to the bus, and with it its name.
            const qsizetype bytes = text.toUtf8().size();
            if (bytes > maxReplyBytes)
                link.send(question.createErrorReply(
                    model::errors::TooLarge,
                    QStringLiteral("The answer would be %1 bytes long, more than %2, which is as "
                                   "much as one message carries here.")
                        .arg(bytes)
                        .arg(maxReplyBytes)));
            else
                link.send(question.createReply(text));
        } catch (const std::bad_alloc&) {
            link.send(question.createErrorReply(model::errors::NoMemory, model::noMemoryText));
        }
    });
    return QString();
}

QString Service::Dump() {
    return control([&] {
        return answerLater([record = takeDump(app_, log_)] {
            return QString::fromUtf8(
                QJsonDocument(dumpJson(*record)).toJson(QJsonDocument::Compact));
        });
    });
}

QString Service::ExportSvg() {
    return control([&] {
        // A label is drawn as the outlines of its letters, some 12 KB of SVG:
        // a page with too many of them is refused before it is recorded, which
        // would hold up every client for a second per 4,000 labels.
        if (const model::Page* page = app_.shownPage()) {
            qsizetype labels = 0;
            for (const model::Shape* shape : page->allShapes())
                labels += shape->textKind() != model::TextKind::None;
            if (labels * svgBytesPerLabel > maxReplyBytes)
                model::refuse(model::errors::TooLarge,
                              QStringLiteral("The page has %1 labelled shapes; its SVG would be "
                                             "more than %2 bytes, as much as one message "
                                             "carries here.")
                                  .arg(labels)
                                  .arg(maxReplyBytes));
        }
        return answerLater(frontend_.pageSvgWriter());
    });
}

// A full page's drawing file is hundreds of megabytes, more than one message
// carries: the caller passes a file it opened, and the text goes straight
// into it, written on a thread of the pool like the records above.
void Service::WriteDrawingFile(const QDBusUnixFileDescriptor& file) {
    control([&] {
        model::Page* page = app_.shownPage();
        if (!page)
            model::refuse(model::errors::NoDrawing, QStringLiteral("There is no drawing to save."));
        if (!file.isValid())
            model::refuse(model::errors::BadArgument,
                          QStringLiteral("The drawing file needs a file to be written into."));
        if (const QString why = model::unwritableDescriptor(file.fileDescriptor()); !why.isEmpty())
            model::refuse(model::errors::BadArgument,
                          QStringLiteral("The drawing file cannot be written: %1.").arg(why));
        std::function<QByteArray()> write = model::DrawingFile::writer(app_, *page->document());
        const auto writeInto = [file, write = std::move(write)]() -> QString {
            try {
                return model::writeWholeInto(file.fileDescriptor(), write());
            } catch (const std::bad_alloc&) {
                return model::noMemoryText;
            }
        };
        if (!calledFromDBus()) {
            if (const QString failure = writeInto(); !failure.isEmpty())
                model::refuse(model::errors::NotWritten, failure);
            return;
        }
        setDelayedReply(true);
        fileWriters_.start(
            [question = message(), link = connection(), writeInto = std::move(writeInto)] {
                const QString failure = writeInto();
                link.send(failure.isEmpty()
                              ? question.createReply()
                              : question.createErrorReply(model::errors::NotWritten, failure));
            });
    });
}

void Service::FailCall(const QString& operation, int nth) {
    control([&] { log_.mark(operation, nth, CallLog::Fault::Refuse); });
}

void Service::StrikeAt(const QString& operation, int nth, const QString& how) {
    control([&] {
        if (how == QLatin1String("kill"))
            log_.mark(operation, nth, CallLog::Fault::Kill);
        else if (how == QLatin1String("freeze"))
            log_.mark(operation, nth, CallLog::Fault::Freeze);
        else if (how == QLatin1String("late"))
            log_.mark(operation, nth, CallLog::Fault::Late);
        else if (how == QLatin1String("pause"))
            log_.mark(operation, nth, CallLog::Fault::Pause);
        else
            model::refuse(model::errors::BadArgument,
                          QStringLiteral("A strike is \"kill\", \"freeze\", \"late\" or "
                                         "\"pause\", not \"%1\".")
                              .arg(how.left(80)));
    });
}

void Service::CloseMainWindow() {
    control([&] { frontend_.CloseMainWindow(); });
}

} // namespace standin
