#pragma once

#include <QString>

// The one table of texts the user can see, the file names the program looks for,
// the table headings and the direction letters. Code asks for a text by array and
// index and never spells one; a translation changes only this table.
namespace texts {

enum LabelArray {
    MsgLbl,     // messages shown in message boxes
    FileLbl,    // file names, never translated
    GridLbl,    // headings of the traverse table's seven columns
    DirLbl,     // the direction letters: N, S, E, W
    CaptionLbl, // captions of the main window and its controls
};

enum SingleLabel {
    ShapeLbl, // the name of the segment master
};

// Indices of MsgLbl that code names rather than computes.
enum Msg {
    MsgNoHost = 0,
    MsgNoHostTitle = 1,
    MsgRequiredEntry = 5,
    MsgDirectionNS = 7,
    MsgNoDrawing = 8,
    MsgNoStencil = 9,
    MsgDirectionWE = 10,
    MsgNotANumber = 11,
    MsgNinetyDegrees = 12,
    MsgDrawingFailed = 13, // takes the host's reason as %1
    MsgNoHelp = 14,        // takes the reason as %1
    MsgHostFailed = 15,    // takes the host's reason as %1
    MsgNoHelpPage = 16,    // takes the help file name as %1
    MsgNoHelpViewer = 17,  // takes the help page as %1
};

// Indices of DirLbl.
enum Dir { DirN = 0, DirS = 1, DirE = 2, DirW = 3 };

// Indices of CaptionLbl.
enum Caption {
    CaptionTitle = 0,
    CaptionClose = 1,
    CaptionPropertyArea = 2,
    CaptionApply = 3,
    CaptionOk = 4,
    CaptionCancel = 5,
    CaptionAcres = 6,
    CaptionHelpTip = 7,
    CaptionAcceptTip = 8,
    CaptionRejectTip = 9,
    CaptionHelpTitle = 10,
    CaptionDescription = 11, // what the command line's help says the program does
};

// The text at index of array, translated. An index outside the array is a
// programming error (asserted).
QString Text(LabelArray array, int index);
QString Text(SingleLabel label);

// Number of entries of an array.
int Count(LabelArray array);

// The program's title, "Lotwright".
inline QString Title() {
    return Text(CaptionLbl, CaptionTitle);
}

} // namespace texts
