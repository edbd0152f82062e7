// A full refresh of each report kind over the whole classification, beside
// the bare load of the same data file, for 1,000, 5,000 and 20,000 objects.
// Goals: a refresh costs less than loading the file, and grows linearly
// with the number of objects.

#include "app_state.h"
#include "bench_support.h"
#include "report_fills.h"
#include "report_tree.h"
#include "safe_writer.h"
#include "structure.h"
#include "synthetic_data.h"
#include "xml_document.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

// These sizes drive the files written, the registered arguments and the columns of the first
// table. The growth table in main spells out 1000, 5000 and 20000 and their factors 5 and 4
// itself, so a change here must be repeated there.
const int kSizes[] = {1000, 5000, 20000};

// One data file per size, written once, and a state over the demo structure.
struct Fixture {
    QTemporaryDir dir;
    // Keyed by object count. Readers use at(), which throws for a size that is not in kSizes.
    std::map<int, QString> files;

    Fixture()
    {
        xml::Document structure;
        structure.loadFile(synthetic::DemoStructurePath());
        for (int n : kSizes) {
            xml::Document data;
            data.loadText(synthetic::SyntheticDataFile(structure, n));
            const QString path = dir.filePath(QStringLiteral("Elm%1.xml").arg(n));
            io::writeFileAtomically(path, data.toBytes());
            files[n] = path;
        }
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Everything a refresh needs, prepared outside the timed loop: the loaded documents, three grids
// laid out with one shared fill state, and the specification tree.
struct ReportState {
    core::AppState state;
    report_grids::GridFillState fill;
    grid::GridData raz, pos, apendix;
    core::ReportTree specTree;

    explicit ReportState(int objects)
    {
        state.WorkYear = 2026;
        state.StrDoc.loadFile(synthetic::DemoStructurePath());
        // The lists are cached from StrDoc, so the structure has to be loaded first; the tree
        // below is built from the same document.
        core::CacheStructureLists(state);
        state.ElmDoc.loadFile(fixture().files.at(objects));
        state.WorkPart = 2;
        const report_grids::LayoutOptions layout;
        report_grids::InitGrdRaz(raz, state, layout, fill);
        report_grids::InitGrdPos(pos, state, layout, fill);
        report_grids::InitGrdApendix(apendix, state, layout, fill);
        specTree = core::BuildApendixTree(state.StrDoc);
    }

    // Returns the rows of all three grids together, whichever kind was asked for, so the count
    // also includes what the other grids hold.
    int refresh(report_grids::ReportKind kind)
    {
        report_grids::RefreshRequest request;
        request.kind = kind;
        // A specification report is addressed by the key selected in its tree, the other kinds by
        // a data path covering the whole classification.
        request.path = kind == report_grids::ReportKind::Specifications ? specTree.selectedKey()
                                                                         : QStringLiteral("/positions");
        request.apendixTree = &specTree;
        request.options.specifications = true; // every object gets its row
        report_grids::RefreshReportGrids({raz, pos, apendix}, state, request, fill);
        return raz.rows() + pos.rows() + apendix.rows();
    }
};

void BM_LoadDataFile(benchmark::State& st)
{
    // The argument set by sizes() arrives as a 64-bit integer and is narrowed to match the map's
    // key.
    const QString path = fixture().files.at(int(st.range(0)));
    for (auto _ : st) {
        xml::Document doc;
        benchmark::DoNotOptimize(doc.loadFile(path));
    }
}

template <report_grids::ReportKind Kind> void BM_Refresh(benchmark::State& st)
{
    // Built once per run of the function, so loading is not measured. The same grids are refreshed
    // again in each iteration, which means that later refreshes start from grids already filled.
    ReportState r(int(st.range(0)));
    int rows = 0;
    for (auto _ : st)
        benchmark::DoNotOptimize(rows = r.refresh(Kind));
    st.counters["rows"] = rows;
}

// Each Arg adds "/1000", "/5000" or "/20000" to the benchmark's name, the form that
// reporter.time(name, n) looks up.
void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMillisecond);
}

using report_grids::ReportKind;
BENCHMARK(BM_LoadDataFile)->Apply(sizes);
// Name() replaces the default name, which would carry the template argument. main finds the
// results by these exact strings.
BENCHMARK_TEMPLATE(BM_Refresh, ReportKind::FinancingPlan)->Name("BM_RefreshFinancingPlan")->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Refresh, ReportKind::NamedDistribution)->Name("BM_RefreshNamedDistribution")->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Refresh, ReportKind::Specifications)->Name("BM_RefreshSpecifications")->Apply(sizes);
BENCHMARK_TEMPLATE(BM_Refresh, ReportKind::ExternalSources)->Name("BM_RefreshExternalSources")->Apply(sizes);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        const char* kinds[] = {"BM_RefreshFinancingPlan", "BM_RefreshNamedDistribution", "BM_RefreshSpecifications",
                               "BM_RefreshExternalSources"};
        std::printf("\nrefresh / load of the same file (goal < 1):\n");
        std::printf("%-30s", "");
        for (int n : kSizes)
            std::printf("%10d", n);
        std::printf("\n");
        for (const char* kind : kinds) {
            // Adding 3 skips the "BM_" prefix, so the row reads "RefreshFinancingPlan".
            std::printf("%-30s", kind + 3);
            for (int n : kSizes) {
                const double load = reporter.time("BM_LoadDataFile", n), refresh = reporter.time(kind, n);
                // A refresh of 10 ms against a load of 40 ms prints 0.25; -1.00 marks a missing
                // time.
                std::printf("%10.2f", load > 0 && refresh >= 0 ? refresh / load : -1.0);
            }
            std::printf("\n");
        }
        std::printf("\ngrowth of the time per object (goal ~1.0, linear):\n");
        for (const char* kind : {"BM_LoadDataFile", kinds[0], kinds[1], kinds[2], kinds[3]}) {
            // Each time is divided by the growth in objects before it is compared. With 2, 10 and
            // 44 ms, the first step gives (10 / 5) / 2 = 1.00 and the second (44 / 4) / 10 = 1.10,
            // meaning 10% more time per object.
            const double t1 = reporter.time(kind, 1000), t5 = reporter.time(kind, 5000), t20 = reporter.time(kind, 20000);
            std::printf("%-30s 1k->5k %5.2f   5k->20k %5.2f\n", kind + 3, t1 > 0 ? (t5 / 5) / t1 : -1.0,
                        t5 > 0 ? (t20 / 4) / t5 : -1.0);
        }
    });
}
