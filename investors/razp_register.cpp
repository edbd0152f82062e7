/*
 * Carries out the register's save and delete. SaveRazp checks the form, copies the data folder
 * when the id changes, edits the configuration in memory and writes it; once that has succeeded it
 * updates the working state and the data file. DeleteRazp likewise writes the configuration before
 * it deletes the folder. Both take a ConfigSnapshot before their first edit and restore it when
 * the write fails, so memory and file do not drift apart.
 */
#include "razp_register.h"

#include "app_state.h"
#include "configuration.h"
#include "data_files.h"
#include "helpers.h"
#include "messages.h"
#include "razp_folders.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>

namespace names = core::names;

namespace investors {

namespace {

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The node is a handle passed by value: setting attributes through it changes the entry in the
// configuration document.
void writeContacts(xml::Node entry, const QString& details, const std::array<QString, kContactCount>& values)
{
    core::SetAttr(entry, names::kDetails, details);
    for (int i = 0; i < kContactCount; ++i)
        core::SetAttr(entry, ContactAttributes().at(i), values[size_t(i)]);
}

bool isWorkingFolder(const core::AppState& state, const QString& id)
{
    // Paths are cleaned before comparing, so "x/data_abc/" and "x/data_abc" count as the same
    // folder. An empty DataPath means no working folder, hence no match.
    return !state.DataPath.isEmpty() &&
           QDir::cleanPath(state.DataPath) == QDir::cleanPath(state.DataFolderFor(id));
}

// The configuration as it was before an edit, to put back when the edit
// cannot be written: a configuration in memory that differs from the file
// would be written by the next unrelated save.
class ConfigSnapshot {
public:
    // Must be constructed before the first change to ConfigDoc, since it copies the document as it
    // stands at that moment. Both callers return right after restore() and do not touch the entry
    // nodes they fetched earlier.
    explicit ConfigSnapshot(core::AppState& state) : state_(state) { copy_.copyFrom(state.ConfigDoc); }
    void restore() { state_.ConfigDoc.copyFrom(copy_); }

private:
    core::AppState& state_;
    xml::Document copy_;
};

} // namespace

bool WriteMuni(core::AppState& state, ui::Messages& msg, const QString& id, bool muni)
{
    if (!core::IsUsableRazpEntryId(id)) {
        msg.error(core::RefusedRazpIdText(id));
        return false;
    }
    // The working entry's data are already in memory, so the flag is set there and saved from
    // there. Changing the file alone would be undone by the next save of the loaded document.
    if (isWorkingFolder(state, id) && !state.ElmDoc.isEmpty()) {
        core::SetAttr(state.ElmDoc.root(), names::kMuni, flag(muni));
        return core::SaveDataFile(state);
    }
    const QString path = QDir(state.DataFolderFor(id)).filePath(QStringLiteral("Elm%1.xml").arg(state.WorkYear));
    xml::Document doc;
    QString reason;
    if (!doc.loadFile(path))
        reason = doc.parseError().reason;
    else if (doc.root().name() != names::kPositions)
        reason = QStringLiteral("неочакван основен елемент <%1>").arg(doc.root().name());
    // An empty reason means the file was read and has the expected root. Otherwise nothing is
    // written, so an unreadable data file stays as it is.
    if (!reason.isEmpty()) {
        msg.error(QStringLiteral("Грешка ") + reason + QStringLiteral(" във файл с данни ") + path);
        return false;
    }
    core::SetAttr(doc.root(), names::kMuni, flag(muni));
    return core::SaveDocumentFile(state, doc, path);
}

SaveResult SaveRazp(core::AppState& state, ui::Messages& msg, RazpForm form, int editIndex, ContactBuffer& contacts,
                    const QString& sSelectedRazp)
{
    SaveResult result;
    // The form is a copy, so trimming and lower-casing do not reach the caller's fields; the id
    // finally used is returned in savedId.
    NormaliseRazpForm(form);
    if (const auto refusal = CheckRazpForm(state.ConfigDoc, form, editIndex)) {
        msg.error(refusal->text);
        result.refusal = *refusal;
        return result;
    }

    const QList<xml::Node> entries = RazpEntries(state.ConfigDoc);
    xml::Node entry;
    QString oldId;
    if (editIndex >= 0) {
        if (editIndex >= entries.size())
            return result; // the entry vanished under the window: nothing to edit
        entry = entries.at(editIndex);
        oldId = RegisterIdOf(entry);
        // The files are copied before the configuration is touched. If the user declines or a file
        // fails, the entry still names its old folder and there is no edit to take back.
        if (oldId != form.id && !CopyFolder(state, msg, oldId, form.id)) {
            result.outcome = SaveOutcome::CopyDeclined;
            result.oldId = oldId;
            return result;
        }
    }

    ConfigSnapshot snapshot(state);
    // Worked out now because state.WorkRazp is overwritten further down. With "abc" as the working
    // entry, changing its id to "abd" makes this true; changing its name alone does not.
    const bool renamesWorking = editIndex >= 0 && oldId != form.id && oldId == state.WorkRazp;
    if (editIndex < 0) {
        entry = core::AppendElement(state.ConfigDoc.root(), names::kRazpName, form.name);
        core::SetAttr(entry, names::kId, form.id);
        // A new entry starts with object number 0; an edit does not touch the number it already
        // has.
        core::SetAttr(entry, names::kWorkId, QStringLiteral("0"));
    } else {
        core::SetAttr(entry, names::kId, form.id);
    }
    core::SetAttr(entry, names::kTemp, flag(form.temp));
    core::SetAttr(entry, names::kSort, flag(form.muni));
    // There are three cases. A changed buffer is written to the entry, new or edited. With an
    // unchanged buffer a new entry takes over the contacts of the entry selected last, and an
    // edited one keeps its stored contacts.
    if (!contacts.bSaved) {
        writeContacts(entry, contacts.DetailsEntered ? QStringLiteral("true") : QStringLiteral("false"),
                      contacts.values);
    } else if (editIndex < 0) {
        // What the contact persons window would have shown: the stored
        // persons of the entry selected last.
        const xml::Node selected = RazpEntryById(state.ConfigDoc, sSelectedRazp);
        ContactBuffer stored;
        stored.takeValuesFrom(selected);
        const QString details = core::GetAttr(selected, names::kDetails);
        writeContacts(entry, details.isEmpty() ? QStringLiteral("false") : details, stored.values);
    }
    // A new entry received its name when it was appended, so just an edited one needs it here.
    if (editIndex >= 0)
        entry.setText(form.name);
    if (renamesWorking) // so that the main window finds its entry again
        core::SetChildText(state.ConfigDoc.root(), names::kWorkRazp, form.id);

    // On failure contacts.bSaved is still false if it was before, so persons entered in the window
    // are kept for another attempt.
    if (!core::SaveConfig(state)) {
        snapshot.restore();
        result.outcome = SaveOutcome::NotWritten;
        return result;
    }
    contacts.bSaved = true;
    // The second test catches an edit of the working entry that keeps its id: the name or the
    // sSort flag may have changed, and the state has to follow.
    if (renamesWorking || (editIndex >= 0 && form.id == state.WorkRazp)) {
        state.WorkRazp = form.id;
        state.WorkRazpName = form.name;
        state.DataPath = state.DataFolderFor(form.id);
        state.sSort = form.muni;
    }

    // A new entry has no folder yet, and the data file below needs one; for an existing folder
    // mkpath does nothing.
    QDir().mkpath(state.DataFolderFor(form.id));
    state.DataChanged = true;
    const QString dataFile = QDir(state.DataFolderFor(form.id)).filePath(QStringLiteral("Elm%1.xml").arg(state.WorkYear));
    // An existing data file is kept, such as one that CopyFolder has just brought over. It has to
    // exist before WriteMuni, which loads it from disk unless the entry's data are in memory.
    if (!core::FileExists(dataFile))
        core::WriteXMLFile(state, dataFile, QString());
    WriteMuni(state, msg, form.id, form.muni);

    result.outcome = SaveOutcome::Saved;
    result.savedId = form.id;
    return result;
}

DeleteResult DeleteRazp(core::AppState& state, ui::Messages& msg, int index)
{
    DeleteResult result;
    const QList<xml::Node> entries = RazpEntries(state.ConfigDoc);
    // An index outside the list returns the default result, with no message and nothing changed.
    if (index < 0 || index >= entries.size())
        return result;
    // With no entry left the main window would keep a data folder that is
    // gone, and the program would end at its next load.
    if (entries.size() < 2) {
        msg.error(QStringLiteral("Не можете да изтриете единствения инвеститор"));
        result.outcome = DeleteOutcome::Refused;
        return result;
    }
    xml::Node entry = entries.at(index);
    const ui::Answer a = msg.question(
        QStringLiteral("Потвърдете изтриване на инвеститор ") + RazpListText(entry) +
            QStringLiteral(". При операцията ще бъдат изтрити и всички данни от папката на ивеститора"),
        QStringLiteral("Потвърдете"), ui::Buttons::OkCancel, ui::Icon::Exclamation, ui::Answer::Cancel);
    if (a != ui::Answer::Ok) {
        result.outcome = DeleteOutcome::Cancelled;
        return result;
    }

    // Id, neighbour and working flag are read while the entry is still in the document. The size
    // check above guarantees a neighbour: index 0 takes entry 1, index 2 takes entry 1 as well.
    const QString id = RegisterIdOf(entry);
    // The neighbour is taken by id before the entry goes, so that the main
    // window lands on the entry meant and not on whatever moved into its place.
    const QString neighbour = RegisterIdOf(entries.at(index == 0 ? 1 : index - 1));
    const bool wasWorking = id == state.WorkRazp;

    ConfigSnapshot snapshot(state);
    entry.remove();
    if (!core::SaveConfig(state)) {
        snapshot.restore();
        result.outcome = DeleteOutcome::NotWritten;
        return result;
    }
    // Done after the configuration is written: had that failed, the entry would be back and its
    // data must still be there. Files that cannot be deleted are reported by DeleteFolder, and the
    // entry is gone all the same.
    DeleteFolder(state, msg, id);
    state.DataChanged = true;
    result.outcome = DeleteOutcome::Deleted;
    // switchTo is filled just when the working entry was deleted; otherwise the main window can
    // stay where it is.
    if (wasWorking)
        result.switchTo = neighbour;
    return result;
}

} // namespace investors
