#pragma once

// The seam between the main window and the report grids: the window owns
// the three grids and decides when each is laid out, reset, filled and
// fitted; the fills decide what goes into the cells. The default members do
// nothing, so the window runs before any fill is there.

#include "grid_data.h"
#include "xml_document.h"

#include <QString>

#include <vector>

namespace core {
struct AppState;
class ReportTree;
} // namespace core

namespace mainwin {

// What the fills read of the main window, at the moment of use.
struct ReportContext {
    core::AppState& state;
    // The tree shown; for the specifications its selected node is where
    // the fill starts.
    const core::ReportTree& tree;
    int reportKind; // the report selector's index; -1 before it is filled
    bool chkObjects;
    bool chkSums;
    bool chkSpesifications;
    bool chkFixed;
    bool AutoFitColumns;
    // Fill state shared by the three grids (shading counter, skip test).
    int& ObjectRowCount;
    bool& HasObjects;
};

class ReportFills {
public:
    virtual ~ReportFills() = default;

    // Layouts: columns, headings, fixed rows and columns, for a grid
    // `widthTwips` wide. Run at start-up and whenever the classification
    // tree is rebuilt.
    virtual void InitGrdRaz(grid::GridData&, int /*widthTwips*/, ReportContext&) {}
    virtual void InitGrdPos(grid::GridData&, int /*widthTwips*/, ReportContext&) {}
    virtual void InitGrdApendix(grid::GridData&, int /*widthTwips*/, ReportContext&) {}

    // The reset before every refresh.
    virtual void ClearGrdRaz(grid::GridData&, ReportContext&) {}
    virtual void ClearGrdPos(grid::GridData&, ReportContext&) {}
    virtual void ClearGrdApendix(grid::GridData&, ReportContext&) {}

    // The fills, given the data node at the path (null when the path selects
    // nothing) and the path itself.
    virtual void FillGrdRaz(grid::GridData&, const xml::Node&, const QString&, ReportContext&) {}
    virtual void FillGrdPos(grid::GridData&, const xml::Node&, const QString&, ReportContext&) {}
    virtual void FillGrdApendix(grid::GridData&, const xml::Node&, const QString&, ReportContext&) {}
    virtual void FillGrdRazExternal(grid::GridData&, const xml::Node&, const QString&, ReportContext&) {}

    // Default column widths in twips for a grid `widthTwips` wide; an empty
    // result leaves the widths as they are.
    virtual std::vector<int> FitGrdRazColumns(const grid::GridData&, int /*widthTwips*/, ReportContext&) { return {}; }
    virtual std::vector<int> FitGrdPosColumns(const grid::GridData&, int /*widthTwips*/, ReportContext&) { return {}; }
    virtual std::vector<int> FitGrdApendixColumns(const grid::GridData&, int /*widthTwips*/, ReportContext&)
    {
        return {};
    }
};

} // namespace mainwin
