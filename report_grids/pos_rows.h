#pragma once

// The row pairs of grdPos: every row kind takes two grid rows (upper and
// lower), the amounts stand per cost type in an estimate block and an
// annual block. The grid merges equal neighbours both across flagged rows
// and down flagged columns, so value texts carry blank prefixes that keep
// neighbouring cells apart; readers compare them trimmed.

#include "grid_rows.h"
#include "report_options.h"

#include <cstdint>
#include <vector>

namespace report_grids {

struct ObjectRecord;
class IdPositions;

// Column layout for n cost types: 2n + 9 columns.
struct PosColumns {
    int n = 0;
    int cols() const { return 2 * n + 9; }
    int estimateTotal() const { return 4; }
    int estimate(int k) const { return 4 + k; } // k = 1..n
    int annualTotal() const { return n + 5; }
    int annual(int k) const { return n + 5 + k; }
    int import() const { return 2 * n + 6; }
    int municipality() const { return 2 * n + 7; }
    int supplier() const { return 2 * n + 8; }
};

// Per listed cost type (PosSrcList order): the annual task and the amount
// reached of the section's groups, the estimate and the amount assimilated
// before the year; the import share. An object pair shows them, a caption
// pair their sums.
struct PosAmounts {
    std::vector<std::int64_t> plan, reached, estimate, before;
    std::int64_t import = 0;
    int objectsWithSectionSources = 0;

    explicit PosAmounts(int costTypes = 0)
        : plan(costTypes, 0), reached(costTypes, 0), estimate(costTypes, 0), before(costTypes, 0)
    {
    }
    PosAmounts& operator+=(const PosAmounts& other);
    static std::int64_t total(const std::vector<std::int64_t>& v);
};

// An object's amounts; cost types the structure does not list are left out
// of the pair and of every total alike.
PosAmounts ObjectPosAmounts(const ObjectRecord& object, int section, int workPart, const IdPositions& costTypes);

void SetGrdPosCaptionRow(GridData& g, int row, const QString& text);

class PosRows {
public:
    PosRows(GridData& grid, GridFillState& fill, int costTypes, int workPart)
        : g_(grid), fill_(fill), cols_{costTypes}, workPart_(workPart)
    {
    }

    void writeCaption(const QString& caption, const PosAmounts& totals);
    void writeSpecificationSummary(const QString& name, int count, bool copySums);
    void writeObject(const ObjectRecord& object, const QString& markedName, const PosAmounts& amounts,
                     bool overPlan);
    void blankLastRow();

private:
    enum class Pair { Caption, Object };
    // A value cell's text: its blanks by column parity and row of the pair,
    // so that no two neighbouring value cells hold equal texts, across or down.
    static QString valueText(const QString& value, bool upper, int col, Pair pair);
    void separateFromAbove(int upperRow, std::initializer_list<int> columns, const QString& padding);

    GridData& g_;
    GridFillState& fill_;
    PosColumns cols_;
    int workPart_;
};

} // namespace report_grids
