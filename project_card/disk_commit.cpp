#include "disk_commit.h"

#include "app_state.h"
#include "card_records.h"
#include "data_files.h"
#include "helpers.h"
#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QList>

namespace names = core::names;

namespace project_card {

void ReplaceChild(xml::Node parent, const QString& name, const xml::Node& replacement)
{
    if (!parent)
        return;
    xml::Node old = parent.firstChildElement(name);
    QList<xml::Node> following;
    for (xml::Node n = old ? old.nextSiblingElement() : xml::Node(); n; n = n.nextSiblingElement())
        following.append(n);
    if (old)
        old.remove();
    if (replacement)
        parent.appendCopy(replacement);
    // Moving the later siblings behind the copy puts it back where the old
    // child stood.
    for (const xml::Node& n : following)
        parent.appendChild(n);
}

bool CommitObjectChange(core::AppState& state, const QString& objectId,
                        const std::function<bool(xml::Node diskElement)>& change)
{
    const QString path = state.DataFilePath(state.WorkYear);
    xml::Document disk;
    xml::Node element;
    if (core::FileExists(path) && disk.loadFile(path) && disk.root().name() == names::kPositions)
        element = core::FindObject(disk, objectId);
    if (!element)
        return core::SaveDataFile(state);
    if (!change(element))
        return true; // nothing of it is on disk: nothing to write
    return core::SaveDocumentFile(state, disk, path);
}

bool SaveObjectTable(core::AppState& state, const QString& objectId)
{
    const xml::Node memory = core::FindObject(state.ElmDoc, objectId).firstChildElement(names::kTable);
    return CommitObjectChange(state, objectId, [&](xml::Node element) {
        if (!memory && !element.firstChildElement(names::kTable))
            return false;
        ReplaceChild(element, names::kTable, memory);
        return true;
    });
}

bool CommitCardDocRemoval(core::AppState& state, const QString& objectId, const QString& itemId,
                          const QString& storedName)
{
    return CommitObjectChange(state, objectId, [&](xml::Node element) {
        xml::Node card = element.firstChildElement(names::kCard);
        for (xml::Node record : CardDocRecords(card, itemId)) {
            if (record.text() == storedName) {
                record.remove();
                RenumberCardDocs(card, itemId);
                return true;
            }
        }
        return false;
    });
}

bool CommitTableDocRemoval(core::AppState& state, const QString& objectId, int docId)
{
    return CommitObjectChange(state, objectId, [&](xml::Node element) {
        const xml::Node table = element.firstChildElement(names::kTable);
        bool removed = false;
        for (xml::Node docs : table.childElements(names::kDocs)) {
            if (core::ToInt32Or(docs.attr(names::kId), -1) == docId) {
                docs.remove();
                removed = true;
            }
        }
        return removed;
    });
}

} // namespace project_card
