#pragma once

// The rows of grdRaz, shared by the financing-plan fill and the
// external-sources fill: caption rows, specification summary rows, object
// rows and the blank last row, each written in the order the readers of the
// grid rely on (later colours cover earlier ones).

#include "grid_rows.h"
#include "report_options.h"

#include <cstdint>
#include <vector>

namespace report_grids {

struct ObjectRecord;
class IdPositions;

// The first column of the sources of financing.
constexpr int kRazFirstSourceCol = 5;

// The amounts of grdRaz: per listed source of financing (in RazSrcList
// order) its amount for the working period, the annual plans, and the
// amounts reached. One object's row shows them; a directory's caption row
// shows their sums, so the two always agree.
struct RazAmounts {
    std::vector<std::int64_t> sources;
    std::vector<bool> present; // some amount of that source was met
    std::int64_t plan = 0;
    std::int64_t reached = 0;
    int objects = 0;

    explicit RazAmounts(int sourceCount = 0) : sources(sourceCount, 0), present(sourceCount, false) {}
    RazAmounts& operator+=(const RazAmounts& other);
};

// An object's amounts of the section's sources. Sources the structure does
// not list are left out, of the row and of every total alike.
RazAmounts ObjectRazAmounts(const ObjectRecord& object, int section, int workPart, const IdPositions& sources);

// Every cell of the row holds `text`; the row merges equal neighbours.
void SetGrdRazCaptionRow(GridData& g, int row, const QString& text);

class RazRows {
public:
    RazRows(GridData& grid, GridFillState& fill, int workPart) : g_(grid), fill_(fill), workPart_(workPart) {}

    // A directory caption with its totals. The external-sources report
    // colours the whole row as a sum row first and writes only the source
    // columns its objects use.
    void writeCaption(const QString& caption, const RazAmounts& totals, bool external);
    // "#", "спесиф. " and the name, the count, and with sums a copy of the
    // caption row right above.
    void writeSpecificationSummary(const QString& name, const QString& count, bool copySums);
    void writeObject(const ObjectRecord& object, const QString& markedName, const RazAmounts& amounts,
                     bool overPlan);
    // The directory ends by turning the last row back into a blank row.
    void blankLastRow();

private:
    void applyTrailingBlankRule(int row);

    GridData& g_;
    GridFillState& fill_;
    int workPart_;
};

} // namespace report_grids
