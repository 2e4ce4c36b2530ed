#pragma once

#include "reading/CallReader.h"

#include <QObject>

namespace table {

class CallCommands;
class DescriptionPanel;
class TraverseModel;
class TraverseTable;

// Keeps the description panel and the table in step, both ways: the panel
// shows the table's description with each clause marked by what its line is
// now; an edit of the text is read again into the table; a click on marked
// words makes their line current, and the table's current line marks its words.
class DescriptionLink : public QObject {
    Q_OBJECT

public:
    DescriptionLink(TraverseTable* table, CallCommands* calls, DescriptionPanel* panel,
                    QObject* parent = nullptr);

    // The marks as the table stands, at once rather than when the changes
    // have settled.
    void showMarks();

signals:
    // The table has a description now, or none any more.
    void describedChanged(bool described);

private:
    void showText();
    void showMarksSoon();

    TraverseTable* table_;
    TraverseModel* model_;
    CallCommands* calls_;
    DescriptionPanel* panel_;
    // The reading of the text shown, read once for every mark that follows.
    QString readText_;
    reading::CallReading reading_;
    bool marksDue_ = false;
    bool described_ = false;
};

} // namespace table
