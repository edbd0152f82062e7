#pragma once

// The three grids as the main window holds them, laid out over a state, and
// ways to read them back the way the spreadsheet forms do (texts trimmed).

#include "app_state.h"
#include "report_fills.h"
#include "report_fixtures.h"
#include "report_tree.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace report_harness {

using report_grids::GridData;
using report_grids::ReportKind;
using report_grids::ReportOptions;

inline std::string s(const QString& t) { return t.toStdString(); }

struct Reports {
    core::AppState state;
    GridData raz, pos, apendix;
    report_grids::GridFillState fill;
    core::ReportTree specTree;

    explicit Reports(bool loadFixture = true)
    {
        if (loadFixture) {
            EXPECT_TRUE(report_fixtures::loadDefault(state));
        }
        layout();
    }

    void layout()
    {
        const report_grids::LayoutOptions options;
        report_grids::InitGrdRaz(raz, state, options, fill);
        report_grids::InitGrdPos(pos, state, options, fill);
        report_grids::InitGrdApendix(apendix, state, options, fill);
        specTree = core::BuildApendixTree(state.StrDoc);
    }

    // ShowReport for a kind, a path (or specification key), a section and a
    // period, with the three check boxes.
    void show(ReportKind kind, const QString& path, int section, int workPart, ReportOptions options = {})
    {
        state.CurSection = section;
        state.WorkPart = workPart;
        report_grids::RefreshRequest request;
        request.kind = kind;
        request.path = path;
        request.options = options;
        if (kind == ReportKind::Specifications) {
            specTree.select(specTree.indexOf(path));
            request.apendixTree = &specTree;
        }
        report_grids::RefreshReportGrids({raz, pos, apendix}, state, request, fill);
    }
};

inline ReportOptions options(bool sums, bool objects, bool specifications)
{
    ReportOptions o;
    o.sums = sums;
    o.objects = objects;
    o.specifications = specifications;
    return o;
}

// The trimmed texts of some columns of one row.
inline QStringList cells(const GridData& g, int row, const std::vector<int>& cols)
{
    QStringList out;
    for (int c : cols)
        out << g.text(row, c).trimmed();
    return out;
}

// The trimmed texts of those columns for every row below the headings.
inline std::vector<QStringList> body(const GridData& g, int firstRow, const std::vector<int>& cols)
{
    std::vector<QStringList> out;
    for (int r = firstRow; r < g.rows(); ++r)
        out.push_back(cells(g, r, cols));
    return out;
}

inline std::string show(const std::vector<QStringList>& rows)
{
    std::string out;
    for (const QStringList& r : rows)
        out += s(r.join(QStringLiteral(" | "))) + "\n";
    return out;
}

inline bool isRgb(const QColor& c, int r, int g, int b) { return c.isValid() && c == QColor(r, g, b); }

} // namespace report_harness
