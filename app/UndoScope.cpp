#include "app/UndoScope.h"

namespace app {

UndoScope::~UndoScope() {
    if (!open_ || !answering_)
        return;
    try {
        close();
    } catch (const host::HostError&) {
        // The host has closed it for the client it gave up.
    }
}

void UndoScope::open(const QString& name) {
    host_.OpenUndoScope(name);
    open_ = true;
    opened_ = true;
}

void UndoScope::close() {
    open_ = false;
    host_.CloseUndoScope(true);
}

} // namespace app
