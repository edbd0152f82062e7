/*
 * Reads the structure document once into hashes, so that later lookups of directories,
 * specifications and amount columns need no search of the XML. The constructor does all the
 * filling and the lookups only read, returning pointers into the index or null. Wherever an id or
 * chain occurs twice, the first in document order is kept. The grdRazGetCol and grdPosGetCol
 * functions work without the index, scanning the lists of the state directly.
 */
#include "structure_index.h"

#include "app_state.h"
#include "report_fills.h"
#include "xml_names.h"

namespace names = core::names;

namespace report_grids {

namespace {

// Chains are keyed by a separator no id can hold in a data file written by
// the program, so that nested lookups never collide.
QString nestedKey(const QStringList& chain) { return chain.join(QChar(0x1F)); }

// Walks the tree depth first, handing each child the chain of ids above it. A null parent has no
// children, so a missing classification leaves both hashes empty.
void indexDirectories(const xml::Node& parent, const QStringList& chain, QHash<QString, QString>& byChain,
                      QHash<QString, QString>& byId)
{
    for (xml::Node d = parent.firstChildElement(names::kDir); d; d = d.nextSiblingElement(names::kDir)) {
        const QString id = d.attr(names::kId);
        const QString name = d.attr(names::kName);
        const QStringList own = chain + QStringList{id};
        const QString key = nestedKey(own);
        // QHash::insert replaces an existing value, so the check is what keeps the first entry.
        if (!byChain.contains(key))
            byChain.insert(key, name);
        if (!byId.contains(id))
            byId.insert(id, name);
        indexDirectories(d, own, byChain, byId);
    }
}

} // namespace

QString ChainKey(const QStringList& chain) { return chain.join(QLatin1Char('-')); }

std::optional<std::int32_t> CanonicalId(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Writing the number back rejects texts toInt accepts but would not write: "+5" parses as 5,
    // yet comes back as "5".
    if (!ok || QString::number(value) != text)
        return std::nullopt;
    return value;
}

IdPositions::IdPositions(const QList<xml::Node>& list) : size_(int(list.size()))
{
    for (int i = 0; i < list.size(); ++i) {
        const std::optional<std::int32_t> id = CanonicalId(list[i].attr(names::kId));
        // Skipped entries still count: i is the place in the whole list, so a bad id does not
        // shift the columns after it.
        if (id && indexOf(*id) < 0)
            positions_.emplace_back(*id, i);
    }
}

int grdRazGetCol(const core::AppState& state, const QString& srcID)
{
    for (int i = 0; i < state.RazSrcList.size(); ++i)
        if (state.RazSrcList[i].attr(names::kId) == srcID)
            return 5 + i;
    return 0;
}

// The list fills two blocks of columns. With three entries the first block is 5 to 7 and the
// curYear block 9 to 11, so the second entry gives 6 or 10. The result 0 means the id is not
// listed.
int grdPosGetCol(const QList<xml::Node>& PosSrcList, const QString& srcID, bool curYear)
{
    const int n = int(PosSrcList.size());
    for (int i = 0; i < n; ++i)
        if (PosSrcList[i].attr(names::kId) == srcID)
            return curYear ? n + 5 + (i + 1) : (i + 1) + 4;
    return 0;
}

int grdPosGetCol(const core::AppState& state, const QString& srcID, bool curYear)
{
    return grdPosGetCol(state.PosSrcList, srcID, curYear);
}

StructureIndex::StructureIndex(const core::AppState& state)
    : sources_(state.RazSrcList), costTypes_(state.PosSrcList)
{
    const xml::Node root = state.StrDoc.root();
    const xml::Node directories = root.firstChildElement(names::kDirectories);
    hasDirectories_ = !directories.isNull();

    // Pre-order, so that the first directory of an id in document order wins,
    // as a query for it would find it.
    indexDirectories(directories, {}, byChain_, byId_);

    const xml::Node apendixes = root.firstChildElement(names::kApendixes);
    for (xml::Node a = apendixes.firstChildElement(names::kApendix); a;
         a = a.nextSiblingElement(names::kApendix)) {
        ApendixInfo info{a.attr(names::kId), a.attr(names::kName), a.attr(names::kCode), a.attr(names::kColName),
                         a.attr(names::kColTitle), {}};
        // Taken before the append at the end of the loop, this is the position the record will
        // get.
        const int index = int(apendixes_.size());
        for (xml::Node d = a.firstChildElement(names::kDir); d; d = d.nextSiblingElement(names::kDir)) {
            const QString key = d.attr(names::kId);
            info.chains << key;
            if (!specificationByKey_.contains(key))
                specificationByKey_.insert(key, index);
        }
        if (!apendixById_.contains(info.id))
            apendixById_.insert(info.id, index);
        apendixes_.append(info);
    }
}

// The pointer leads into the index and must not outlive it.
const QString* StructureIndex::directoryName(const QStringList& chain) const
{
    const auto it = byChain_.constFind(nestedKey(chain));
    return it == byChain_.constEnd() ? nullptr : &it.value();
}

const QString* StructureIndex::directoryNameById(const QString& id) const
{
    const auto it = byId_.constFind(id);
    return it == byId_.constEnd() ? nullptr : &it.value();
}

const ApendixInfo* StructureIndex::specificationOf(const QString& chainKey) const
{
    // The root's empty key is never a specification directory.
    if (chainKey.isEmpty())
        return nullptr;
    const auto it = specificationByKey_.constFind(chainKey);
    return it == specificationByKey_.constEnd() ? nullptr : &apendixes_[it.value()];
}

const ApendixInfo* StructureIndex::apendix(const QString& id) const
{
    const auto it = apendixById_.constFind(id);
    return it == apendixById_.constEnd() ? nullptr : &apendixes_[it.value()];
}

} // namespace report_grids
