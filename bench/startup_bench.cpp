// Start-up to the first shown report on a data file of 5,000 objects,
// against the bare load of the same structure and data files in the same
// run. Goal: the window's own work (configuration, trees, first refresh)
// adds no more than 1× the load.

#include "bench_support.h"

#include "app_state.h"
#include "frm_reports.h"
#include "grid_model.h"
#include "messages.h"
#include "synthetic_data.h"
#include "test_support.h"
#include "wiring.h"
#include "xml_document.h"

#include <libxml/parser.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

struct Folder {
    testing_support::TempProgramFolder folder{true};
    Folder()
    {
        xml::Document structure;
        structure.loadFile(synthetic::DemoStructurePath());
        xml::Document data;
        data.loadText(synthetic::SyntheticDataFile(structure, 5000));
        folder.write(QStringLiteral("data_mrrb/Elm2026.xml"), data.toBytes());
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void BM_BareLoadOfStructureAndData(benchmark::State& state)
{
    const QByteArray data = QFile::encodeName(folder().folder.file(QStringLiteral("data_mrrb/Elm2026.xml")));
    const QByteArray structure = QFile::encodeName(folder().folder.file(QStringLiteral("Str2026.xml")));
    for (auto _ : state) {
        for (const QByteArray& path : {structure, data}) {
            xmlDocPtr d = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
            benchmark::DoNotOptimize(d);
            xmlFreeDoc(d);
        }
    }
}
BENCHMARK(BM_BareLoadOfStructureAndData)->Unit(benchmark::kMillisecond);

void BM_StartUpToFirstReport(benchmark::State& state)
{
    for (auto _ : state) {
        ui::ScriptedMessages messages;
        core::AppState s;
        s.messages = &messages;
        s.AppDir = folder().folder.path();
        auto window = std::make_unique<mainwin::frmReports>(s);
        app::WireMainWindow(*window);
        window->Form_Load();
        benchmark::DoNotOptimize(window->gridModel(0).rowCount());
        if (!messages.shown().isEmpty())
            state.SkipWithError("a message was shown");
        window.reset();
    }
}
BENCHMARK(BM_StartUpToFirstReport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        const double ratio = reporter.ratio("BM_StartUpToFirstReport", "BM_BareLoadOfStructureAndData");
        // The window's own work is what start-up costs beyond the loads.
        std::printf("\nstart-up / bare load: %.2f; the window's own work: %.2f× the load (goal <= 1.0)\n", ratio,
                    ratio - 1.0);
    });
}
