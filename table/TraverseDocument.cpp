/*
 * Keeps the stated area, the point of beginning and the georeference, and passes on the form and
 * description that the model holds. It watches the model's changes and drops the stated area once
 * no entries are left.
 */
#include "table/TraverseDocument.h"

#include "table/TraverseModel.h"

namespace table {

TraverseDocument::TraverseDocument(TraverseModel& model, QObject* parent)
    : QObject(parent), model_(model) {
    // The stated area goes with the table's entries.
    const auto dropArea = [this] {
        // Testing statedArea_ first spares the look through the model when there is nothing to
        // drop.
        if (statedArea_ && !model_.hasEntries())
            setStatedArea(std::nullopt);
    };
    connect(&model_, &QAbstractItemModel::dataChanged, this, dropArea);
    connect(&model_, &QAbstractItemModel::rowsRemoved, this, dropArea);
    connect(&model_, &QAbstractItemModel::modelReset, this, dropArea);
}

const traverse::CallForm& TraverseDocument::form() const {
    return model_.form();
}

const QString& TraverseDocument::description() const {
    return model_.description();
}

void TraverseDocument::setStatedArea(const std::optional<traverse::StatedArea>& area) {
    if (area == statedArea_)
        return;
    statedArea_ = area;
    emit statedAreaChanged();
}

void TraverseDocument::putPlace(const traverse::Point& start,
                                const traverse::Georeference& georeference) {
    pointOfBeginning_ = start;
    georeference_ = georeference;
    // Sent after both values are set, so a listener never reads a new point with an old
    // georeference.
    emit pointOfBeginningChanged();
}

} // namespace table
