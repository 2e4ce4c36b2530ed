#pragma once

#include "host/Host.h"

#include <QString>

namespace app {

// The host's undo scope around one drawing, so that Undo in the host takes
// the whole of it back. Both calls go with the batches sent anyway; on a way
// out that did not close it, it is closed with what was drawn, so that a
// failed drawing's shapes are one step too. A host given up on closes it itself.
class UndoScope {
public:
    explicit UndoScope(const host::HostApplication& host) : host_(host) {}
    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;
    ~UndoScope();

    void open(const QString& name);
    void close();
    void hostSilent() { answering_ = false; }
    // Whether it was opened: what follows is drawn inside it.
    bool opened() const { return opened_; }

private:
    const host::HostApplication& host_;
    bool open_ = false;
    bool opened_ = false;
    bool answering_ = true;
};

} // namespace app
