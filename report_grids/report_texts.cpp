/*
 * Turns directory and object records, flags and amounts into the strings the report grids show. A
 * directory's chain is looked up in the structure index and comes back as an indented caption. An
 * object's marker is decided first by MarkedProject, whose result the caller passes on to
 * MarkedName or ExternalMarkedName. NoteListedRegion builds no text: it stores the listed object's
 * region in the fill state it is given.
 */
#include "report_texts.h"

#include "app_state.h"
#include "data_index.h"
#include "numbers.h"
#include "report_options.h"
#include "structure.h"
#include "structure_index.h"

namespace report_grids {

QString SectionCaption(int section)
{
    switch (section) {
    case 1: return QStringLiteral("Раздел А");
    case 2: return QStringLiteral("Раздел Б");
    case 3: return QStringLiteral("Раздел В");
    case 4: return QStringLiteral("Раздел Г");
    default: return QStringLiteral("Всички раздели");
    }
}

QString DirectoryCaption(const StructureIndex& structure, const DirectoryRecord& dir, int section)
{
    // Two blanks per level below the root.
    const QString indent(2 * int(dir.chain.size()), QLatin1Char(' '));
    // Without a classification the root has no section caption either; it gets the unidentified
    // text below, since an empty chain is never looked up.
    if (dir.chain.isEmpty() && structure.hasDirectories())
        return SectionCaption(section);
    const QString* name = dir.chain.isEmpty() ? nullptr : structure.directoryName(dir.chain);
    if (!name)
        return indent + QStringLiteral("Неидентифициран подраздел #") + dir.id;
    return indent + *name;
}

bool MarkedProject(const core::AppState& state, const ObjectRecord& object)
{
    // The card check is only asked for investment projects: the marker needs both.
    return object.InvestProject == 1 && core::CheckCardContent(state, object.node, double(object.Suma));
}

QString MarkedName(const ObjectRecord& object, bool markedProject)
{
    const bool future = object.Future == 1;
    if (markedProject)
        return future ? QStringLiteral("(*") + object.Name + QLatin1Char(')') : QLatin1Char('*') + object.Name;
    return future ? QStringLiteral(" (") + object.Name + QLatin1Char(')') : QLatin1Char(' ') + object.Name;
}

QString ExternalMarkedName(const ObjectRecord& object, bool markedProject)
{
    return (markedProject ? QLatin1Char('*') : QLatin1Char(' ')) + object.Name;
}

void NoteListedRegion(const core::AppState& state, const ObjectRecord& object, GridFillState& fill)
{
    // With sSort off the three fields keep whatever an earlier call stored.
    if (!state.sSort)
        return;
    fill.regionListed = true;
    fill.sRegi1 = object.RegionName;
    fill.sRegi2 = object.Region;
}

QString RazAssimilatedHeading(int workPart)
{
    if (workPart == 0)
        return QStringLiteral("Усвоено");
    return QStringLiteral("Усвоено вкл. ") + QString::number(workPart) + QStringLiteral("трим.");
}

QString Number(std::int64_t value) { return core::NumberText(value); }

QString NumberAbove(std::int64_t value, std::int64_t threshold)
{
    // The comparison is strict: with threshold 0, a value of 0 gives "" and 1 gives "1".
    return value > threshold ? core::NumberText(value) : QString();
}

} // namespace report_grids
