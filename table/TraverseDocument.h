#pragma once

#include "traverse/Adjustment.h"
#include "traverse/CallForm.h"
#include "traverse/Georeference.h"
#include "traverse/StatedArea.h"

#include <QObject>
#include <QString>
#include <optional>

namespace table {

class TraverseModel;

// What the traverse's document holds beside its lines, in one place for the
// report, the read-outs and the call list: the area the deed states, the
// point of beginning of the survey's coordinates and where the traverse lies
// on the earth; and, kept by the table's model so that its undo steps take
// them, the unit and form of directions and the description its lines were
// read from.
class TraverseDocument : public QObject {
    Q_OBJECT

public:
    explicit TraverseDocument(TraverseModel& model, QObject* parent = nullptr);

    // The unit of the distances and the form of directions.
    const traverse::CallForm& form() const;
    // The description the lines were read from, as the panel holds it.
    const QString& description() const;

    // The area the last pasted or opened description states; gone once the
    // table holds no entries.
    const std::optional<traverse::StatedArea>& statedArea() const { return statedArea_; }
    void setStatedArea(const std::optional<traverse::StatedArea>& area);

    // The point of beginning of the survey's coordinates, kept with the call
    // list: what a list opened names (0, 0 for one that names none), written
    // with the list when it is not 0, 0.
    traverse::Point pointOfBeginning() const { return pointOfBeginning_; }
    void setPointOfBeginning(const traverse::Point& start) { pointOfBeginning_ = start; }
    // Where the traverse lies on the earth (its coordinate system, the point
    // given, the rotation to grid and the combined factor), kept with the
    // call list as the point of beginning is; the point of beginning's
    // northing and easting are then the system's.
    const traverse::Georeference& georeference() const { return georeference_; }
    void setGeoreference(const traverse::Georeference& georeference) {
        georeference_ = georeference;
    }
    // Both as a call list opened gives them, told to whoever shows them.
    void putPlace(const traverse::Point& start, const traverse::Georeference& georeference);

signals:
    void statedAreaChanged();
    // A call list opened has put its point of beginning in place.
    void pointOfBeginningChanged();

private:
    TraverseModel& model_;
    std::optional<traverse::StatedArea> statedArea_;
    traverse::Point pointOfBeginning_;
    traverse::Georeference georeference_;
};

} // namespace table
