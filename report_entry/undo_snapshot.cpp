/*
 * Copies the data document aside with its result flag and puts both back; the snapshot stays taken
 * after a restore, which can then be repeated.
 */
#include "undo_snapshot.h"

#include "app_state.h"

namespace report_entry {

void UndoSnapshot::take(core::AppState& state)
{
    state.ScratchDoc.copyFrom(state.ElmDoc);
    dataChanged_ = state.DataChanged;
    taken_ = true;
}

bool UndoSnapshot::restore(core::AppState& state) const
{
    if (!taken_)
        return false;
    state.ElmDoc.copyFrom(state.ScratchDoc);
    state.DataChanged = dataChanged_;
    return true;
}

} // namespace report_entry
