// A real plandra-standin on the test's private session bus, with several
// clients: screen updating, refusals and undo scopes held per client.
#include "tst_standin_bus.h"

// The host learns of a departure differently in the two rows: the bus daemon announces that a
// client's name is gone, while a peer has no daemon between and its link just closes.
void TestStandinBus::screenUpdatingComesBackWhenItsClientGoes_data() {
    QTest::addColumn<bool>("peer"); // else a connection to the bus
    QTest::newRow("bus client") << false;
    QTest::newRow("peer-to-peer client") << true;
}

void TestStandinBus::screenUpdatingComesBackWhenItsClientGoes() {
    QFETCH(bool, peer);
    Standin standin;
    QVERIFY(standin.started());
    const QString name = QStringLiteral("gone-client");
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
    if (peer) {
        const QString address =
            Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
        // Qt returns the existing connection for a name already in use, so the bus connection must
        // give the name up before connectToPeer() can take it.
        QDBusConnection::disconnectFromBus(name);
        client = QDBusConnection::connectToPeer(address, name);
    }
    QVERIFY(client.isConnected());
    QDBusMessage off = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                      wire::applicationInterface,
                                                      QStringLiteral("SetScreenUpdating"));
    off.setArguments({false});
    off.setAutoStartService(false);
    QCOMPARE(client.call(off, QDBus::Block, 5000).type(), QDBusMessage::ReplyMessage);
    const auto updating = [&] {
        return standin.dump().value(QStringLiteral("screenUpdating")).toBool();
    };
    QVERIFY(!updating());
    // Another client that comes and goes changes nothing.
    QCOMPARE(Call(QStringLiteral("WindowsCount"), {}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    // The connection closes with its last handle.
    client = QDBusConnection(QString());
    // Clearing the variable above dropped one reference; Qt still holds another under the name.
    // The link closes when both are gone.
    if (peer)
        QDBusConnection::disconnectFromPeer(name);
    else
        QDBusConnection::disconnectFromBus(name);
    // The host notices the departure in its own time, so this polls; a plain check could run too
    // early.
    QTRY_VERIFY(updating());
}

// Two clients draw at once: the one that finishes first turns screen
// updating on, and it stays off until the other has finished too.
void TestStandinBus::screenUpdatingStaysOffWhileAnyClientHoldsIt() {
    Standin standin;
    QVERIFY(standin.started());
    // Both connections live in this process, yet the daemon gives each a unique name of its own,
    // so the host sees two clients.
    QDBusConnection first =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("first-client"));
    QDBusConnection second =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second-client"));
    const auto set = [](QDBusConnection& client, bool on) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface,
                                                              QStringLiteral("SetScreenUpdating"));
        message.setArguments({on});
        message.setAutoStartService(false);
        return client.call(message, QDBus::Block, 5000).type();
    };
    const auto updating = [&] {
        return standin.dump().value(QStringLiteral("screenUpdating")).toBool();
    };
    // The holds go from one to two, then back to one when the first client turns updating on, so
    // the flag must still be false. The last hold ends with set(second, true), and the flag must
    // be true as soon as that reply is in.
    QCOMPARE(set(first, false), QDBusMessage::ReplyMessage);
    QCOMPARE(set(second, false), QDBusMessage::ReplyMessage);
    QCOMPARE(set(first, true), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    // A client that never held it off does not turn it on under another.
    QCOMPARE(Call(QStringLiteral("SetScreenUpdating"), {true}).type(), QDBusMessage::ReplyMessage);
    QVERIFY(!updating());
    QCOMPARE(set(second, true), QDBusMessage::ReplyMessage);
    QVERIFY(updating());
    QDBusConnection::disconnectFromBus(QStringLiteral("first-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("second-client"));
}

// A peer whose call was refused and that leaves without resuming takes its
// refusal with it: the clients that connect after it are answered.
void TestStandinBus::goneClientsRefusalEndsWithIt() {
    Standin standin;
    QVERIFY(standin.started());
    const QString address = Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
    QVERIFY(!address.isEmpty());
    const auto call = [](QDBusConnection& peer, const QString& method, const QVariantList& args) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(args);
        return peer.call(message, QDBus::Block, 5000);
    };
    // Round 0 has no refused predecessor; rounds 1 to 3 each connect after a peer that left
    // without resuming, so three of the four first calls test the rule.
    for (int round = 0; round < 4; ++round) {
        const QString name = QStringLiteral("peer-%1").arg(round);
        {
            // The inner block destroys this handle before disconnectFromPeer() drops the named
            // reference, so the link is closed before the next round connects.
            QDBusConnection peer = QDBusConnection::connectToPeer(address, name);
            QVERIFY(peer.isConnected());
            // Has to come before the call that is refused: it shows that the refusal of the round
            // before does not carry over.
            const QDBusMessage answer = call(peer, QStringLiteral("WindowsCount"), {});
            QVERIFY2(
                answer.type() == QDBusMessage::ReplyMessage,
                qPrintable(QStringLiteral("round %1: %2").arg(round).arg(answer.errorMessage())));
            QCOMPARE(call(peer, QStringLiteral("WindowType"), {12345}).type(),
                     QDBusMessage::ErrorMessage);
        }
        QDBusConnection::disconnectFromPeer(name);
    }
}

void TestStandinBus::undoScopeOfAGoneClientIsClosed_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("a client killed inside its scope") << QStringLiteral("killed");
    QTest::newRow("a bus client that closes its connection") << QStringLiteral("bus");
    QTest::newRow("a peer given up for a refusal") << QStringLiteral("refused");
}

// A scope a client leaves open is closed for it with what it did: one step,
// and the next client's changes are steps of their own again.
void TestStandinBus::undoScopeOfAGoneClientIsClosed() {
    QFETCH(QString, how);
    Standin standin;
    QVERIFY(standin.started());
    const QString scope = QStringLiteral("Client's outline");
    // Renders the undo record as one string: no steps at index 0 is " at 0", one committed scope
    // is "Client's outline at 1".
    const auto undo = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        QStringList steps;
        for (const QJsonValue& step : record.value(QStringLiteral("steps")).toArray())
            steps << step.toString();
        return steps.join(u'/') + QStringLiteral(" at ") +
               QString::number(record.value(QStringLiteral("index")).toInt());
    };
    const int page = Call(QStringLiteral("PageOfWindow"),
                          {Call(QStringLiteral("ActiveWindow"), {}).arguments().value(0)})
                         .arguments()
                         .value(0)
                         .toInt();
    const auto call = [](QDBusConnection& client, const QString& method, const QVariantList& args) {
        QDBusMessage message = QDBusMessage::createMethodCall(wire::hostService, wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(args);
        message.setAutoStartService(false);
        return client.call(message, QDBus::Block, 5000).type();
    };
    QProcess killed;
    if (how == QLatin1String("killed")) {
        killed.start(QStringLiteral(SCOPECLIENT_PATH), {scope});
        // Waiting for the client's output keeps the kill from landing before its drawing is done.
        QVERIFY(killed.waitForReadyRead(10000));
        QCOMPARE(killed.readAllStandardOutput(), QByteArray("drawn\n"));
        QCOMPARE(undo(), QStringLiteral(" at 0")); // the step is still open
        // On Unix this is SIGKILL, which leaves the client no chance to close its scope.
        killed.kill();
        killed.waitForFinished();
    } else {
        const QString name = QStringLiteral("scope-client");
        QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        if (how == QLatin1String("refused")) {
            const QString address =
                Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
            QDBusConnection::disconnectFromBus(name);
            client = QDBusConnection::connectToPeer(address, name);
        }
        QVERIFY(client.isConnected());
        const QVariantList box{page, 1.0, 1.0, 2.0, 2.0};
        QCOMPARE(call(client, QStringLiteral("OpenUndoScope"), {scope}),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, QStringLiteral("DrawRectangle"), box), QDBusMessage::ReplyMessage);
        QCOMPARE(call(client, QStringLiteral("DrawRectangle"), box), QDBusMessage::ReplyMessage);
        QCOMPARE(undo(), QStringLiteral(" at 0"));
        // This side does not disconnect after the refusal, so the host has to close the scope on
        // account of the refusal alone.
        if (how == QLatin1String("refused")) {
            QCOMPARE(call(client, QStringLiteral("WindowType"), {12345}),
                     QDBusMessage::ErrorMessage);
        } else {
            client = QDBusConnection(QString());
            QDBusConnection::disconnectFromBus(name);
        }
    }
    // The text goes from " at 0" to "Client's outline at 1" once the host has closed the scope.
    // The two shapes still being there shows a commit, not an abandon.
    QTRY_COMPARE(undo(), scope + QStringLiteral(" at 1"));
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), 2);
    // Drawn over the test's own connection; if the old scope still swallowed it, the index would
    // stay at 1.
    QCOMPARE(Call(QStringLiteral("DrawRectangle"), {page, 0.0, 0.0, 1.0, 1.0}).type(),
             QDBusMessage::ReplyMessage);
    QCOMPARE(undo(), scope + QStringLiteral("/DrawRectangle at 2"));
}

// Each row is a script and the state expected after it. "DrawRectangle/A at 2" means two steps,
// the older one first, with both applied.
void TestStandinBus::undoScopesArePerClient_data() {
    // What the clients A, B and C do, in order: "A open NAME", "A rect" (a
    // rectangle), "B width" (sets the Width of A's last rectangle), "A commit",
    // "A abandon", "A gone" (it closes its connection).
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("shapes");
    QTest::addColumn<QString>("undo");    // the undo stack's steps, and its index
    QTest::addColumn<QString>("refused"); // what the last action was refused with, if anything
    QTest::newRow("abandoning takes back only its own client's")
        << QStringList{"A open A", "A rect", "B rect", "A rect", "A abandon"} << 1
        << "DrawRectangle at 1"
        << "";
    // B's step is recorded while A's scope is still open, so it comes first; the scope enters the
    // stack at its commit.
    QTest::newRow("another client's change is a step of its own")
        << QStringList{"A open A", "A rect", "B rect", "A rect", "A commit"} << 3
        << "DrawRectangle/A at 2"
        << "";
    // Scopes of different clients do not nest: B's commit yields Outline with three shapes
    // although A's scope is still open, and A's abandon removes just the fourth.
    QTest::newRow("an outline inside another client's scope")
        << QStringList{"A open A", "B open Outline", "B rect", "B rect",
                       "B rect",   "B commit",       "A rect", "A abandon"}
        << 3 << "Outline at 1"
        << "";
    // A closes first although B opened last; with one stack of scopes shared by the clients, the
    // first commit would have closed B's.
    QTest::newRow("scopes closed out of order")
        << QStringList{"A open A", "B open B", "A rect", "B rect", "A commit", "B commit"} << 2
        << "A/B at 2"
        << "";
    // A's departure commits its scope, so B's abandon removes B's rectangle and leaves A's.
    QTest::newRow("a gone client's scope is committed, not another's to abandon")
        << QStringList{"A open A", "A rect", "B open B", "B rect", "A gone", "B abandon"} << 1
        << "A at 1"
        << "";
    QTest::newRow("three clients, one abandoning")
        << QStringList{"A open A", "A rect",   "B open B", "B rect",
                       "C rect",   "B commit", "A abandon"}
        << 2 << "DrawRectangle/B at 2"
        << "";
    // Four rectangles less A's one make three; the step B comes from that client's departure, the
    // step C from a commit.
    QTest::newRow("three clients, one gone, one abandoning")
        << QStringList{"A open A", "B open B", "C open C", "A rect",   "B rect",
                       "C rect",   "C rect",   "B gone",   "C commit", "A abandon"}
        << 3 << "B/C at 2"
        << "";
    // Undoing A's rectangle would take away the shape B has since changed, so the abandon is
    // refused and the scope kept as a step. It stands before SetFormula, though it closed later,
    // so undo meets the dependent change first.
    QTest::newRow("an abandon after another client changed its shape is kept")
        << QStringList{"A open A", "A rect", "B width", "A abandon"} << 1 << "A/SetFormula at 2"
        << "plandra.Error.ScopeKept";
    // "A commit" closes the inner scope alone. Its rectangle still belongs to the outer one, so
    // the abandon removes both of A's and leaves B's.
    QTest::newRow("nested scopes of one client")
        << QStringList{"A open A", "A open inner", "A rect",   "B rect",
                       "A commit", "A rect",       "A abandon"}
        << 1 << "DrawRectangle at 1"
        << "";
}

// Each client's undo scope holds its own calls only: other clients' calls
// meanwhile are steps of their own, an abandon takes back only what its
// client did, and a gone client's scope is closed for it with commit.
void TestStandinBus::undoScopesArePerClient() {
    QFETCH(QStringList, actions);
    QFETCH(int, shapes);
    QFETCH(QString, undo);
    QFETCH(QString, refused);
    Standin standin;
    QVERIFY(standin.started());
    const auto steps = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        QStringList names;
        for (const QJsonValue& step : record.value(QStringLiteral("steps")).toArray())
            names << step.toString();
        return names.join(u'/') + QStringLiteral(" at ") +
               QString::number(record.value(QStringLiteral("index")).toInt());
    };
    const int page = Call(QStringLiteral("PageOfWindow"),
                          {Call(QStringLiteral("ActiveWindow"), {}).arguments().value(0)})
                         .arguments()
                         .value(0)
                         .toInt();
    const QString address = Call(QStringLiteral("PeerAddress"), {}).arguments().value(0).toString();
    std::map<QString, QDBusConnection> clients;
    // Connections of this row's own, whatever the rows before left.
    static int row = 0;
    ++row;
    const auto connectionOf = [](const QString& who) {
        return QStringLiteral("client-%1-%2").arg(who).arg(row);
    };
    for (const QString& who : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        clients.emplace(who, QDBusConnection::connectToPeer(address, connectionOf(who)));
        QVERIFY(clients.at(who).isConnected());
    }
    // Holds the latest rectangle of any client, so "width" reaches A's shape just when A was the
    // last to draw.
    int lastRectangle = 0;
    QDBusMessage last;
    for (const QString& action : std::as_const(actions)) {
        // "A open Outline" splits into client, action and scope name, so a scope name in a row
        // must be a single word.
        const QStringList words = action.split(u' ');
        const QString& who = words[0];
        const QString& what = words[1];
        if (what == QLatin1String("gone")) {
            // who refers into words, not to the map's key, so it stays valid after the erase. The
            // erase drops one reference to the connection and the next line the named one, which
            // closes the link.
            clients.erase(who);
            QDBusConnection::disconnectFromPeer(connectionOf(who));
            // Its scope (named as the client) is closed once the host has seen it go.
            QTRY_VERIFY(steps().section(u' ', 0, 0).split(u'/').contains(who));
            // The wait above keeps the next client's action from overtaking the commit. Skipping
            // the rest leaves last with the reply of the action before, so "gone" is no action to
            // end a script with if its own outcome is to be judged.
            continue;
        }
        QString method;
        QVariantList arguments;
        if (what == QLatin1String("open")) {
            method = QStringLiteral("OpenUndoScope");
            arguments = {words.value(2)};
        } else if (what == QLatin1String("rect")) {
            method = QStringLiteral("DrawRectangle");
            arguments = {page, 1.0, 1.0, 2.0, 2.0};
        } else if (what == QLatin1String("width")) {
            method = QStringLiteral("SetFormula");
            arguments = {lastRectangle, QStringLiteral("Width"), QStringLiteral("3")};
        } else {
            // Any word not matched above lands here, and those other than "commit" send false,
            // which abandons.
            method = QStringLiteral("CloseUndoScope");
            arguments = {what == QLatin1String("commit")};
        }
        QDBusMessage message = QDBusMessage::createMethodCall(QString(), wire::hostPath,
                                                              wire::applicationInterface, method);
        message.setArguments(arguments);
        last = clients.at(who).call(message, QDBus::Block, 5000);
        if (what == QLatin1String("rect"))
            lastRectangle = last.arguments().value(0).toInt();
        // Only the last action may be refused; a failure earlier in the script stops the row and
        // prints the action. The last one is told by its text, so that text must not occur earlier
        // in the row.
        if (action != actions.last())
            QVERIFY2(last.type() == QDBusMessage::ReplyMessage, qPrintable(action));
    }
    QCOMPARE(last.type() == QDBusMessage::ErrorMessage ? last.errorName() : QString(), refused);
    QTRY_COMPARE(steps(), undo);
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), shapes);
    // A client that has gone is no longer in the map, so it is not disconnected twice. The map's
    // own handles go when the function returns, which ends the links.
    for (const auto& client : clients)
        QDBusConnection::disconnectFromPeer(client.second.name());
}

// A client killed with calls sent and not yet carried out: they are carried
// out in its scope, which then closes with commit, one step.
void TestStandinBus::killedClientsCallsInFlightAreOneStep() {
    Standin standin;
    QVERIFY(standin.started());
    QProcess client;
    client.start(QStringLiteral(SCOPECLIENT_PATH),
                 {QStringLiteral("Outline"), QStringLiteral("in-flight")});
    // The client must have ended before the host resumes: its calls are then already sent, and
    // nobody is left to close the scope.
    QVERIFY(client.waitForFinished(20000));
    QCOMPARE(client.exitCode(), 0);
    const int sent = client.readAllStandardOutput().trimmed().toInt();
    QVERIFY(sent > 0);
    // Checked before resume(): with the host running, the calls could have been carried out while
    // the client still lived.
    QVERIFY(standin.stopped());
    standin.resume();
    const auto steps = [&] {
        const QJsonObject record = standin.dump().value(QStringLiteral("undo")).toObject();
        return record.value(QStringLiteral("steps")).toArray();
    };
    // Compares the whole list, so a call carried out outside the scope would show as an extra step
    // and fail.
    QTRY_COMPARE(steps(), QJsonArray{QStringLiteral("Outline")});
    // One shape for each call counted, so a lost call fails here; opening the scope is not part of
    // the count.
    QCOMPARE(standin.dump().value(QStringLiteral("shapes")).toArray().size(), sent);
}
