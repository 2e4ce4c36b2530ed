#!/usr/bin/env python3
"""Writes, from the description of the host's bus interface, what both sides
would otherwise list by hand, operation by operation:

  operations.py client  plandra.xml OUT   the client's calls (host::Operations)
  operations.py service plandra.xml OUT   the service's methods and its batch reader

An argument annotated plandra.Object names a host object; an operation
annotated plandra.Connection belongs to the connection and goes in no batch.
"""
import sys
import xml.etree.ElementTree as ElementTree

INTERFACE = "plandra.Application"

# D-Bus type: the client's C++ type, the service's, and the letter by which a
# batch reader takes it ('o' for an object).
CLIENT_TYPES = {"i": "int", "n": "qint16", "d": "double", "b": "bool", "s": "const QString&"}
SERVICE_IN = {"i": "int", "n": "short", "d": "double", "b": "bool", "s": "const QString&",
              "x": "qlonglong", "ay": "const QByteArray&"}
SERVICE_OUT = {"i": "int", "n": "short", "d": "double", "b": "bool", "s": "QString",
               "x": "qlonglong", "ay": "QByteArray", "av": "QVariantList"}
READERS = {"o": "object", "i": "i", "n": "n", "d": "d", "b": "b", "s": "s"}
# A text is the reader's own, read in place for as long as the operation runs.
LOCALS = {"o": "int", "i": "int", "n": "short", "d": "double", "b": "bool", "s": "QString&"}


def annotated(element, name):
    return any(a.get("name") == name and a.get("value") == "true"
               for a in element.findall("annotation"))


class Operation:
    def __init__(self, method):
        self.name = method.get("name")
        self.connection = annotated(method, "plandra.Connection")
        self.ins = []  # (name, D-Bus type, names an object)
        self.outs = []  # (name, D-Bus type)
        for arg in method.findall("arg"):
            if arg.get("direction", "in") == "in":
                self.ins.append((arg.get("name"), arg.get("type"),
                                 annotated(arg, "plandra.Object")))
            else:
                self.outs.append((arg.get("name"), arg.get("type")))

    def letters(self):
        return "".join("o" if obj else t for _, t, obj in self.ins)


def read(path):
    root = ElementTree.parse(path).getroot()
    for interface in root.findall("interface"):
        if interface.get("name") == INTERFACE:
            return [Operation(m) for m in interface.findall("method")]
    sys.exit("%s: no interface %s" % (path, INTERFACE))


def batched(operations):
    carried = [op for op in operations if not op.connection]
    for op in carried:
        if len(op.outs) > 1 or any(t not in CLIENT_TYPES for _, t, _o in op.ins) or any(
                t not in CLIENT_TYPES for _, t in op.outs):
            sys.exit("%s: a batch carries only operations of i, n, d, b and s that give at "
                     "most one value" % op.name)
    return carried


HEADER = """// Generated from plandra.xml by host/operations.py at build time; edit the
// interface description, not this file.
#pragma once
"""


def client(operations):
    lines = [HEADER, '#include "host/Transport.h"', "", "namespace host {", "",
             "// The host's operations as calls queued on the transport, one member each,",
             "// with the arguments the interface gives it: an object is named by its",
             "// reference (Object::ref()). One that gives a value gives its answer.",
             "class Operations {", "public:",
             "    // Queued (sent with the next wait) or sent at once, its reply not awaited.",
             "    enum class Delivery { Queued, Unawaited };",
             "    explicit Operations(Transport& transport, Delivery delivery = Delivery::Queued)",
             "        : transport_(transport), delivery_(delivery) {}", ""]
    for op in batched(operations):
        params = ", ".join(("const QVariant& " if obj else CLIENT_TYPES[t] + " ") + name
                           for name, t, obj in op.ins)
        names = "".join(", " + name for name, _t, _o in op.ins)
        literal = 'QStringLiteral("%s")' % op.name
        lines.append("    %s %s(%s) const {" % ("Transport::AnswerPtr" if op.outs else "void",
                                                op.name, params))
        if op.outs:
            lines.append("        return transport_.ask(%s%s);" % (literal, names))
        else:
            lines.append("        if (delivery_ == Delivery::Unawaited)")
            lines.append("            transport_.forget(%s, {%s});" % (literal, names[2:]))
            lines.append("        else")
            lines.append("            transport_.post(%s%s);" % (literal, names))
        lines.append("    }")
    lines += ["", "private:",
              "    Transport& transport_;", "    Delivery delivery_;", "};", "",
              "} // namespace host", ""]
    return "\n".join(lines)


def service(operations):
    lines = [HEADER, "#include <QByteArray>", "#include <QHash>", "#include <QString>",
             "#include <QVariant>", "",
             "// The methods of plandra.Application, as the generated adaptor calls them.",
             "#define PLANDRA_APPLICATION_METHODS \\"]
    declarations = []
    for op in operations:
        result = SERVICE_OUT[op.outs[0][1]] if op.outs else "void"
        params = [SERVICE_IN[t] + " " + name for name, t, _o in op.ins]
        params += [SERVICE_OUT[t] + "& " + name for name, t in op.outs[1:]]
        declarations.append("    %s %s(%s);" % (result, op.name, ", ".join(params)))
    lines.append(" \\\n".join(declarations))
    lines += ["", "namespace plandra {", "",
              "// One operation as a batch carries it: the letters of its arguments in order",
              "// ('o' an object, else the D-Bus type), whether it gives a value, and how it",
              "// is run on target with its arguments taken in order from reader.",
              "template <typename Target, typename Reader> struct BatchOperation {",
              "    const char* arguments;", "    bool gives;",
              "    QVariant (*run)(Target&, Reader&);", "};", "",
              "// The most arguments any operation that a batch carries takes.",
              "constexpr int maxBatchArguments = %d;" % max(
                  [len(op.ins) for op in batched(operations)] + [0]), "",
              "// Every operation that a batch may carry, by name.",
              "template <typename Target, typename Reader>",
              "QHash<QString, BatchOperation<Target, Reader>> BatchOperations() {",
              "    using Entry = BatchOperation<Target, Reader>;",
              "    QHash<QString, Entry> operations;"]
    for op in batched(operations):
        reader = " reader" if op.ins else ""
        body = []
        for name, t, obj in op.ins:
            letter = "o" if obj else t
            body.append("const %s %s = reader.%s();" % (LOCALS[letter], name, READERS[letter]))
        call = "target.%s(%s)" % (op.name, ", ".join(name for name, _t, _o in op.ins))
        if op.outs:
            body.append("return QVariant::fromValue(%s);" % call)
        else:
            body.append("%s;" % call)
            body.append("return QVariant();")
        lines.append('    operations.insert(QStringLiteral("%s"),' % op.name)
        lines.append('                      Entry{"%s", %s, [](Target& target, Reader&%s) {'
                     % (op.letters(), "true" if op.outs else "false", reader))
        lines += ["                                %s" % b for b in body]
        lines.append("                            }});")
    lines += ["    return operations;", "}", "", "} // namespace plandra", ""]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("client", "service"):
        sys.exit(__doc__)
    operations = read(sys.argv[2])
    text = client(operations) if sys.argv[1] == "client" else service(operations)
    with open(sys.argv[3], "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
