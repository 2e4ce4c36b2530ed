#pragma once

class MainWindow;

namespace table {

// Moves the cursor on after an accepted entry: from Distance to the next row's
// N/S cell (adding a row at the end of the table), from Degrees of 90 to W/E,
// and otherwise one column right. The table has the focus.
void AdvanceAfterAccept(MainWindow& window, bool skipMinSec);

} // namespace table
