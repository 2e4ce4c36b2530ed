#pragma once

#include "host/standin/model/Objects.h"

#include <QSet>

namespace model {

struct Parts;

// What a window has selected, and what is done with it: grouped or deleted.
// Select adds with selectAdd and replaces the selection otherwise. A member
// of a group can be selected too; grouping it takes it out of its old group
// with its cells as they are. A new group's members keep their cells, which
// now count in the group's frame (at that moment the page's); its pin sits at
// the middle of their extent, where LocPinX and LocPinY say it is in that
// frame, and moving or turning the group moves or turns them on the page.
class Selection {
public:
    explicit Selection(Parts& parts) : parts_(parts) {}

    Page& pageOfWindow(const Window& window) const;
    void deselectAll(Window& window);
    void select(Window& window, Shape& shape, int flags);
    int selectionCount(const Window& window) const;
    Shape& selectionItem(const Window& window, int index) const; // from 1
    Shape& group(Window& window);
    // Deletes the window's selection, a group with its members. Cells of other
    // shapes whose formulas name a deleted cell keep their last values; their
    // formulas name no cell from then on, until undo brings the shape back.
    void deleteSelected(Window& window);
    // The shapes leave every window's selection.
    void unselect(const QSet<const Shape*>& shapes);

private:
    Parts& parts_;
};

} // namespace model
