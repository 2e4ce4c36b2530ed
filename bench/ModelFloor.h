#pragma once

#include "traverse/OutlinePlan.h"

#include <QString>

namespace bench {

// What the host's own work for one Apply costs: the operations an Apply makes,
// in its order and with its values, called on the stand-in's model library in
// this process, with no bus and no window. Nanoseconds; -1 when the model
// refused (why then says so).
double modelFloorNs(const traverse::OutlinePlan& plan, const QString& stencilFolder, QString* why);

} // namespace bench
