#pragma once

// The quarterly entry's undo: a copy of the whole data document in
// ScratchDoc, taken when editing of an object begins and put back by
// "Отказ". The result flag is part of the snapshot too: edits that are
// undone must not make the caller save.

namespace core {
struct AppState;
}

namespace report_entry {

class UndoSnapshot {
public:
    void take(core::AppState& state);
    // Puts ElmDoc back as it was at take(); every node taken from ElmDoc
    // before turns null and must be taken again by id. False when no
    // snapshot was taken.
    bool restore(core::AppState& state) const;
    bool taken() const { return taken_; }

private:
    bool taken_ = false;
    bool dataChanged_ = false;
};

} // namespace report_entry
