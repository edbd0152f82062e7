#pragma once

// What every fuzz target shares: an AppState with the demo structure loaded
// and messages that answer by their defaults.

#include "app_state.h"
#include "messages.h"
#include "structure.h"

#include <QString>

namespace fuzzing {

struct Context {
    ui::ScriptedMessages messages;
    core::AppState state;
    Context()
    {
        state.messages = &messages;
        state.AppDir = QStringLiteral(KALVIR_DEMO_DIR);
        state.WorkYear = 2026;
        core::LoadStructure(state, 2026);
        core::LoadPercents(state);
    }
};

inline Context& context()
{
    static Context c;
    c.messages.clear();
    return c;
}

} // namespace fuzzing
