// ФР-1 for a data file of 5,000 objects: the sheet built in memory, and the
// same written as an .xlsx file, each against filling the financing-plan
// grid for the same data in the same run. Goals: the workbook in memory
// costs no more than 3× the grid fill, written as .xlsx no more than 4×.

#include "app_state.h"
#include "bench_support.h"
#include "print_session.h"
#include "progress_sink.h"
#include "report_fills.h"
#include "sheet_drivers.h"
#include "structure.h"
#include "synthetic_data.h"
#include "xlsx_writer.h"
#include "xml_document.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

struct Fixture {
    core::AppState state;
    report_grids::ReportOptions options;
    QTemporaryDir dir;

    Fixture()
    {
        state.WorkYear = 2026;
        state.WorkPart = 0;
        state.CurSection = 0;
        state.WorkRazp = QStringLiteral("bench");
        state.VersionText = QStringLiteral("1.0.0");
        state.StrDoc.loadFile(synthetic::DemoStructurePath());
        core::CacheStructureLists(state);
        state.ElmDoc.loadText(synthetic::SyntheticDataFile(state.StrDoc, 5000));
        state.ConfigDoc.loadText(QStringLiteral("<configuration><workrazp>bench</workrazp></configuration>"));
        // Every object listed, also those of specification directories.
        options.sums = true;
        options.objects = true;
        options.specifications = true;
    }

    grid::GridData fill()
    {
        grid::GridData g;
        report_grids::GridFillState f;
        report_grids::InitGrdRaz(g, state, report_grids::LayoutOptions{}, f);
        report_grids::ClearGrdRaz(g, state, f);
        report_grids::FillGrdRaz(g, state, QStringLiteral("/positions"), options, f);
        return g;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

const grid::GridData& filledGrid()
{
    static const grid::GridData g = fixture().fill();
    return g;
}

void BM_FillGrdRaz(benchmark::State& st)
{
    for (auto _ : st) {
        grid::GridData g = fixture().fill();
        benchmark::DoNotOptimize(g.rows());
    }
    st.counters["rows"] = filledGrid().rows();
}
BENCHMARK(BM_FillGrdRaz)->Unit(benchmark::kMillisecond);

void BM_FinancingPlanSheet(benchmark::State& st)
{
    const grid::GridData& g = filledGrid();
    excel_forms::NullProgress progress;
    for (auto _ : st) {
        excel_forms::PrintSession session;
        const auto r = excel_forms::PrintFinancingPlanToExcel(session, {fixture().state, g, progress});
        if (!r.ok)
            st.SkipWithError("the form failed");
        benchmark::DoNotOptimize(session.sheetCount());
    }
}
BENCHMARK(BM_FinancingPlanSheet)->Unit(benchmark::kMillisecond);

void BM_FinancingPlanFile(benchmark::State& st)
{
    const grid::GridData& g = filledGrid();
    excel_forms::NullProgress progress;
    const QString path = fixture().dir.filePath(QStringLiteral("fr1.xlsx"));
    for (auto _ : st) {
        excel_forms::PrintSession session;
        excel_forms::PrintFinancingPlanToExcel(session, {fixture().state, g, progress});
        const workbook::XlsxResult r = workbook::writeXlsx(session.book(), path);
        if (!r.ok())
            st.SkipWithError("the file was not written");
    }
}
BENCHMARK(BM_FinancingPlanFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // As in the program, the written sheets are fitted with real font
    // metrics, which need a QGuiApplication.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        // With --benchmark_repetitions the medians are compared.
        const auto ratio = [&](const char* a, const char* b) { return reporter.ratio(a, b); };
        std::printf("\nФР-1 sheet in memory / grid fill: %.2f (goal <= 3.0)\n",
                    ratio("BM_FinancingPlanSheet", "BM_FillGrdRaz"));
        std::printf("ФР-1 written as .xlsx / grid fill: %.2f (goal <= 4.0)\n",
                    ratio("BM_FinancingPlanFile", "BM_FillGrdRaz"));
    });
}
