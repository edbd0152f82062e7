#pragma once

// What the parts of the quarterly entry window share: the working state,
// the messages, the working quarter K, the section G, the mode, and the
// element of the object shown (taken again by id whenever its handle went
// null, as after the undo).

#include "app_state.h"
#include "messages.h"
#include "object_amounts.h"
#include "xml_tools.h"

namespace report_entry {

// The width of an amount box, and of a column of amounts in the sources
// grid beside the boxes.
constexpr int kBoxWidthTwips = 855;

struct EntryContext {
    EntryContext(core::AppState& s, ui::Messages& m) : state(s), messages(m) {}

    core::AppState& state;
    ui::Messages& messages;
    int K = 0;         // WorkPart: the working quarter
    int G = 1;         // the section of the selected tab
    bool editMode = false;
    QString objectId;  // the object shown; "" when none
    xml::Node element; // its element; null when none

    bool quarterValid() const { return K >= 1 && K <= 4; }

    xml::Node currentElement()
    {
        if (element.isNull() && !objectId.isEmpty())
            element = core::FindObject(state.ElmDoc, objectId);
        return element;
    }
};

} // namespace report_entry
