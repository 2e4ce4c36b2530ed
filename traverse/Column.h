#pragma once

// The columns of the traverse table: the row labels, then the six entries of a
// boundary line.
namespace traverse {

enum class Column {
    Line = 0,
    NorthSouth = 1,
    Degrees = 2,
    Minutes = 3,
    Seconds = 4,
    WestEast = 5,
    Distance = 6,
};

constexpr int columnCount = 7;

// Whether the column holds a direction letter (N/S or W/E).
constexpr bool isDirection(Column column) {
    return column == Column::NorthSouth || column == Column::WestEast;
}

// Whether the column holds a part of the bearing's angle.
constexpr bool isAnglePart(Column column) {
    return column == Column::Degrees || column == Column::Minutes || column == Column::Seconds;
}

} // namespace traverse
