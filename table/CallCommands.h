#pragma once

#include "reading/CallList.h"
#include "reading/CallReader.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QKeySequence;
class QTimer;
class QMenu;
class QPoint;

namespace table {

class TableHistory;
class TraverseDocument;
class TraverseModel;
class TraverseTable;

// The table's commands on whole calls: paste a description, copy the calls,
// insert and delete lines, open and save a call list (its file is
// CallListFile's), and keep the table as the last call list when the program
// ends. What a paste or a list brings beside the lines goes into the document. Messages and
// questions go out through the functions the window sets, file names come from a file dialog unless
// a test puts a chooser in its place.
class CallCommands : public QObject {
    Q_OBJECT

public:
    // A message, and its details where it has any (empty where not).
    using Tell = std::function<void(const QString& text, const QString& details)>;
    using Ask = std::function<bool(const QString& question)>;
    using ChooseFile = std::function<QString(bool forSaving)>;
    // Opens a file that is no call list (a scan), or gives false for one to
    // open as a call list.
    using OpenOther = std::function<bool(const QString& path)>;
    // Holds back what a reading of a description took where its words are in
    // doubt (a scanned page's): the clauses it holds become clauses not read.
    using Review = std::function<void(const QString& text, reading::CallReading& reading)>;
    // What a call list keeps of where the description came from (a scan), given the description.
    using Source = std::function<reading::ListSource(const QString& description)>;

    explicit CallCommands(TraverseTable* table, QObject* parent = nullptr);

    void setTell(Tell tell) { tell_ = std::move(tell); }
    void setAsk(Ask ask) { ask_ = std::move(ask); }
    void setChooseFile(ChooseFile choose) { choose_ = std::move(choose); }
    void setOpenOther(OpenOther open) { openOther_ = std::move(open); }
    void setReview(Review review) { review_ = std::move(review); }
    void setSource(Source source) { source_ = std::move(source); }
    // A description read as the table takes it: whole, and reviewed.
    reading::CallReading readDescription(const QString& text) const;
    // Reads the table's description again once what its review holds back
    // has changed (a doubtful word confirmed as it stands).
    void reviewAgain();

    enum class Paste {
        NoCalls, // the text holds no call: nothing was done
        Pasted,
        Refused, // a line is no call or breaks a rule, or text without calls is
                 // longer than an entry can be: its message was told
    };
    // Puts the calls of text into the table from the current line down.
    Paste paste(const QString& text);
    Paste pasteClipboard();
    // The complete lines as six tab-separated columns; empty when there is none.
    QString copyText() const;
    // Puts copyText on the clipboard; false, and nothing done, when empty.
    bool copy();

    // An empty line before the current one; the cursor stays on it.
    void insertLine();
    // Removes the current line; an empty line stays at the end of the table.
    void deleteLine();
    // Makes the current line a tie call when it is a boundary call, and a
    // boundary call when it is a tie (with the lines above or below it, so
    // that the ties stay above the boundary's first line).
    void toggleTie();
    // The key of toggleTie, in the table and in its context menu.
    static QKeySequence tieKey();

    // The description's text as the user has edited it, read again at once:
    // its lines in the table follow it, one step with the edits next to it.
    void editDescription(const QString& text);

    // Empties the table and its description, as one step Undo takes back.
    void newTable();
    QAction* newAction() const { return newAction_; }
    // The table's undo history, which every command here adds its step to.
    TableHistory& history() const { return *history_; }

    // Opens a call list chosen in a file dialog, or path. False when nothing
    // was opened; a refused file has been told and the table is untouched.
    bool open();
    bool openFile(const QString& path);
    bool openLast();
    // Links the table's lines to its description's clauses again as the call
    // list last opened gives them, now that the review holds back what the
    // list's source does (its scan, read after the list opened); the Open
    // keeps the table so linked. False, and nothing done, where the table has
    // changed since the Open.
    bool linkOpened();
    // Saves the table as a call list in a file chosen in a file dialog, or path.
    bool save();
    bool saveFile(const QString& path);
    // Keeps a table with entries as the last call list; nothing is told.
    // Done by itself too once changes to the table have paused for a second.
    void keepLast();
    static QString lastCallListPath();
    // Where the file dialogs start: the user's documents folder when it
    // exists, else the home folder.
    static QString startFolder();

    // What a paste took, as the window says it.
    static QString summary(const reading::CallReading& reading);

    // The stated area, the point of beginning, where the traverse lies, its
    // form and its description, as the report and the read-outs read them.
    TraverseDocument& document() const { return *document_; }

    QMenu* contextMenu() const { return menu_; }
    QAction* openAction() const { return openAction_; }
    QAction* saveAction() const { return saveAction_; }

signals:
    // What the review holds back changed: readings of the same text differ.
    void reviewChanged();
    // A call list opened keeps where its description came from.
    void sourceOpened(const reading::ListSource& source);
    // Paste or Copy from the menu found no calls: the cell's own paste or copy.
    void noCallsToPaste();
    void noCallsToCopy();
    // A paste took calls: what it took, "12 calls, stated area 4.033 acres".
    void pasted(const QString& summary);

private:
    void showMenu(const QPoint& at);
    Paste pasteText(const QString& text);
    void readAgain(const QString& text);
    void insertLineHere();
    void deleteLineHere();
    void tell(const QString& text, const QString& details = QString()) const;
    bool mayReplace() const;
    bool load(const QString& path, bool askFirst);
    void putList(const QString& text);
    reading::ListSource source() const;
    // The call list of lines with what the document and the description keep.
    QString listText(const QVector<reading::ListLine>& lines, const QLocale& locale) const;

    TraverseTable* table_;
    TraverseModel* model_;
    Tell tell_;
    Ask ask_;
    ChooseFile choose_;
    OpenOther openOther_;
    Review review_;
    Source source_;
    QMenu* menu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* tieAction_ = nullptr;
    QAction* newAction_ = nullptr;
    TableHistory* history_ = nullptr;
    TraverseDocument* document_ = nullptr;
    QTimer* keepTimer_ = nullptr;
    // The call list last opened, and the step of its Open.
    struct Opened {
        QString text;
        int step = 0;
    };
    Opened opened_;
};

} // namespace table
