#pragma once

// A main window started on a temporary copy of the demo program folder,
// with scripted message boxes and fills that record what the window asks
// of them.

#include "frm_reports.h"
#include "test_support.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace mainwin_test {

// One call of the window into its fills.
struct FillCall {
    QString routine; // "FillGrdRaz", "ClearGrdPos", …
    QString path;    // the path a fill was given ("" for layouts and resets)
    bool hasNode = false;
    int section = 0;
    int kind = -1;
    bool objects = false, sums = false, specifications = false;
};

// Lays every grid out with a known number of columns and widths, gives
// each fill a known number of rows, and records every call.
class RecordingFills : public mainwin::ReportFills {
public:
    static constexpr int kColumns[3] = {7, 9, 14};
    static constexpr int kLayoutWidth = 800; // twips, every column
    static constexpr int kFitWidth = 650;    // twips, every column
    static constexpr int kFilledRows = 80;

    std::vector<FillCall> calls;

    // The fills (not layouts, resets or fits) as "routine path".
    QStringList fills() const;
    int count(const QString& routine) const;
    void reset() { calls.clear(); }

    void InitGrdRaz(grid::GridData& g, int w, mainwin::ReportContext& c) override { layout(g, 0, w, c, "InitGrdRaz"); }
    void InitGrdPos(grid::GridData& g, int w, mainwin::ReportContext& c) override { layout(g, 1, w, c, "InitGrdPos"); }
    void InitGrdApendix(grid::GridData& g, int w, mainwin::ReportContext& c) override
    {
        layout(g, 2, w, c, "InitGrdApendix");
    }
    void ClearGrdRaz(grid::GridData& g, mainwin::ReportContext& c) override { clear(g, c, "ClearGrdRaz"); }
    void ClearGrdPos(grid::GridData& g, mainwin::ReportContext& c) override { clear(g, c, "ClearGrdPos"); }
    void ClearGrdApendix(grid::GridData& g, mainwin::ReportContext& c) override { clear(g, c, "ClearGrdApendix"); }
    void FillGrdRaz(grid::GridData& g, const xml::Node& n, const QString& p, mainwin::ReportContext& c) override
    {
        fill(g, n, p, c, "FillGrdRaz");
    }
    void FillGrdPos(grid::GridData& g, const xml::Node& n, const QString& p, mainwin::ReportContext& c) override
    {
        fill(g, n, p, c, "FillGrdPos");
    }
    void FillGrdApendix(grid::GridData& g, const xml::Node& n, const QString& p, mainwin::ReportContext& c) override
    {
        fill(g, n, p, c, "FillGrdApendix");
    }
    void FillGrdRazExternal(grid::GridData& g, const xml::Node& n, const QString& p,
                            mainwin::ReportContext& c) override
    {
        fill(g, n, p, c, "FillGrdRazExternal");
    }
    std::vector<int> FitGrdRazColumns(const grid::GridData& g, int, mainwin::ReportContext& c) override
    {
        return fit(g, c, "FitGrdRazColumns");
    }
    std::vector<int> FitGrdPosColumns(const grid::GridData& g, int, mainwin::ReportContext& c) override
    {
        return fit(g, c, "FitGrdPosColumns");
    }
    std::vector<int> FitGrdApendixColumns(const grid::GridData& g, int, mainwin::ReportContext& c) override
    {
        return fit(g, c, "FitGrdApendixColumns");
    }

private:
    void note(const char* routine, const QString& path, bool hasNode, const mainwin::ReportContext& c);
    void layout(grid::GridData& g, int grid, int width, mainwin::ReportContext& c, const char* routine);
    void clear(grid::GridData& g, mainwin::ReportContext& c, const char* routine);
    void fill(grid::GridData& g, const xml::Node& n, const QString& p, mainwin::ReportContext& c,
              const char* routine);
    std::vector<int> fit(const grid::GridData& g, mainwin::ReportContext& c, const char* routine);
};

// The demo program folder, copied, and a window over it (not yet started).
class WindowFixture {
public:
    WindowFixture();
    ~WindowFixture();

    testing_support::TempProgramFolder folder;
    std::unique_ptr<testing_support::TestState> test;
    std::unique_ptr<mainwin::frmReports> window;
    RecordingFills* fills = nullptr;

    core::AppState& state() { return test->state; }
    ui::ScriptedMessages& messages() { return test->messages; }

    // Edits the configuration file (kalvir.ini or another name) in place.
    void editConfig(const std::function<void(xml::Node root)>& edit,
                    const QString& fileName = QStringLiteral("kalvir.ini"));
    void writeConfigText(const QString& markup, const QString& fileName = QStringLiteral("kalvir.ini"));
    // A key of the configuration file as it is on disk.
    QString configOnDisk(const QString& key, const QString& fileName = QStringLiteral("kalvir.ini")) const;

    // Runs the start-up; false when the program ended.
    bool start();
    // The texts of every box shown so far.
    QStringList texts() const { return test->messages.texts(); }
    // Every file and folder of the program folder, relative, sorted.
    QStringList listing() const;
};

} // namespace mainwin_test
