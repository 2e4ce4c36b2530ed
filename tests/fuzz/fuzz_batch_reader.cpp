// Any bytes as a batch into the host's Run, on a new drawing with the stencil
// open, checked against the same calls made one by one through the
// interface's generated adaptor on a second host of its own: the same values
// in order, the same whole, the same refusal, and the same record (shapes,
// cells, formulas, call counts and history).
//
// The calls one by one are read off the bytes here, as the interface
// description says a batch is written, and apart from the host's reader: its
// operations and their argument types come from the adaptor's meta-object,
// which objects an argument names from plandra.xml. What does not fit an
// operation is refused with plandra.Error.BadArgument and refuses the rest; a
// condition that does not hold ends the batch, not whole.
#include "host/standin/model/Error.h"
#include "host/standin/model/Model.h"
#include "host/standin/service/Dump.h"
#include "host/standin/service/Service.h"
#include "plandra_adaptor.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QMetaMethod>
#include <QSet>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
    std::abort();
}

class NoFrontend : public standin::Frontend {
public:
    QString pageSvg() override { return QString(); }
    void CloseMainWindow() override {}
};

// "Operation/argument" for each argument that names a host object.
QSet<QString> ObjectArguments() {
    QFile file(QStringLiteral(PLANDRA_INTERFACE_XML));
    if (!file.open(QIODevice::ReadOnly))
        Fail("cannot read", file.fileName());
    QSet<QString> objects;
    QXmlStreamReader xml(&file);
    QString method;
    QString argument;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.attributes().value(QStringLiteral("name")).toString();
        if (xml.name() == QLatin1String("method"))
            method = name;
        else if (xml.name() == QLatin1String("arg"))
            argument = name;
        else if (xml.name() == QLatin1String("annotation") && name == u"plandra.Object")
            objects.insert(method + u'/' + argument);
    }
    return objects;
}

struct Host {
    model::Application app{QStringLiteral(PLANDRA_STENCIL_DIR)};
    NoFrontend frontend;
    std::optional<standin::Service> service;
    QObject* adaptor = nullptr;

    Host() {
        app.setShapeLimit(200);
        app.newDrawing();
        app.OpenEx(QStringLiteral("Annotations.QSX"), 4);
        service.emplace(app, frontend);
        adaptor = service->findChild<ApplicationAdaptor*>();
        if (!adaptor)
            Fail("no adaptor", QString());
    }
    QString record() {
        return QString::fromUtf8(
            QJsonDocument(standin::dumpJson(app, service->log())).toJson(QJsonDocument::Compact));
    }
};

struct Outcome {
    QVariantList values;
    bool whole = false;
    int paused = 0;  // entries carried out before the host paused, 0 when it did not
    QString refusal; // the error name, none when the batch was carried out
};

// A reply's values read as the interface description says they are written,
// apart from the client's reader: a type letter, then the value in Qt's data
// stream format.
QVariantList ReplyValues(const QByteArray& bytes) {
    QDataStream in(bytes);
    QVariantList values;
    while (!in.atEnd()) {
        qint8 letter = 0;
        in >> letter;
        switch (letter) {
        case 'b': {
            quint8 b = 0;
            in >> b;
            values << QVariant(b != 0);
            break;
        }
        case 'd': {
            double d = 0;
            in >> d;
            values << QVariant(d);
            break;
        }
        case 's': {
            QString s;
            in >> s;
            values << QVariant(s);
            break;
        }
        case 'n': {
            qint16 n = 0;
            in >> n;
            values << QVariant::fromValue(n);
            break;
        }
        case 'i': {
            qint32 i = 0;
            in >> i;
            values << QVariant(i);
            break;
        }
        default:
            Fail("a reply's value of no type", QString::number(letter));
        }
        if (in.status() != QDataStream::Ok)
            Fail("a reply's value cut short", QString::number(values.size()));
    }
    return values;
}

Outcome Batched(Host& host, const QByteArray& batch) {
    Outcome outcome;
    try {
        outcome.values = ReplyValues(host.service->Run(batch, 0, outcome.whole, outcome.paused));
    } catch (const model::Error& error) {
        outcome = Outcome{{}, false, 0, error.name()};
    }
    return outcome;
}

bool readArgument(QDataStream& in, QVariant& value) {
    quint8 type = 0;
    in >> type;
    if (type == 'b') {
        bool b = false;
        in >> b;
        value = b;
    } else if (type == 'd') {
        double d = 0;
        in >> d;
        value = d;
    } else if (type == 's') {
        QString s;
        in >> s;
        value = s;
    } else if (type == 'i') {
        qint32 i = 0;
        in >> i;
        value = i;
    } else {
        return false;
    }
    return in.status() == QDataStream::Ok;
}

// The argument as the adaptor's parameter of type takes it, or none when it
// does not fit.
std::optional<QVariant> Fitted(const QVariant& argument, int type) {
    const int given = argument.typeId();
    if (type == QMetaType::Short) {
        const int value = argument.toInt();
        if (given != QMetaType::Int || value < std::numeric_limits<short>::min() ||
            value > std::numeric_limits<short>::max())
            return std::nullopt;
        return QVariant::fromValue(static_cast<short>(value));
    }
    if (given != type)
        return std::nullopt;
    return argument;
}

Outcome OneByOne(Host& host, const QByteArray& batch) {
    static const QSet<QString> objects = ObjectArguments();
    const QMetaObject& meta = *host.adaptor->metaObject();
    Outcome outcome;
    std::vector<QVariant> given;
    const auto givenBy = [&](int reference) {
        const std::size_t place = static_cast<std::size_t>(-(qint64(reference) + 1));
        return reference < 0 && place < given.size() ? given[place] : QVariant();
    };
    const auto bad = [&] { return Outcome{{}, false, 0, model::errors::BadArgument}; };
    QDataStream in(batch);
    in.setVersion(QDataStream::Qt_6_0);
    while (!in.atEnd()) {
        QString name;
        quint8 count = 0;
        in >> name >> count;
        if (in.status() != QDataStream::Ok)
            return bad();
        QVariantList arguments;
        for (int k = 0; k < count; ++k) {
            QVariant argument;
            if (!readArgument(in, argument))
                return bad();
            arguments << argument;
        }
        if (name == u"ProceedIf") {
            if (count != 3 || arguments[0].typeId() != QMetaType::Int ||
                arguments[2].typeId() != QMetaType::Bool)
                return bad();
            const int reference = arguments[0].toInt();
            if (reference != 0 && (givenBy(reference) == arguments[1]) != arguments[2].toBool())
                return outcome;
            given.emplace_back();
            continue;
        }
        // A batch carries what the interface offers, but not the connection's own.
        int found = -1;
        for (int m = meta.methodOffset(); m < meta.methodCount() && found < 0; ++m)
            if (meta.method(m).methodType() == QMetaMethod::Slot &&
                QString::fromLatin1(meta.method(m).name()) == name)
                found = m;
        if (found < 0 || name == u"Run" || name == u"Resume" || name == u"PeerAddress")
            return bad();
        const QMetaMethod method = meta.method(found);
        if (method.parameterCount() != count)
            return bad();
        QVariantList fitted;
        for (int k = 0; k < count; ++k) {
            QVariant argument = arguments[k];
            const QString parameter = QString::fromLatin1(method.parameterNames()[k]);
            if (objects.contains(name + u'/' + parameter) && argument.typeId() == QMetaType::Int &&
                argument.toInt() < 0)
                argument = givenBy(argument.toInt()).toInt();
            const std::optional<QVariant> fits = Fitted(argument, method.parameterType(k));
            if (!fits)
                return bad();
            fitted << *fits;
        }
        QVariant result(QMetaType(method.returnType()));
        void* argv[6] = {method.returnType() == QMetaType::Void ? nullptr : result.data()};
        for (int k = 0; k < count; ++k)
            argv[k + 1] = fitted[k].data();
        try {
            QMetaObject::metacall(host.adaptor, QMetaObject::InvokeMetaMethod, method.methodIndex(),
                                  argv);
        } catch (const model::Error& error) {
            return Outcome{{}, false, 0, error.name()};
        }
        given.push_back(method.returnType() == QMetaType::Void ? QVariant() : result);
        if (method.returnType() != QMetaType::Void)
            outcome.values << result;
    }
    outcome.whole = true;
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // No session bus: the service's watch of bus clients has nothing to watch.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray batch(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Host batched;
    Host alone;
    const Outcome a = Batched(batched, batch);
    // A batch the host paused for time is sent on by the client; one by one
    // has nothing to hold it against.
    if (a.paused != 0)
        return 0;
    const Outcome b = OneByOne(alone, batch);
    if (a.refusal != b.refusal)
        Fail("a different refusal", a.refusal + QStringLiteral(" against ") + b.refusal);
    if (a.whole != b.whole)
        Fail("a different whole", QString::number(a.whole));
    if (a.values != b.values)
        Fail("different values", QString::number(a.values.size()) + QStringLiteral(" against ") +
                                     QString::number(b.values.size()));
    const QString recordA = batched.record();
    const QString recordB = alone.record();
    if (recordA != recordB)
        Fail("a different record",
             recordA.left(2000) + QStringLiteral("\nagainst\n") + recordB.left(2000));
    return 0;
}
