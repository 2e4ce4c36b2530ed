#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

// The host's record of its page (plandra-standin --dump), as tests read it.
struct HostPage {
    QJsonObject dump;
    QList<QJsonObject> shapes;

    explicit HostPage(const QJsonObject& d) : dump(d) {
        for (const QJsonValue& v : dump[QStringLiteral("shapes")].toArray())
            shapes << v.toObject();
    }
    QList<QJsonObject> withMaster(const QString& master) const {
        QList<QJsonObject> out;
        for (const QJsonObject& s : shapes)
            if (s[QStringLiteral("master")].toString() == master)
                out << s;
        return out;
    }
    QList<QJsonObject> members(const QString& group) const {
        QList<QJsonObject> out;
        for (const QJsonObject& s : shapes)
            if (s[QStringLiteral("parent")].toString() == group)
                out << s;
        return out;
    }
    // Groups: shapes that are some shape's parent.
    QStringList groups() const {
        QStringList out;
        for (const QJsonObject& s : shapes) {
            const QString parent = s[QStringLiteral("parent")].toString();
            if (!parent.isEmpty() && !out.contains(parent))
                out << parent;
        }
        return out;
    }
    QJsonObject shape(const QString& name) const {
        for (const QJsonObject& s : shapes)
            if (s[QStringLiteral("name")].toString() == name)
                return s;
        return {};
    }
    int calls(const QString& op) const {
        return dump[QStringLiteral("calls")].toObject()[op].toInt();
    }
    bool screenUpdating() const { return dump[QStringLiteral("screenUpdating")].toBool(); }
    // The steps of the drawing's undo stack that are done, bottom first.
    QStringList undoSteps() const {
        const QJsonObject undo = dump[QStringLiteral("undo")].toObject();
        QStringList steps;
        const QJsonArray all = undo[QStringLiteral("steps")].toArray();
        for (int i = 0; i < undo[QStringLiteral("index")].toInt() && i < all.size(); ++i)
            steps << all[i].toString();
        return steps;
    }

    static QString formula(const QJsonObject& shape, const QString& cell) {
        return shape[QStringLiteral("cells")]
            .toObject()[cell]
            .toObject()[QStringLiteral("formula")]
            .toString();
    }
    static double value(const QJsonObject& shape, const QString& cell) {
        return shape[QStringLiteral("cells")]
            .toObject()[cell]
            .toObject()[QStringLiteral("value")]
            .toDouble();
    }
};
