// Load, save and digest of a data file of 5,000 objects, measured beside the
// bare libxml2 calls they wrap. Goals: loading through our layer within 1.5×
// of a bare xmlReadFile; CalcHash of a 10 MB document within 2× of merely
// serialising it.

#include "bench_support.h"
#include "safe_writer.h"
#include "structure.h"
#include "synthetic_data.h"
#include "xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both input files are written once in the constructor and read by every benchmark here. The
// temporary directory is a member, so the files exist as long as the fixture does.
struct Fixture {
    QTemporaryDir dir;
    QString dataFile;
    QString bigFile;
    Fixture()
    {
        xml::Document structure;
        structure.loadFile(synthetic::DemoStructurePath());
        dataFile = dir.filePath(QStringLiteral("Elm2026.xml"));
        xml::Document data;
        data.loadText(synthetic::SyntheticDataFile(structure, 5000));
        io::writeFileAtomically(dataFile, data.toBytes());
        // A document of about 10 MB of markup.
        int n = 5000;
        QString text;
        do {
            // The count doubles before the first text is generated, so the search starts at 10,000
            // objects and goes on to 20,000, 40,000 and so on. size() counts UTF-16 units, so the
            // file in bytes is larger wherever the text is not ASCII.
            n *= 2;
            text = synthetic::SyntheticDataFile(structure, n);
        } while (text.size() < 10 * 1024 * 1024);
        bigFile = dir.filePath(QStringLiteral("big.xml"));
        xml::Document big;
        big.loadText(text);
        io::writeFileAtomically(bigFile, big.toBytes());
    }
};

Fixture& fixture()
{
    // Built on the first call and destroyed at program exit, so the files outlast all the
    // benchmark functions.
    static Fixture f;
    return f;
}

void BM_BareXmlReadFile(benchmark::State& state)
{
    // Kept in a variable because constData() points into it during the whole loop.
    const QByteArray path = QFile::encodeName(fixture().dataFile);
    for (auto _ : state) {
        xmlDocPtr d = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(d);
        // Freeing is part of the measured time, as it is in BM_LoadDataFile, where the document
        // goes out of scope in each iteration.
        xmlFreeDoc(d);
    }
}
BENCHMARK(BM_BareXmlReadFile)->Unit(benchmark::kMillisecond);

void BM_LoadDataFile(benchmark::State& state)
{
    for (auto _ : state) {
        xml::Document doc;
        benchmark::DoNotOptimize(doc.loadFile(fixture().dataFile));
    }
}
BENCHMARK(BM_LoadDataFile)->Unit(benchmark::kMillisecond);

void BM_SaveDataFile(benchmark::State& state)
{
    xml::Document doc;
    doc.loadFile(fixture().dataFile);
    // Each iteration writes to the same path, so from the second one on an existing file is
    // replaced. The load above stays outside the timing; turning the document into bytes is inside
    // it.
    const QString out = fixture().dir.filePath(QStringLiteral("saved.xml"));
    for (auto _ : state)
        benchmark::DoNotOptimize(io::writeFileAtomically(out, doc.toBytes()).ok());
}
BENCHMARK(BM_SaveDataFile)->Unit(benchmark::kMillisecond);

void BM_Serialise10MB(benchmark::State& state)
{
    xml::Document doc;
    doc.loadFile(fixture().bigFile);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.rootMarkup());
}
BENCHMARK(BM_Serialise10MB)->Unit(benchmark::kMillisecond);

void BM_CalcHash10MB(benchmark::State& state)
{
    // Loaded before the loop from the same file as in BM_Serialise10MB, so the ratio compares
    // hashing with serialising and parsing enters neither side.
    xml::Document doc;
    doc.loadFile(fixture().bigFile);
    for (auto _ : state)
        benchmark::DoNotOptimize(core::RootHash(doc));
}
BENCHMARK(BM_CalcHash10MB)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return bench::RunBenchmarks(argc, argv, [](const bench::RatioReporter& reporter) {
        // The names passed here must match the registered functions. A benchmark left out by a
        // command-line filter makes its ratio print as -1.00; 30 ms against 20 ms prints 1.50.
        const auto ratio = [&](const char* a, const char* b) { return reporter.ratio(a, b); };
        std::printf("\nload through our layer / bare xmlReadFile: %.2f (goal <= 1.5)\n",
                    ratio("BM_LoadDataFile", "BM_BareXmlReadFile"));
        std::printf("CalcHash of 10 MB / serialising it:       %.2f (goal <= 2.0)\n",
                    ratio("BM_CalcHash10MB", "BM_Serialise10MB"));
    });
}
