#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace model {
class Application;
}

namespace standin {

class CallLog;

// The host's record of what it shows, as plandra.Record.Dump gives it:
//
// {
//   "shapes": [                       every shape of the shown page, in the order made
//     { "name": "Sheet.3", "master": "Bornelle" | null, "parent": "Sheet.9" | null,
//       "members": ["Sheet.1", ...],  a group's members in their order, else []
//       "style1": "Normal", "style2": "None",
//       "text": "N 45°00'00\" E 141.42'" | "",
//       "cells": { "BeginX": { "formula": "0", "value": 0 }, ... },
//       "geometry": [ { "type": 137, "x": null, "y": null },   row 0, the component row
//                     { "type": 138, "x": 0, "y": 0.125 }, ... ],  values of columns 0 and 1
//       "box": [left, bottom, right, top] } ],                 where it shows on the page
//   "page": { "name": "Page-1", "document": "Drawing1",
//             "cells": { "PageWidth": {...}, "PageHeight": {...} } } | null,
//   "selection": ["Sheet.9"],         the shown drawing window's selection, in order
//   "screenUpdating": true,
//   "documents": ["Drawing1", "Annotations.QSX"],
//   "windows": [ { "type": 1, "active": true, "document": "Drawing1" }, ... ],
//   "calls": { "Drop": 3, ... },      plandra.Application calls so far, by operation
//   "history": ["PeerAddress", "ActiveWindow", ...],
//   "mainWindowHandle": -1234,
//   "undo": { "steps": ["Drop", "Lotwright outline", ...],  the shown drawing's undo
//             "index": 2 }                stack, bottom first; steps before index are done
// }
//
// The shown page is the active window's; while a stencil window is active it is
// the page of the drawing window active last. Without a drawing "shapes" is []
// and "page" null. Values are inches (angles radians); True reads 1.
QJsonObject dumpJson(model::Application& app, const CallLog& log);

// The same in two steps: what the record holds, read from the model (which
// only the thread that owns it may do), and its JSON, which any thread may
// make from it.
struct DumpRecord;
std::shared_ptr<const DumpRecord> takeDump(model::Application& app, const CallLog& log);
QJsonObject dumpJson(const DumpRecord& record);

} // namespace standin
