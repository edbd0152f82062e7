#include "edit_session.h"

#include "app_state.h"
#include "data_files.h"

#include <QFile>

namespace object_editor {

ConfigSnapshot::ConfigSnapshot(const core::AppState& state) { doc_.copyFrom(state.ConfigDoc); }

bool ConfigSnapshot::restore(core::AppState& state) const
{
    state.ConfigDoc.copyFrom(doc_);
    if (!QFile::exists(state.ConfigPath()))
        return true; // nothing on disk to give the number back in
    // Compared as documents, not as bytes: the file keeps its own layout as
    // long as it says the same.
    xml::Document onDisk;
    if (onDisk.loadFile(state.ConfigPath()) && onDisk.toBytes() == state.ConfigDoc.toBytes())
        return true;
    return core::SaveConfig(state);
}

ObjectEditSession::ObjectEditSession(core::AppState& state)
    : state_(state), newObject_(state.CurObjectID.isEmpty()), snapshot_(state)
{
}

EditOutcome ObjectEditSession::finish()
{
    EditOutcome out;
    out.changed = state_.DataChanged;
    if (!out.changed) {
        if (newObject_)
            snapshot_.restore(state_);
        return out;
    }
    bool ok = true;
    if (newObject_)
        ok = core::SaveConfig(state_);
    // The data file is written even when the configuration could not be:
    // the object is in memory and the user was told about the failure.
    ok = core::SaveDataFile(state_) && ok;
    out.saved = ok;
    return out;
}

} // namespace object_editor
