#pragma once

// What a caller does around an object editor (wizard, attribute editor):
// before opening it, a snapshot of the configuration (a new object's number
// is raised in ConfigDoc at once); after it closes, save or give back.
//
//     object_editor::ObjectEditSession session(state);   // CurObjectID set
//     FrmWizardNew wizard(state, messages, this);
//     wizard.exec();
//     const auto outcome = session.finish();
//     if (outcome.changed) ShowReport(CurPath);
//
// The editors work on a copy of the element and change ElmDoc only when the
// user saves, so after a cancel ElmDoc needs no reload: it still holds what
// it held when the editor opened.

#include "xml_document.h"

namespace core {
struct AppState;
}

namespace object_editor {

// A copy of ConfigDoc, put back after a cancelled new object.
class ConfigSnapshot {
public:
    explicit ConfigSnapshot(const core::AppState& state);
    // ConfigDoc becomes the snapshot again (node handles into ConfigDoc taken
    // before turn null); when the configuration file on disk no longer holds
    // the same bytes (it was saved meanwhile, for example with the raised
    // number), it is written again so that the file gives the number back too.
    // False when that write failed (its message has been shown).
    bool restore(core::AppState& state) const;

private:
    xml::Document doc_;
};

struct EditOutcome {
    bool changed = false; // the editor reported a change (DataChanged)
    bool saved = false;   // ...and the files were written
};

class ObjectEditSession {
public:
    // Takes the snapshot; a new object is one opened with CurObjectID "".
    explicit ObjectEditSession(core::AppState& state);
    bool isNewObject() const { return newObject_; }
    // DataChanged set: saves the configuration (a new object's raised
    // number) and then the data file. Clear: after a new object the
    // configuration is given back; ElmDoc is left as it is.
    EditOutcome finish();

private:
    core::AppState& state_;
    bool newObject_;
    ConfigSnapshot snapshot_;
};

} // namespace object_editor
