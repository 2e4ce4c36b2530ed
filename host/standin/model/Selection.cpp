// Which shapes a window has selected, a group made of them, and deleting them.
#include "host/standin/model/Selection.h"

#include "host/standin/model/Model.h"
#include "host/standin/model/ModelParts.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <limits>

namespace model {

using namespace detail;

// window.page_ is null in a window that shows a stencil. Since refuse does not return, the
// reference handed back has a page behind it.
Page& Selection::pageOfWindow(const Window& window) const {
    if (!window.page_)
        refuse(errors::NoPage, QStringLiteral("This window shows a stencil, not a page."));
    return *window.page_;
}

// Empties the ordered list and the lookup set together, because the other methods count on both
// naming the same shapes.
void Selection::deselectAll(Window& window) {
    window.selection_.clear();
    window.selected_.clear();
    parts_.changed();
}

// The checks run before anything is touched, so a refused call leaves the selection as it was.
// Requiring the shape to be on the window's own page lets group and deleteSelected work with
// window.page_ alone.
void Selection::select(Window& window, Shape& shape, int flags) {
    if (!window.page_)
        refuse(errors::NotOnPage,
               QStringLiteral("A stencil window shows no page; select shapes in a drawing "
                              "window."));
    if (shape.kind_ == ShapeKind::PageSheet)
        refuse(errors::BadSelection, QStringLiteral("The page sheet cannot be selected."));
    if (shape.page_ != window.page_)
        refuse(errors::NotOnPage,
               QStringLiteral("%1 is not on the page that this window shows.").arg(shape.name_));
    // selection_ holds the order in which shapes were added, selected_ answers whether a shape is
    // among them. Adding a shape again keeps its first place: A, B and then A stays A, B.
    if (flags == selectAdd) {
        if (!window.selected_.contains(&shape)) {
            window.selection_.push_back(&shape);
            window.selected_.insert(&shape);
        }
    } else {
        window.selection_ = {&shape};
        window.selected_ = {&shape};
    }
    parts_.changed();
}

int Selection::selectionCount(const Window& window) const {
    return static_cast<int>(window.selection_.size());
}

// Items come in the order they were selected, so after A and then B, index 2 reads selection[1]
// and gives B. Index 0 and an index above selectionCount are refused.
Shape& Selection::selectionItem(const Window& window, int index) const {
    const auto& selection = window.selection_;
    if (selection.empty())
        refuse(errors::EmptySelection, QStringLiteral("Nothing is selected in this window."));
    if (index < 1 || index > static_cast<int>(selection.size()))
        refuse(errors::BadIndex,
               QStringLiteral("Item %1 is not in the selection, which holds %2 shapes counted "
                              "from 1.")
                   .arg(index)
                   .arg(selection.size()));
    return *selection[static_cast<std::size_t>(index - 1)];
}

// Moves the selected shapes out of their lists into a new group shape. Room and extent are checked
// first, because from the history notes on the document's lists and parents are being changed.
Shape& Selection::group(Window& window) {
    if (window.selection_.empty())
        refuse(errors::EmptySelection, QStringLiteral("Nothing is selected to group."));
    parts_.documents->checkRoom(*window.page_);
    const std::vector<Shape*> members = window.selection_;
    {
        // The group's extent must be a size the host can hold: measured as
        // below, where the members' cells count in the page's frame.
        std::vector<Shape*> parents;
        // Without a parent a shape is placed by its own cells directly on the page, which is how
        // it will count once it has left its old group. The parents are saved in member order and
        // put back right after measuring, before a refusal can leave this block.
        for (Shape* member : members) {
            parents.push_back(member->parent_);
            member->parent_ = nullptr;
        }
        // Starting from infinities lets the first corner set all four bounds. With no corners at
        // all left stays infinite, and the test below lets that case through.
        double left = std::numeric_limits<double>::infinity();
        double bottom = left, right = -left, top = -left;
        for (Shape* member : members)
            for (const Point& p : parts_.placement->pageCorners(*member)) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                bottom = std::min(bottom, p.y);
                top = std::max(top, p.y);
            }
        for (std::size_t i = 0; i < members.size(); ++i)
            members[i]->parent_ = parents[i];
        // Finite corners can still overflow when combined. From -1e308 to 1e308 the width 2e308 is
        // infinite; with both bounds at 1e308 the width is 0, but their sum overflows before it is
        // halved for the pin.
        if (std::isfinite(left) &&
            (!std::isfinite(right - left) || !std::isfinite(top - bottom) ||
             !std::isfinite((left + right) / 2) || !std::isfinite((bottom + top) / 2)))
            refuse(errors::BadValue,
                   QStringLiteral("The selected shapes spread too far to be measured as a group."));
    }
    // A copy, not a reference: unselect takes shapes out of window.selected_ further down, while
    // this set must go on naming every member.
    const QSet<const Shape*> memberSet = window.selected_;
    Page& page = *window.page_;
    // What changes, for undo: the page's top level, the members and the groups
    // they leave.
    if (std::any_of(members.begin(), members.end(), [](const Shape* s) { return !s->parent_; }))
        parts_.history->noteTopLevel(page);
    // Noted while lists and parents are still the old ones, since undo needs the state from before
    // the change.
    for (Shape* member : members) {
        parts_.history->note(*member);
        if (member->parent_)
            parts_.history->note(*member->parent_);
    }

    // Out of the lists they are in (the page's top level, old groups), each
    // list gone through once.
    std::vector<std::vector<Shape*>*> lists;
    // Members that share a list add it once, so each list is filtered in a single pass however
    // many members leave it.
    QSet<const std::vector<Shape*>*> seen;
    for (Shape* member : members) {
        auto* siblings = member->parent_ ? &member->parent_->members_ : &member->page_->topLevel_;
        if (!seen.contains(siblings)) {
            seen.insert(siblings);
            lists.push_back(siblings);
        }
    }
    for (std::vector<Shape*>* siblings : lists)
        siblings->erase(std::remove_if(siblings->begin(), siblings->end(),
                                       [&](const Shape* s) { return memberSet.contains(s); }),
                        siblings->end());
    // Only now may the parents go: the loop that collected the lists read parent_ to find where
    // each member stood.
    for (Shape* member : members)
        member->parent_ = nullptr;

    // The members keep their cells; those now count in the group's frame,
    // which at this moment is the page's.
    double left = std::numeric_limits<double>::infinity();
    double bottom = left, right = -left, top = -left;
    for (Shape* member : members) {
        for (const Point& p : parts_.placement->pageCorners(*member)) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            bottom = std::min(bottom, p.y);
            top = std::max(top, p.y);
        }
    }
    if (!std::isfinite(left))
        left = bottom = right = top = 0;

    Shape& group = parts_.documents->addShape(page, parts_.documents->makeShape(ShapeKind::Group));
    // Pin and local pin get the same numbers, so an unturned group maps its frame onto the page
    // unchanged. Corners from 2 to 6 across and 1 to 3 up give a pin of (4, 2), a width of 4 and a
    // height of 2; Affine::placement then has a shift of 4 - 4 and 2 - 2, so no member moves.
    const double pinX = (left + right) / 2, pinY = (bottom + top) / 2;
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::pinX), pinX);
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::pinY), pinY);
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::width), right - left);
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::height),
                            top - bottom);
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::locPinX), pinX);
    parts_.cells->setNumber(group, *parts_.cells->findCell(group, wire::cell::locPinY), pinY);
    for (Shape* member : members)
        member->parent_ = &group;
    group.members_ = members;

    // Shapes on one page can be selected in several windows, so the members leave every selection,
    // and then this window alone selects the new group.
    unselect(memberSet);
    window.selection_ = {&group};
    window.selected_ = {&group};
    parts_.documents->edited(window.document_);
    return group;
}

// Reduces the selection to its topmost shapes, detaches those from the lists that hold them, and
// hands them over with everything inside them as one undo step. The step begins after the
// refusals, so a refused call opens none.
void Selection::deleteSelected(Window& window) {
    if (!window.page_)
        refuse(errors::NotOnPage,
               QStringLiteral("A stencil window shows no page; delete shapes in a drawing "
                              "window."));
    if (window.selection_.empty())
        refuse(errors::EmptySelection, QStringLiteral("Nothing is selected to delete."));
    Page& page = *window.page_;
    parts_.history->beginStep(QStringLiteral("Delete"));
    // The selected shapes whose group is not selected too, and every shape
    // that goes with them.
    std::vector<Shape*> tops;
    for (Shape* shape : window.selection_) {
        bool inside = false;
        // Climbs through all enclosing groups, not just the nearest. With group G holding group H
        // holding A, selecting G and A leaves only G as a top, since A goes with it and must not
        // be collected twice.
        for (Shape* up = shape->parent_; up && !inside; up = up->parent_)
            inside = window.selected_.contains(up);
        if (!inside)
            tops.push_back(shape);
    }
    std::vector<Shape*> leaving;
    for (Shape* top : tops) {
        // Walks the group tree with a list used as a stack, so nested groups need no recursion. A
        // group enters leaving before its members.
        std::vector<Shape*> queue{top};
        while (!queue.empty()) {
            Shape* shape = queue.back();
            queue.pop_back();
            leaving.push_back(shape);
            for (Shape* member : shape->members_)
                queue.push_back(member);
        }
    }
    const QSet<const Shape*> topSet(tops.begin(), tops.end());
    if (std::any_of(tops.begin(), tops.end(), [](const Shape* s) { return !s->parent_; })) {
        parts_.history->noteTopLevel(page);
        auto& top = page.topLevel_;
        top.erase(std::remove_if(top.begin(), top.end(),
                                 [&](const Shape* s) { return topSet.contains(s); }),
                  top.end());
    }
    // Only a top has to be taken out of its group's list. Shapes deeper down stay in the member
    // lists of groups that are leaving as well.
    for (Shape* shape : tops)
        if (Shape* group = shape->parent_) {
            parts_.history->note(*group);
            auto& members = group->members_;
            members.erase(std::remove(members.begin(), members.end(), shape), members.end());
        }
    parts_.history->removeShapes(page, leaving);
    parts_.documents->edited(page.document_);
    parts_.history->endStep(true);
}

// Goes through the windows of all documents listed, keeping the order of what remains. It does not
// announce the change itself; group does so through edited.
void Selection::unselect(const QSet<const Shape*>& shapes) {
    for (const auto& window : parts_.documents->windows()) {
        auto& selection = window->selection_;
        selection.erase(std::remove_if(selection.begin(), selection.end(),
                                       [&](const Shape* s) {
                                           // Dropping the shape from the set inside the test is
                                           // sound because remove_if applies the test once to each
                                           // element. List and set thus lose the same shapes.
                                           if (!shapes.contains(s))
                                               return false;
                                           window->selected_.remove(s);
                                           return true;
                                       }),
                        selection.end());
    }
}

} // namespace model
