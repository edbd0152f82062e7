#pragma once

// Texts the fills share: directory captions, name markers, headings that
// follow the working period, number texts.

#include <QString>

#include <cstdint>

namespace core {
struct AppState;
}

namespace report_grids {

struct DirectoryRecord;
struct GridFillState;
struct ObjectRecord;
class StructureIndex;

// "Всички раздели", "Раздел А" … "Раздел Г": the caption of a report that
// starts at the root.
QString SectionCaption(int section);

// The caption of a directory row: its indented structure name, the
// section's caption at the root, or "Неидентифициран подраздел #" and its
// id for a directory the structure does not know.
QString DirectoryCaption(const StructureIndex& structure, const DirectoryRecord& dir, int section);

// Whether an investment project's card holds every item its value class
// requires (objects that are no investment project never are marked).
bool MarkedProject(const core::AppState& state, const ObjectRecord& object);

// The name as the financing plan and the named distribution show it:
// "(*name)", "*name", " (name)" or " name" by card and future flag.
QString MarkedName(const ObjectRecord& object, bool markedProject);
// The external-sources report's shorter form: "*name" or " name".
QString ExternalMarkedName(const ObjectRecord& object, bool markedProject);

// While the working sub-investor is a municipality (sSort), the fills keep
// the municipality of the last object they list: the editors offer it for
// a new object.
void NoteListedRegion(const core::AppState& state, const ObjectRecord& object, GridFillState& fill);

// "Усвоено" in plan mode, "Усвоено вкл. 2трим." in quarter 2 (grdRaz).
QString RazAssimilatedHeading(int workPart);

// Decimal text of an amount, the file's form in every locale.
QString Number(std::int64_t value);
// The text of a total shown only when above a threshold ("" otherwise).
QString NumberAbove(std::int64_t value, std::int64_t threshold);

} // namespace report_grids
