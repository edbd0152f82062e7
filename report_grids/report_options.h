#pragma once

// What the main window hands the fills besides the documents, and what it
// takes back from them.

#include "xml_names.h"

#include <QString>

namespace report_grids {

// The report kinds in the order of the report selector.
enum class ReportKind {
    None = -1, // at start-up, before the selector is filled: clear only
    FinancingPlan = 0,     // "Разчет за финансиране"
    NamedDistribution = 1, // "Поименно разпределение"
    Specifications = 2,    // "Спесификации"
    ExternalSources = 3,   // "Външни източници"
};

// The check boxes of the main window as the fills read them.
struct ReportOptions {
    bool sums = true;            // chkSums "Раздели": a caption row with totals per directory
    bool objects = true;         // chkObjects "Позиции": object rows (and specification summary rows)
    bool specifications = false; // chkSpesifications "Детайли спесификации": objects instead of a summary row
};

// How a layout sizes its grid.
struct LayoutOptions {
    bool fixedColumns = false; // chkFixed "Заключване на колони"
    bool autoFit = true;       // AutoFitColumns
    int widthTwips = 6735;     // the grid's width, for the default column widths
};

// The fill state of the main window that the three grids share. One
// refresh resets it through the clears and carries it from one fill to the
// next (the shading of grdPos continues from the count grdRaz left).
struct GridFillState {
    int ObjectRowCount = 0;
    // Whether the outermost directory of the last fill held matching objects.
    bool HasObjects = false;
    // The municipality of the last object listed while sSort is set; the
    // window copies it into sRegi1/sRegi2 when `regionListed`.
    bool regionListed = false;
    QString sRegi1;
    QString sRegi2;
    // Field and heading of the specification grid's column 3, as the last
    // reset of that grid found them; the window copies them into AppState.
    QString colname = core::names::kCount;
    QString colTitle = QStringLiteral("Бр.");
    // The specification-tree key of the node whose rows grdApendix holds:
    // set by its fill, cleared by its reset ("" when it shows no report).
    QString apendixKey;
};

} // namespace report_grids
