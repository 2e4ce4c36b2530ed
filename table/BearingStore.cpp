#include "app/MainWindow.h"

#include <algorithm>

void BearingStore::Resize(int rows) {
    for (QVector<double>& column : values_)
        column.resize(std::max(rows, 0)); // new entries are value-initialized: 0
}

double& BearingStore::operator()(int column, int row) {
    Q_ASSERT(column >= 2 && column <= 4 && row >= 0 && row < Rows());
    return values_[column - 2][row];
}

double BearingStore::operator()(int column, int row) const {
    Q_ASSERT(column >= 2 && column <= 4 && row >= 0 && row < Rows());
    return values_[column - 2][row];
}
