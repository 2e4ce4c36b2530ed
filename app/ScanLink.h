#pragma once

#include "app/scan/ScanCalls.h"
#include "app/scan/ScanText.h"
#include "reading/CallList.h"
#include "reading/CallReader.h"

#include <QObject>
#include <QVector>
namespace table {
class CallCommands;
class DescriptionPanel;
} // namespace table

namespace app {

// A scan's text in the table as its description: every call whose clause
// holds a word in doubt stands as an unread line, named by that word, until
// the word is confirmed as it stands or mended (in the scan's strip, or by
// typing over it in the description's text); the doubtful words are marked
// on the description panel's text, and the scan's pages stand above it with
// each word where the text has it now.
class ScanLink : public QObject {
    Q_OBJECT

public:
    ScanLink(table::CallCommands& calls, table::DescriptionPanel* panel, QObject* parent = nullptr);

    // Puts the scan's text into the table as a pasted description's.
    void take(const scan::ScanText& scan);
    // Takes up a scan again for a call list that kept it: the list's lines
    // stand as they are, the words confirmed stay confirmed.
    void keep(const scan::ScanText& scan, const reading::ListSource& source);
    // What a call list keeps of the scan, for the description given.
    reading::ListSource source(const QString& description) const;
    // Confirms or mends the held word whose first word of the scan is word.
    void confirm(int word, const QString& text);

    // A word in doubt that holds back the call it stands in.
    struct Held {
        reading::Span span; // in the description's text as it is now
        int word = -1;      // its first word of the scan
        QString read;       // as recognized
        QString why;        // the doubt, with its page and line
    };
    const QVector<Held>& held() const { return held_; }
    const scan::ScanText& scan() const { return scan_; }
    // The words the user confirmed or mended, by their first word of the scan.
    const scan::Confirmed& confirmed() const { return confirmed_; }

signals:
    void heldChanged();

private:
    void takeHere(const scan::ScanText& scan);
    void confirmHere(int word, const QString& text);
    void review(const QString& text, reading::CallReading& reading);
    // Moves the held words with an edit of the text; those it touches are mended.
    void follow(const QString& text);
    void showMarks();
    void showPages();
    // Takes up the scan's reading: its held words, its repairs and where its words are.
    void takeUp(const scan::ScanCalls& calls);
    // A word the reading repaired where it reads one way only, listed on the panel.
    struct Repair {
        int word = -1; // its first word of the scan
        int words = 1;
        QString told; // the repair, with its page and line
    };
    // What a step of the table's history keeps of the scan, and gives back on Undo and Redo.
    struct Kept {
        scan::ScanText scan;
        scan::Confirmed confirmed;
        QVector<Held> held;
        QVector<Repair> repairs;
        QVector<scan::TextSpan> wordSpans;
        QString text;
    };
    void giveBack(const Kept& kept);

    table::CallCommands& calls_;
    table::DescriptionPanel* panel_;
    scan::ScanText scan_;
    scan::Confirmed confirmed_;
    QVector<Held> held_;
    QVector<Repair> repairs_;
    QVector<scan::TextSpan> wordSpans_; // each word of the scan's, in text_; empty where typed over
    QString text_;                      // the text the held words' spans are in
};

} // namespace app
