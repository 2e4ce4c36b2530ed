#pragma once

#include "host/standin/model/Objects.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace model {

struct Parts;

// The drawings' undo history. Every change to a drawing is recorded as it is
// made, at the granularity of shapes (what a shape was when a step first
// changed it, shapes made and deleted), and becomes a step of its drawing's
// undo stack. beginStep and endStep make one step of everything between
// them, named by the outermost; nested ones join it. endStep(false) at the
// outermost takes back what the step did. A change outside any makes a loose
// step of its own, named by nameNextStep, which closeLooseStep closes (each
// public change closes it too).
//
// Steps belong to their owner (a client, or the program itself, ""): what is
// changed is recorded in the owner's open step, and another owner's changes
// meanwhile are steps of their own. Where one of those changes what an open
// step has changed, the open step so far goes onto the undo stack first, to
// stay in order, and can then no longer be taken back.
class History {
public:
    explicit History(Parts& parts);
    ~History();

    void beginStep(const QString& name);
    void endStep(bool commit);
    int stepDepth() const { return stepDepth_; }
    void nameNextStep(const QString& name) { implicitName_ = name; }
    void closeLooseStep();
    // Undo and Redo the drawing's last step; not while a step is open.
    bool undo(Document& drawing);
    bool redo(Document& drawing);
    void setStepOwner(const QString& owner);
    // Whether the owner's open step has had to go onto the stack so.
    bool stepCrossed() const { return stepCrossed_; }

    // While on, nothing is recorded (a step replayed, a drawing being made);
    // gives whether it was on.
    bool setUnrecorded(bool on);

    // Recording: before a shape changes, once a shape is made, before a
    // page's top level changes. A cell of a geometry row is noted with its
    // row alone.
    void note(Shape& shape, const Cell* cell = nullptr);
    void noteRowInserted(Shape& shape, int row);
    void noteRowDeleted(Shape& shape, int row);
    void noteAdded(Shape& shape);
    void noteTopLevel(Page& page);
    // Takes the shapes (groups with their members) off the page as a step's
    // record, to come back on undo.
    void removeShapes(Page& page, const std::vector<Shape*>& leaving);

private:
    Step* recording(Document& document);
    // Ends the step under way: onto its drawing's stack, or taken back.
    void closeStep(bool commit);
    // Before shape (or its row, any of its rows, or page's top level) changes:
    // another owner's open step that has changed it goes onto the stack.
    void crossSteps(const Shape* shape, const GeometryRow* row = nullptr, bool anyRow = false,
                    const Page* page = nullptr);

    Parts& parts_;
    std::unique_ptr<Step> step_; // the step being recorded
    int stepDepth_ = 0;
    QString stepName_;
    // Whose step_ is, and the open steps of the other owners.
    QString stepOwner_;
    bool stepCrossed_ = false;
    struct OwnedStep {
        std::unique_ptr<Step> step;
        int depth = 0;
        QString name;
        bool crossed = false;
    };
    std::map<QString, OwnedStep> ownedSteps_;
    QString implicitName_;
    bool unrecorded_ = false;
};

} // namespace model
