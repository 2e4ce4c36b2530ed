#pragma once

// What the sources of tst_callreader share: the class and its helpers.

#include "reading/CallList.h"
#include "reading/CallReader.h"
#include "reading/DeedNumbers.h"
#include "reading/Tokens.h"
#include "texts/Texts.h"

#include <QRegularExpression>
#include <QtTest>

using reading::Leniency;
using reading::LineReading;
using texts::Msg;
using traverse::CallRow;
using Kind = reading::LineReading::Kind;

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Msg)

namespace {

using Cells = std::array<QString, 6>;

inline QString joined(const Cells& cells) {
    QStringList list;
    for (const QString& c : cells)
        list << c;
    return list.join(QLatin1Char('|'));
}

// A row read as a traverse in feet holds it: a distance the text gives in feet
// is a number there.
inline QString joined(const CallRow& row, const QLocale& locale = QLocale::c()) {
    return joined(reading::rowsInUnit({row}, traverse::CallForm{}, locale).first().cells);
}

inline CallRow rowOf(const QString& joinedCells) {
    const QStringList list = joinedCells.split(QLatin1Char('|'));
    CallRow row;
    for (int i = 0; i < 6 && i < list.size(); ++i)
        row.cells[static_cast<std::size_t>(i)] = list[i];
    return row;
}

} // namespace

class CallReaderTest : public QObject {
    Q_OBJECT

private slots:
    void pointForm_data();
    void pointForm();
    void firstTokens_data();
    void firstTokens();
    void readLine_data();
    void readLine();
    void anglePartsKept();
    void readText_data();
    void readText();
    void description_data();
    void description();
    void descriptionInACommaLocale_data();
    void descriptionInACommaLocale();
    void quickEntryNumbers_data();
    void quickEntryNumbers();
    void roundTrip_data();
    void roundTrip();
    void commaLocale();
    void callList();
};
