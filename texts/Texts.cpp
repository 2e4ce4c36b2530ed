#include "texts/Texts.h"

#include <QCoreApplication>
#include <iterator>

namespace texts {
namespace {

// Each array is its own translation context, named as the array.
const char* const msgLbl[] = {
    QT_TRANSLATE_NOOP("MsgLbl", "You must load Plandra before running the add-on."),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra not loaded."),
    QT_TRANSLATE_NOOP("MsgLbl", "Degrees must be from 0 to 90."),
    QT_TRANSLATE_NOOP("MsgLbl", "Minutes must be from 0 to 59."),
    QT_TRANSLATE_NOOP("MsgLbl", "Seconds must be from 0 to 59."),
    QT_TRANSLATE_NOOP("MsgLbl", "Required entry."),
    QT_TRANSLATE_NOOP("MsgLbl", "Distance must be greater than 0 and less than 1,000,000."),
    QT_TRANSLATE_NOOP("MsgLbl", "Direction must be N or S."),
    QT_TRANSLATE_NOOP("MsgLbl", "There is no active drawing."),
    QT_TRANSLATE_NOOP("MsgLbl", "The stencil was not found."),
    QT_TRANSLATE_NOOP("MsgLbl", "Direction must be W or E."),
    QT_TRANSLATE_NOOP("MsgLbl", "String must be a valid number."),
    QT_TRANSLATE_NOOP("MsgLbl", "Minutes and seconds must be 0 if degrees are 90."),
    QT_TRANSLATE_NOOP("MsgLbl", "The outline could not be drawn completely: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "The help could not be shown: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "Plandra refused a request: %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "no help is installed for %1"),
    QT_TRANSLATE_NOOP("MsgLbl", "no program could open %1"),
};

// File and master names are what the host and the disk hold: no translation
// may change them.
const char* const fileLbl[] = {
    "Annotations.QSX",
    "Bornelle.hlp",
};

const char* const gridLbl[] = {
    QT_TRANSLATE_NOOP("GridLbl", "Line"),     QT_TRANSLATE_NOOP("GridLbl", "N/S"),
    QT_TRANSLATE_NOOP("GridLbl", "Degrees"),  QT_TRANSLATE_NOOP("GridLbl", "Minutes"),
    QT_TRANSLATE_NOOP("GridLbl", "Seconds"),  QT_TRANSLATE_NOOP("GridLbl", "W/E"),
    QT_TRANSLATE_NOOP("GridLbl", "Distance"),
};

const char* const dirLbl[] = {
    QT_TRANSLATE_NOOP("DirLbl", "N"),
    QT_TRANSLATE_NOOP("DirLbl", "S"),
    QT_TRANSLATE_NOOP("DirLbl", "E"),
    QT_TRANSLATE_NOOP("DirLbl", "W"),
};

const char* const captionLbl[] = {
    QT_TRANSLATE_NOOP("CaptionLbl", "Lotwright"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Automatically &close shape"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Property area:"),
    QT_TRANSLATE_NOOP("CaptionLbl", "&Apply"),
    QT_TRANSLATE_NOOP("CaptionLbl", "OK"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Cancel"),
    QT_TRANSLATE_NOOP("CaptionLbl", " acres"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Help"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Accept the entry"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Discard the entry"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Lotwright Help"),
    QT_TRANSLATE_NOOP("CaptionLbl", "Draws the outline of a land parcel, typed as the bearings and "
                                    "distances of its boundary lines, into the drawing of the "
                                    "running Plandra."),
};

const char* const shapeLbl = "Bornelle";

struct ArrayRef {
    const char* context;
    const char* const* texts;
    int count;
};

template <std::size_t N> ArrayRef ref(const char* context, const char* const (&texts)[N]) {
    return {context, texts, static_cast<int>(N)};
}

ArrayRef lookup(LabelArray array) {
    switch (array) {
    case MsgLbl:
        return ref("MsgLbl", msgLbl);
    case FileLbl:
        return ref(nullptr, fileLbl);
    case GridLbl:
        return ref("GridLbl", gridLbl);
    case DirLbl:
        return ref("DirLbl", dirLbl);
    case CaptionLbl:
        return ref("CaptionLbl", captionLbl);
    }
    Q_UNREACHABLE();
}

} // namespace

QString Text(LabelArray array, int index) {
    const ArrayRef a = lookup(array);
    Q_ASSERT_X(index >= 0 && index < a.count, "texts::Text", "index outside the array");
    if (!a.context)
        return QString::fromLatin1(a.texts[index]);
    return QCoreApplication::translate(a.context, a.texts[index]);
}

QString Text(SingleLabel) {
    return QString::fromLatin1(shapeLbl);
}

int Count(LabelArray array) {
    return lookup(array).count;
}

} // namespace texts
