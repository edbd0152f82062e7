// The one benchmark report of the program: every heavy path on synthetic
// data files of 1,000, 5,000 and 20,000 objects (and the consolidation of
// 20 sub-investors of N/20 objects each), timed with std::chrono as the
// median of repeated runs, each beside the bare libxml2 load of the same
// file (xmlReadFile and xmlFreeDoc, as a reload through our layer also
// frees the previous tree) measured in the same run. It prints one
// Markdown table (time per N, ratio to the bare load, growth 5,000 →
// 20,000 with its goal of ≤ 4.5×), the goals of the single paths, and the
// peak memory of a process with the 20,000 objects loaded and every report
// filled against the libxml2 document of the same file (goal ≤ 3×), the
// first ФР-1 export of a fresh process beside the next ones, and what a
// consolidation leaves allocated.
//
// Two more references give the floors of single paths: libxml2 alone
// parsing the data file, serialising it into another file and syncing it
// (a save's floor), and `xmllint --noout` of the file in a process of its
// own, against which the program's start-up to its main window is taken,
// also in a process of its own (see probeStartup).
//
// Every path runs on a temporary program folder: a copy of demo/ whose
// working sub-investor's data file is replaced by the synthetic one. The
// paths run as the program runs them (its start-up, its writer, its
// messages answered by a ScriptedMessages with each box's default answer
// unless queued); the harness only prepares and checks around the timed
// part. A path that fails stops the report with its reason. It runs under
// a QGuiApplication (offscreen), as the program runs under one, so that the
// workbooks are fitted for print with the fonts' real metrics.
//
// How the times are taken (see measure()): all sizes are prepared first,
// then each path runs round after round, one run per size in each round,
// so that the sizes are measured side by side in time; each timed run is
// preceded by an untimed bare load and a timed one, and its ratio to the
// bare load is taken against that one. Both make the figures hold up on a
// machine whose load changes while the report runs.
//
//   bench_report [--sizes 1000,5000,20000] [--reps K] [--paths TEXT,...]
//
// --paths measures only the paths whose names hold one of the texts (to
// measure a few rows again on a busy machine).
//
// The memory figures come from fresh child processes of this program (see
// probeProgram, probeLibxml and probeConsolidation below), so that nothing
// the timings allocated counts in them; so does the first ФР-1 export of a
// process (probeColdExport).

#include "app_state.h"
#include "configuration.h"
#include "frm_reports.h"
#include "data_files.h"
#include "messages.h"
#include "package_export.h"
#include "package_import.h"
#include "packages.h"
#include "print_session.h"
#include "progress_sink.h"
#include "razp_entries.h"
#include "report_fills.h"
#include "report_tree.h"
#include "safe_writer.h"
#include "sheet_drivers.h"
#include "structure.h"
#include "synthetic_data.h"
#include "test_support.h"
#include "text_metrics.h"
#include "whole_file_ops.h"
#include "wiring.h"
#include "xlsx_writer.h"
#include "xml_document.h"

#include <xlsxwriter.h>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlsave.h>
#include <libxml/xmlversion.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kGrowthGoal = 4.5;  // time(20,000) / time(5,000), linear is 4
constexpr double kMemoryGoal = 3.0;  // peak of the program / the libxml2 document
constexpr int kMembers = 20;         // sub-investors of the consolidation
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA; // as our layer parses

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "bench_report: %s\n", what.toUtf8().constData());
    std::exit(2);
}

void require(bool ok, const QString& what)
{
    if (!ok)
        fail(what);
}

// A value of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when absent.
long statusKb(const char* key)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    const size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            value = std::strtol(line + n + 1, nullptr, 10);
            break;
        }
    std::fclose(f);
    return value;
}

// ------------------------------------------------------------------ timing

using Clock = std::chrono::steady_clock;

int g_reps = 0; // 0: by size (see repsFor)

int repsFor(int objects)
{
    if (g_reps > 0)
        return g_reps;
    return objects <= 1000 ? 15 : objects <= 5000 ? 9 : 7;
}

struct Timing {
    double ms = -1;    // median time
    double ratio = -1; // median of time / the bare load timed just before it
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.empty() ? -1 : v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Keeps results alive so that the compiler cannot drop the timed work.
volatile long long g_sink = 0;
void keep(long long v) { g_sink = g_sink + v; }

// ------------------------------------------------------------------ program folders

QDateTime fixedClock() { return QDateTime(QDate(2026, 3, 5), QTime(9, 5)); }

// Loads a program folder as the main window's start-up does: configuration,
// working period and sub-investor, structure, external source, percentages,
// data file.
void startProgram(core::AppState& state, ui::ScriptedMessages& msgs, const QString& folder)
{
    state.AppDir = folder;
    state.messages = &msgs;
    state.now = fixedClock;
    state.VersionText = QStringLiteral("1.0.0");
    core::LoadConfiguration(state);
    core::SettleWorkPeriod(state);
    core::SettleWorkRazp(state);
    core::SetWorkDataFolder(state);
    state.sSort = investors::RazpEntryById(state.ConfigDoc, state.WorkRazp).attr(QStringLiteral("sort")) ==
                  QLatin1String("1");
    core::SettleWorkReport(state);
    core::LoadStructure(state, state.WorkYear);
    core::LoadPercents(state);
    core::LoadDataFile(state, state.DataFilePath(state.WorkYear));
    require(msgs.shown().isEmpty(), QStringLiteral("the start-up showed: ") + msgs.texts().join(QStringLiteral(" | ")));
}

// The synthetic data file's bytes as the program writes its files.
QByteArray syntheticFileBytes(const xml::Document& structure, int objects)
{
    xml::Document doc;
    require(doc.loadText(synthetic::SyntheticDataFile(structure, objects)), QStringLiteral("synthetic data"));
    return doc.toBytes();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    require(io::writeFileAtomically(path, bytes).ok(), QStringLiteral("cannot write ") + path);
}

QString workingDataFile(const QString& folder)
{
    // The configuration's working sub-investor and year of the demo folder.
    xml::Document config;
    require(config.loadFile(QDir(folder).filePath(QStringLiteral("kalvir.ini"))), QStringLiteral("demo configuration"));
    const QString razp = config.root().firstChildElement(QStringLiteral("workrazp")).text();
    const QString year = config.root().firstChildElement(QStringLiteral("workyear")).text();
    return QDir(folder).filePath(QStringLiteral("data_%1/Elm%2.xml").arg(razp, year));
}

// A consolidation folder: the demo copy with the demo's own entries kept
// out of the consolidation (temp="1") and 20 entries added, each with a
// data file of `perMember` objects.
void addMembers(const QString& folder, const xml::Document& structure, int perMember)
{
    const QString iniPath = QDir(folder).filePath(QStringLiteral("kalvir.ini"));
    xml::Document config;
    require(config.loadFile(iniPath), QStringLiteral("demo configuration"));
    for (xml::Node entry : config.select(QStringLiteral("/configuration/razpname")))
        entry.setAttr(QStringLiteral("temp"), QStringLiteral("1"));
    const QByteArray data = syntheticFileBytes(structure, perMember);
    for (int m = 1; m <= kMembers; ++m) {
        const QString id = QStringLiteral("m%1").arg(m, 2, 10, QLatin1Char('0'));
        xml::Node e = config.root().appendElement(QStringLiteral("razpname"),
                                                  QStringLiteral("Подинвеститор %1").arg(m));
        for (const auto& [k, v] : {std::pair{"id", id}, {"workid", QString::number(perMember)}, {"temp", "0"},
                                   {"sort", "0"}, {"details", "false"}})
            e.setAttr(QString::fromLatin1(k), v);
        writeFile(QDir(folder).filePath(QStringLiteral("data_%1/Elm2026.xml").arg(id)), data);
    }
    writeFile(iniPath, config.toBytes());
}

void removeFiles(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// ------------------------------------------------------------------ reports

using report_grids::ReportKind;

struct Grids {
    grid::GridData raz, pos, apendix;
};

report_grids::ReportOptions reportOptions()
{
    // Sums and objects as the main window starts; "Детайли спесификации"
    // ticked as well, so that every object gets a row of its own.
    report_grids::ReportOptions o;
    o.sums = true;
    o.objects = true;
    o.specifications = true;
    return o;
}

void initGrids(Grids& g, core::AppState& state)
{
    report_grids::GridFillState fill;
    const report_grids::LayoutOptions layout;
    report_grids::InitGrdRaz(g.raz, state, layout, fill);
    report_grids::InitGrdPos(g.pos, state, layout, fill);
    report_grids::InitGrdApendix(g.apendix, state, layout, fill);
}

// One refresh of a kind over the whole classification (a specification:
// the node selected in `tree`), as ShowReport does it.
int refresh(Grids& g, const core::AppState& state, ReportKind kind, const core::ReportTree& tree)
{
    report_grids::GridFillState fill;
    report_grids::RefreshRequest request;
    request.kind = kind;
    request.path = kind == ReportKind::Specifications ? tree.selectedKey() : QStringLiteral("/positions");
    request.apendixTree = &tree;
    request.options = reportOptions();
    report_grids::RefreshReportGrids({g.raz, g.pos, g.apendix}, state, request, fill);
    return g.raz.rows() + g.pos.rows() + g.apendix.rows();
}

// The specification report over the whole classification: every
// specification of the tree selected in turn and shown.
int refreshAllSpecifications(Grids& g, const core::AppState& state, core::ReportTree& tree)
{
    int rows = 0;
    for (int top : std::vector<int>(tree.topNodes())) {
        tree.select(top);
        rows += refresh(g, state, ReportKind::Specifications, tree);
    }
    tree.select(tree.topNodes().empty() ? -1 : tree.topNodes().front());
    return rows;
}

excel_forms::SpecInfo selectedSpecification(const core::AppState& state, const core::ReportTree& tree)
{
    require(tree.selected() >= 0, QStringLiteral("the structure has no specification"));
    // Selected and then shown: the two are the same specification.
    return excel_forms::SpecificationOfKey(state, tree, tree.selectedKey());
}

// ------------------------------------------------------------------ memory probes
//
// The peak of the program: a fresh child process starts the program on the
// 20,000-object folder, loads the data file, and fills every report kind
// into the program's three grids as the report selector switches through
// them (the specification report once per specification); then it reads
// VmHWM, the peak resident set of the whole process (Qt, libxml2, the
// document, the grids and the allocator's overhead). The grids are
// grid::GridData, the model the program's views show: no window is made.
// With "hold" it instead keeps a grid set per report kind alive at once, a
// stricter figure than the program's own.
//
// The libxml2 document: another fresh child process parses the same file
// with a bare xmlReadFile (the options of our layer) and reports the growth
// of its resident set (VmRSS after minus before): the document as the
// system holds it, allocator overhead included, in the same unit as VmHWM.
// It also counts the bytes libxml2 itself asks for, through counting
// allocators installed with xmlMemSetup before the parser starts
// (malloc_usable_size of each block still live after the parse), as a
// check on the RSS figure.

std::atomic<long long> g_xmlLive{0};
std::atomic<long long> g_xmlPeak{0};

void noteXml(long long delta)
{
    const long long now = g_xmlLive += delta;
    long long peak = g_xmlPeak.load();
    while (now > peak && !g_xmlPeak.compare_exchange_weak(peak, now)) {
    }
}
void* countingMalloc(size_t n)
{
    void* p = std::malloc(n);
    if (p)
        noteXml((long long)(malloc_usable_size(p)));
    return p;
}
void countingFree(void* p)
{
    if (p)
        noteXml(-(long long)(malloc_usable_size(p)));
    std::free(p);
}
void* countingRealloc(void* p, size_t n)
{
    const long long before = p ? (long long)(malloc_usable_size(p)) : 0;
    void* q = std::realloc(p, n);
    if (q)
        noteXml((long long)(malloc_usable_size(q)) - before);
    return q;
}
char* countingStrdup(const char* s)
{
    const size_t n = std::strlen(s) + 1;
    char* p = static_cast<char*>(countingMalloc(n));
    if (p)
        std::memcpy(p, s, n);
    return p;
}

int probeLibxml(const char* path)
{
    xmlMemSetup(countingFree, countingMalloc, countingRealloc, countingStrdup);
    xmlInitParser();
    const long rssBefore = statusKb("VmRSS");
    const long long liveBefore = g_xmlLive.load();
    xmlDocPtr doc = xmlReadFile(path, nullptr, kParseOptions);
    if (!doc)
        return 3;
    const long rssAfter = statusKb("VmRSS");
    std::printf("rss_before_kb=%ld rss_after_kb=%ld xml_live_bytes=%lld xml_peak_bytes=%lld\n", rssBefore, rssAfter,
                g_xmlLive.load() - liveBefore, g_xmlPeak.load() - liveBefore);
    xmlFreeDoc(doc);
    return 0;
}

int probeProgram(int argc, char** argv, const QString& folder, bool hold)
{
    QCoreApplication app(argc, argv);
    const long rssStart = statusKb("VmRSS");
    ui::ScriptedMessages msgs;
    core::AppState state;
    startProgram(state, msgs, folder);
    core::ReportTree tree = core::BuildApendixTree(state.StrDoc);
    long long rows = 0;
    std::vector<std::unique_ptr<Grids>> sets;
    const auto grids = [&]() -> Grids& {
        if (sets.empty() || hold) {
            sets.push_back(std::make_unique<Grids>());
            initGrids(*sets.back(), state);
        }
        return *sets.back();
    };
    rows += refresh(grids(), state, ReportKind::FinancingPlan, tree);
    rows += refresh(grids(), state, ReportKind::NamedDistribution, tree);
    rows += refreshAllSpecifications(grids(), state, tree);
    rows += refresh(grids(), state, ReportKind::ExternalSources, tree);
    std::printf("rss_start_kb=%ld hwm_kb=%ld rows=%lld\n", rssStart, statusKb("VmHWM"), rows);
    return 0;
}

// The start-up to the main window: a fresh child process starts the
// program on a folder as its executable does (the window's load event, then
// the window shown) and says "shown" once the window is up; the parent takes
// the time from starting the child to that line. Its reference, xmllint
// --noout of the same data file, is a fresh process too.
int probeStartup(int argc, char** argv, const QString& folder)
{
    QApplication app(argc, argv);
    ui::ScriptedMessages msgs;
    core::AppState state;
    state.messages = &msgs;
    state.AppDir = folder;
    mainwin::frmReports window(state);
    app::WireMainWindow(window);
    window.Form_Load();
    window.showMaximized();
    QCoreApplication::processEvents();
    if (!msgs.shown().isEmpty())
        return 4;
    std::printf("shown\n");
    std::fflush(stdout);
    return 0;
}

// The heap in use (bytes handed out by malloc, large blocks included).
long long heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return (long long)(m.uordblks + m.hblkhd);
}

// What a consolidation leaves allocated: a fresh child process starts the
// program on a consolidation folder in the consolidated view, regenerates
// the consolidated file, and reports the heap in use before and after.
int probeConsolidation(int argc, char** argv, const QString& folder)
{
    QCoreApplication app(argc, argv);
    ui::ScriptedMessages msgs;
    core::AppState state;
    startProgram(state, msgs, folder);
    state.WorkRazp = QStringLiteral("total");
    state.DataPath = state.DataFolderFor(state.WorkRazp);
    QDir().mkpath(state.DataPath);
    malloc_trim(0);
    const long long before = heapInUse();
    const long rssBefore = statusKb("VmRSS");
    if (!core::RegenerateConsolidated(state))
        return 5;
    malloc_trim(0);
    std::printf("heap_before=%lld heap_after=%lld rss_before_kb=%ld rss_after_kb=%ld\n", before, heapInUse(),
                rssBefore, statusKb("VmRSS"));
    return 0;
}

// The first ФР-1 export of a fresh process on the folder (the grid shown
// first, untimed), then two more: the first pays for what is made once a
// process, the fonts' first shaping for the fitting above all.
int probeColdExport(int argc, char** argv, const QString& folder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ui::ScriptedMessages msgs;
    core::AppState state;
    startProgram(state, msgs, folder);
    core::ReportTree tree = core::BuildApendixTree(state.StrDoc);
    Grids grids;
    initGrids(grids, state);
    refresh(grids, state, ReportKind::FinancingPlan, tree);
    const QString path = QDir(folder).filePath(QStringLiteral("cold.xlsx"));
    long long us[3] = {};
    for (long long& t : us) {
        QFile::remove(path);
        const auto t0 = Clock::now();
        excel_forms::NullProgress progress;
        excel_forms::PrintSession session;
        require(excel_forms::PrintFinancingPlanToExcel(session, {state, grids.raz, progress}).ok, QStringLiteral("ФР-1"));
        require(workbook::writeXlsx(session.book(), path).ok(), QStringLiteral("ФР-1 .xlsx"));
        t = (long long)(msSince(t0) * 1000);
    }
    QFile::remove(path);
    std::printf("cold_us=%lld warm_us=%lld\n", us[0], std::min(us[1], us[2]));
    return 0;
}

// Runs this program again with `args` and reads "key=value" pairs from its
// output.
std::map<std::string, long long> runProbe(const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), args);
    require(p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
            QStringLiteral("the probe %1 failed: %2").arg(args.join(' '), QString::fromLocal8Bit(p.readAllStandardError())));
    std::map<std::string, long long> out;
    for (const QString& word : QString::fromLocal8Bit(p.readAllStandardOutput()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
        const int eq = word.indexOf('=');
        if (eq > 0)
            out[word.left(eq).toStdString()] = word.mid(eq + 1).toLongLong();
    }
    return out;
}

// ------------------------------------------------------------------ the table

struct Row {
    QString path;
    std::map<int, Timing> t; // by N
};

class Report {
public:
    // The row of a path, in the order of first mention.
    void put(const QString& path, int n, const Timing& t)
    {
        for (Row& r : rows_)
            if (r.path == path) {
                r.t[n] = t;
                return;
            }
        rows_.push_back({path, {{n, t}}});
    }
    Timing at(const QString& path, int n) const
    {
        for (const Row& r : rows_)
            if (r.path == path) {
                const auto it = r.t.find(n);
                return it == r.t.end() ? Timing{} : it->second;
            }
        return {};
    }
    double ms(const QString& path, int n) const { return at(path, n).ms; }
    double ratio(const QString& path, int n) const { return at(path, n).ratio; }
    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};

QString pad(const QString& s, int width, bool right = false)
{
    const QString fill(std::max(0, width - int(s.size())), QLatin1Char(' '));
    return right ? fill + s : s + fill;
}

QString num(double v, int decimals) { return v < 0 ? QStringLiteral("–") : QString::number(v, 'f', decimals); }

QString thousands(int n)
{
    QString s = QString::number(n);
    for (int i = int(s.size()) - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char(','));
    return s;
}

void out(const QString& line) { std::printf("%s\n", line.toUtf8().constData()); }

// ------------------------------------------------------------------ the paths

const QString kBare = QStringLiteral("bare libxml2 load (xmlReadFile + xmlFreeDoc)");
const QString kBareMemory = QStringLiteral("bare libxml2 from the bytes (read + xmlReadMemory)");
const QString kParseSaveSync = QStringLiteral("bare libxml2 parse + serialise + fsync");
const QString kXmllint = QStringLiteral("xmllint --noout of the data file (a process)");
const QString kLoad = QStringLiteral("load (LoadDataFile)");
const QString kStartup = QStringLiteral("start-up to the main window (a process)");
const QString kSave = QStringLiteral("save (SaveDataFile)");
const QString kSerialise = QStringLiteral("root markup (serialise, digest's reference)");
const QString kDigest = QStringLiteral("digest (RootHash of the data root)");
const QString kRefreshRaz = QStringLiteral("refresh Разчет за финансиране");
const QString kRefreshPos = QStringLiteral("refresh Поименно разпределение");
const QString kRefreshSpec = QStringLiteral("refresh Спесификации (all 4 in turn)");
const QString kRefreshSpecOne = QStringLiteral("refresh Спесификации (one: the first)");
const QString kRefreshExt = QStringLiteral("refresh Външни източници");
const QString kFillRaz = QStringLiteral("fill grdRaz alone (ФР-1's grid)");
const QString kSort = QStringLiteral("sort (SortDataFile)");
const QString kExport = QStringLiteral("package export, one sub-investor");
const QString kImport = QStringLiteral("package import into another");
const QString kConsolidate = QStringLiteral("consolidation, 20 × N/20 (RegenerateConsolidated)");
const QString kConsolidatedExport = QStringLiteral("consolidated package export, 20 × N/20");
const QString kXlsxAlone = QStringLiteral("ФР-1 workbook's cells, libxlsxwriter alone");

struct Form {
    QString name;
    ReportKind kind;
};
const Form kForms[] = {{QStringLiteral("ФР-1"), ReportKind::FinancingPlan},
                       {QStringLiteral("ФР-2"), ReportKind::NamedDistribution},
                       {QStringLiteral("ФР-5"), ReportKind::ExternalSources},
                       {QStringLiteral("specification"), ReportKind::Specifications}};
QString formInMemory(const Form& f) { return f.name + QStringLiteral(" workbook, in memory"); }
QString formFile(const Form& f) { return f.name + QStringLiteral(" workbook, in memory + .xlsx"); }

using CellValueKind = workbook::CellValue::Kind;

struct SizeInfo {
    qint64 fileBytes = 0;
    int isCorrectQuestions = 0;
    int rows[4] = {};
};

// Everything one size needs: its program folder and started program, the
// grids its reports showed (the forms read them), the package between
// export and import, and the consolidation's own folder and program.
struct SizeRun {
    int n = 0;
    int reps = 0;
    SizeInfo info;

    QTemporaryDir tmp;
    QString folder, dataFile;
    QByteArray dataPath;
    ui::ScriptedMessages msgs;
    core::AppState state;
    core::ReportTree tree;
    Grids shown[4]; // by report kind, as each report showed them
    Grids work[4];  // the grids the timed refreshes fill
    xml::Document digestCopy; // RootHash leaves the root's hash empty: not on ElmDoc
    QString xlsx, packages, packageName, package, target, targetName;

    QByteArray copyPath; // the bare save's file
    std::unique_ptr<QProcess> child; // a start-up still ending

    // The cells of ФР-1 as its workbook holds them, for libxlsxwriter alone.
    struct PlainCell {
        int row, column;
        CellValueKind kind;
        double value;
        QByteArray text; // UTF-8
    };
    std::vector<PlainCell> fr1Cells;

    QTemporaryDir ctmp;
    ui::ScriptedMessages cmsgs;
    core::AppState cstate;
    QString cpackages, cname;

    // Waits for the start-up child of the last run to end (untimed).
    void finishChild()
    {
        if (!child)
            return;
        const bool ended = child->waitForFinished(600000) && child->exitStatus() == QProcess::NormalExit &&
                           child->exitCode() == 0;
        const QString err = QString::fromLocal8Bit(child->readAllStandardError());
        child.reset();
        require(ended, QStringLiteral("the start-up did not end well: ") + err);
    }

    // The reference: the bare libxml2 load of this size's data file.
    void bare()
    {
        xmlDocPtr d = xmlReadFile(dataPath.constData(), nullptr, kParseOptions);
        require(d != nullptr, QStringLiteral("xmlReadFile failed"));
        keep(reinterpret_cast<long long>(d->children));
        xmlFreeDoc(d);
    }
};

void prepare(SizeRun& r, const xml::Document& structure, const QString& keepFolder)
{
    std::fprintf(stderr, "preparing N = %d ...\n", r.n);
    // The program folder with the working sub-investor's data replaced.
    require(r.tmp.isValid() && r.ctmp.isValid(), QStringLiteral("no temporary folder"));
    r.folder = keepFolder.isEmpty() ? r.tmp.path() : keepFolder;
    testing_support::copyFolder(testing_support::demoDir(), r.folder);
    r.dataFile = workingDataFile(r.folder);
    writeFile(r.dataFile, syntheticFileBytes(structure, r.n));
    r.info.fileBytes = QFileInfo(r.dataFile).size();
    r.dataPath = QFile::encodeName(r.dataFile);
    r.copyPath = QFile::encodeName(QDir(r.folder).filePath(QStringLiteral("bench-copy.xml")));

    startProgram(r.state, r.msgs, r.folder);
    require(r.state.DataFilePath(r.state.WorkYear) == r.dataFile, QStringLiteral("unexpected working data file"));
    require(r.state.ElmDoc.select(QStringLiteral("//element")).size() == r.n, QStringLiteral("the objects did not load"));
    r.digestCopy.copyFrom(r.state.ElmDoc);

    r.tree = core::BuildApendixTree(r.state.StrDoc);
    for (int k = 0; k < 4; ++k) {
        initGrids(r.shown[k], r.state);
        initGrids(r.work[k], r.state);
        refresh(r.shown[k], r.state, ReportKind(k), r.tree); // the first specification stays selected
    }

    r.xlsx = QDir(r.folder).filePath(QStringLiteral("bench.xlsx"));
    r.packages = QDir(r.folder).filePath(QStringLiteral("packages"));
    QDir().mkpath(r.packages);
    r.packageName = investors::ProposedPackageName(r.state);
    r.package = QDir(r.packages).filePath(r.packageName);
    r.target = QStringLiteral("sofia");
    require(r.target != r.state.WorkRazp && investors::RazpEntryById(r.state.ConfigDoc, r.target),
            QStringLiteral("the demo has no second sub-investor"));
    r.targetName = investors::RazpEntryById(r.state.ConfigDoc, r.target).text();

    // The consolidation: 20 sub-investors of N/20 objects each, viewed as
    // the consolidated data ("total").
    testing_support::copyFolder(testing_support::demoDir(), r.ctmp.path());
    addMembers(r.ctmp.path(), structure, r.n / kMembers);
    startProgram(r.cstate, r.cmsgs, r.ctmp.path());
    r.cstate.WorkRazp = QStringLiteral("total");
    r.cstate.WorkRazpName = core::ConsolidatedItemText(r.cstate.WorkYear);
    r.cstate.DataPath = r.cstate.DataFolderFor(r.cstate.WorkRazp);
    QDir().mkpath(r.cstate.DataPath);
    r.cpackages = QDir(r.ctmp.path()).filePath(QStringLiteral("packages"));
    QDir().mkpath(r.cpackages);
    r.cname = investors::ProposedPackageName(r.cstate);
}

// A heavy path: what is done before each run (untimed), the run, and what
// is done after it (untimed, before the next size's run).
struct Path {
    QString name;
    std::function<void(SizeRun&)> setup;
    std::function<void(SizeRun&)> body;
    std::function<void(SizeRun&)> after = {};
};

const grid::GridData& formGrid(const SizeRun& r, ReportKind kind)
{
    const Grids& g = r.shown[int(kind)];
    return kind == ReportKind::NamedDistribution ? g.pos : kind == ReportKind::Specifications ? g.apendix : g.raz;
}

void buildForm(SizeRun& r, const Form& form, excel_forms::PrintSession& session)
{
    excel_forms::NullProgress progress;
    const excel_forms::FormInput in{r.state, formGrid(r, form.kind), progress};
    excel_forms::FormResult result;
    switch (form.kind) {
    case ReportKind::FinancingPlan: result = excel_forms::PrintFinancingPlanToExcel(session, in); break;
    case ReportKind::NamedDistribution: result = excel_forms::PrintNamedDistributionToExcel(session, in); break;
    case ReportKind::ExternalSources: result = excel_forms::PrintExternalSourcesToExcel(session, in); break;
    default: result = excel_forms::PrintSpecToExcel(session, in, selectedSpecification(r.state, r.tree)); break;
    }
    require(result.ok && r.msgs.shown().isEmpty(), form.name + QStringLiteral(" failed: ") + r.msgs.texts().join(' '));
}

std::vector<Path> heavyPaths()
{
    std::vector<Path> p;
    p.push_back({kBare, {}, [](SizeRun& r) { r.bare(); }});
    // For comparison: the same bare parse from the file's bytes in memory,
    // which is how our layer reads (it parses what it read with QFile).
    p.push_back({kBareMemory, {}, [](SizeRun& r) {
                     QFile f(r.dataFile);
                     require(f.open(QIODevice::ReadOnly), QStringLiteral("cannot read ") + r.dataFile);
                     const QByteArray bytes = f.readAll();
                     xmlDocPtr d = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, kParseOptions);
                     require(d != nullptr, QStringLiteral("xmlReadMemory failed"));
                     keep(reinterpret_cast<long long>(d->children));
                     xmlFreeDoc(d);
                 }});
    // The floor of a save: libxml2 alone parses the file, serialises it in
    // windows-1251 into another file and syncs it.
    p.push_back({kParseSaveSync, {}, [](SizeRun& r) {
                     xmlDocPtr d = xmlReadFile(r.dataPath.constData(), nullptr, kParseOptions);
                     require(d != nullptr, QStringLiteral("xmlReadFile failed"));
                     const int fd = ::open(r.copyPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                     require(fd >= 0, QStringLiteral("cannot write the bare save's file"));
                     xmlSaveCtxtPtr save = xmlSaveToFd(fd, "windows-1251", XML_SAVE_FORMAT);
                     const bool saved = save && xmlSaveDoc(save, d) >= 0;
                     const bool closed = save && xmlSaveClose(save) >= 0;
                     const bool synced = ::fsync(fd) == 0;
                     ::close(fd);
                     xmlFreeDoc(d);
                     require(saved && closed && synced, QStringLiteral("the bare save failed"));
                 }});
    // The reference of the start-up: xmllint reading the same file.
    p.push_back({kXmllint, {}, [](SizeRun& r) {
                     QProcess x;
                     x.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), r.dataFile});
                     require(x.waitForFinished(600000) && x.exitStatus() == QProcess::NormalExit && x.exitCode() == 0,
                             QStringLiteral("xmllint --noout failed (is libxml2-utils installed?)"));
                 }});
    // The program's start-up in a process of its own, until its main
    // window is shown; the child ends untimed right after, so that its
    // teardown does not slow the next size's bare load.
    p.push_back({kStartup, {}, [](SizeRun& r) {
                     r.child = std::make_unique<QProcess>();
                     r.child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe-startup"), r.folder});
                     QByteArray said;
                     while (!said.contains("shown\n")) {
                         require(r.child->waitForReadyRead(600000),
                                 QStringLiteral("the start-up failed: ") +
                                     QString::fromLocal8Bit(r.child->readAllStandardError()));
                         said += r.child->readAllStandardOutput();
                     }
                 }, [](SizeRun& r) { r.finishChild(); }});
    p.push_back({kLoad, {}, [](SizeRun& r) {
                     core::LoadDataFile(r.state, r.dataFile);
                     require(r.msgs.shown().isEmpty() && !r.state.ElmDoc.isEmpty(), QStringLiteral("LoadDataFile"));
                 }});
    p.push_back({kSave, {}, [](SizeRun& r) { require(core::SaveDataFile(r.state), QStringLiteral("SaveDataFile")); }});
    p.push_back({kSerialise, {}, [](SizeRun& r) { keep(r.digestCopy.rootMarkup().size()); }});
    p.push_back({kDigest, {}, [](SizeRun& r) { keep(core::RootHash(r.digestCopy).size()); }});

    // The refresh of each report kind over the whole classification.
    const std::pair<QString, ReportKind> refreshes[] = {{kRefreshRaz, ReportKind::FinancingPlan},
                                                        {kRefreshPos, ReportKind::NamedDistribution},
                                                        {kRefreshSpec, ReportKind::Specifications},
                                                        {kRefreshExt, ReportKind::ExternalSources}};
    for (const auto& [name, kind] : refreshes) {
        const int k = int(kind);
        p.push_back({name, {}, [k, kind = kind](SizeRun& r) {
                         r.info.rows[k] = kind == ReportKind::Specifications
                                              ? refreshAllSpecifications(r.work[k], r.state, r.tree)
                                              : refresh(r.work[k], r.state, kind, r.tree);
                     }});
        if (kind == ReportKind::Specifications)
            p.push_back({kRefreshSpecOne, {}, [k](SizeRun& r) {
                             keep(refresh(r.work[k], r.state, ReportKind::Specifications, r.tree));
                         }});
    }
    // grdRaz alone, the grid ФР-1 copies (a refresh of kind 0 also fills grdPos).
    p.push_back({kFillRaz, {}, [](SizeRun& r) {
                     grid::GridData g;
                     report_grids::GridFillState f;
                     report_grids::InitGrdRaz(g, r.state, report_grids::LayoutOptions{}, f);
                     report_grids::ClearGrdRaz(g, r.state, f);
                     report_grids::FillGrdRaz(g, r.state, QStringLiteral("/positions"), reportOptions(), f);
                     keep(g.rows());
                 }});

    // The workbooks, from the grids as their reports showed them.
    for (const Form& form : kForms) {
        p.push_back({formInMemory(form), {}, [form](SizeRun& r) {
                         excel_forms::PrintSession session;
                         buildForm(r, form, session);
                         keep(session.sheetCount());
                     }});
        p.push_back({formFile(form), [](SizeRun& r) { QFile::remove(r.xlsx); }, [form](SizeRun& r) {
                         excel_forms::PrintSession session;
                         buildForm(r, form, session);
                         const workbook::XlsxResult x = workbook::writeXlsx(session.book(), r.xlsx);
                         require(x.ok(), form.name + QStringLiteral(" .xlsx: ") + x.error);
                     }});
    }

    // The floor of the ФР-1 file: libxlsxwriter, opened as our writer opens
    // it, writing the same values into the same cells (the ruled blanks as
    // blanks), all in one format, without merges, heights, widths, page
    // setup or fitting, from UTF-8 texts made beforehand.
    p.push_back({kXlsxAlone,
                 [](SizeRun& r) {
                     QFile::remove(r.xlsx);
                     if (!r.fr1Cells.empty())
                         return;
                     excel_forms::PrintSession session;
                     buildForm(r, kForms[0], session);
                     for (int i = 0; i < session.book().sheetCount(); ++i)
                         for (const auto& [key, cell] : session.book().sheet(i).cells())
                             r.fr1Cells.push_back({key.row, key.column, cell.value.kind(), cell.value.number(),
                                                   cell.value.text().toUtf8()});
                 },
                 [](SizeRun& r) {
                     const QByteArray path = QFile::encodeName(r.xlsx);
                     lxw_workbook_options opt{}; // as workbook::writeXlsx opens it
                     lxw_workbook* wb = workbook_new_opt(path.constData(), &opt);
                     require(wb != nullptr, QStringLiteral("workbook_new_opt"));
                     lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
                     lxw_format* format = workbook_add_format(wb);
                     format_set_border(format, LXW_BORDER_THIN);
                     for (const SizeRun::PlainCell& c : r.fr1Cells) {
                         const auto row = lxw_row_t(c.row - 1);
                         const auto col = lxw_col_t(c.column - 1);
                         if (c.kind == CellValueKind::Number)
                             worksheet_write_number(ws, row, col, c.value, format);
                         else if (c.kind == CellValueKind::Text)
                             worksheet_write_string(ws, row, col, c.text.constData(), format);
                         else
                             worksheet_write_blank(ws, row, col, format); // a ruled blank
                     }
                     require(workbook_close(wb) == LXW_NO_ERROR, QStringLiteral("libxlsxwriter alone"));
                 }});

    // Sort: into the classification's order, saved and loaded again.
    p.push_back({kSort, [](SizeRun& r) { r.msgs.clear(); }, [](SizeRun& r) {
                     require(core::SortDataFile(r.state) && r.msgs.shown().isEmpty(), QStringLiteral("SortDataFile"));
                 }});

    // The package of the working sub-investor, and its import into another.
    p.push_back({kExport,
                 [](SizeRun& r) {
                     QFile::remove(r.package);
                     r.msgs.clear();
                 },
                 [](SizeRun& r) {
                     require(investors::ExportPackage(r.state, r.msgs, r.packages, r.packageName) ==
                                 investors::ExportOutcome::Written,
                             QStringLiteral("ExportPackage: ") + r.msgs.texts().join(' '));
                     r.info.isCorrectQuestions = int(r.msgs.shown().size()) - 1; // all but the success message
                 }});
    p.push_back({kImport,
                 [](SizeRun& r) {
                     require(QFileInfo(r.package).isFile(), QStringLiteral("no package to import"));
                     removeFiles(r.state.DataFolderFor(r.target), QStringLiteral("Backup*.xml"));
                     r.msgs.clear();
                     r.msgs.queue(ui::Answer::Ok); // the import of this package
                     r.msgs.queue(ui::Answer::Ok); // over the file there
                 },
                 [](SizeRun& r) {
                     require(investors::ImportPackage(r.state, r.msgs, {r.package, r.target, r.targetName}) ==
                                 investors::ImportOutcome::Imported,
                             QStringLiteral("ImportPackage: ") + r.msgs.texts().join(' '));
                 }});

    // The consolidation of 20 sub-investors of N/20 objects each, and the
    // consolidated package of the same 20.
    p.push_back({kConsolidate, [](SizeRun& r) { r.cmsgs.clear(); }, [](SizeRun& r) {
                     require(core::RegenerateConsolidated(r.cstate) && r.cmsgs.shown().isEmpty(),
                             QStringLiteral("RegenerateConsolidated: ") + r.cmsgs.texts().join(' '));
                 }});
    p.push_back({kConsolidatedExport,
                 [](SizeRun& r) {
                     QFile::remove(QDir(r.cpackages).filePath(r.cname));
                     r.cmsgs.clear();
                 },
                 [](SizeRun& r) {
                     require(investors::ExportPackage(r.cstate, r.cmsgs, r.cpackages, r.cname) ==
                                 investors::ExportOutcome::Written,
                             QStringLiteral("consolidated ExportPackage: ") + r.cmsgs.texts().join(' '));
                 }});
    return p;
}

// Runs one path on every size: a warm-up run each, then round after round
// one run per size (a size stops after its count of runs), so that the
// sizes are measured side by side in time and a change in the machine's
// load shifts them alike. Before each timed run: its setup and a bare load
// of the same size (both untimed), then a bare load timed apart; the ratio
// to the bare load is taken run by run against that one.
void measure(const Path& path, std::vector<std::unique_ptr<SizeRun>>& runs, Report& report)
{
    std::fprintf(stderr, "  %s\n", path.name.toUtf8().constData());
    std::map<int, std::vector<double>> times, ratios;
    int rounds = 0;
    for (const auto& r : runs)
        rounds = std::max(rounds, r->reps);
    for (int i = 0; i <= rounds; ++i)
        for (const auto& r : runs) {
            if (i > r->reps)
                continue;
            if (path.setup)
                path.setup(*r);
            // Untimed: the first run after another size's pays for the
            // allocator's change of footprint; without this the reference
            // would be the slower of the pair and every ratio too low.
            r->bare();
            const auto b0 = Clock::now();
            r->bare();
            const double bare = msSince(b0);
            const auto t0 = Clock::now();
            path.body(*r);
            const double t = msSince(t0);
            if (path.after)
                path.after(*r);
            if (i > 0) {
                times[r->n].push_back(t);
                ratios[r->n].push_back(t / bare);
            }
        }
    for (const auto& r : runs) {
        r->finishChild();
        report.put(path.name, r->n, {median(times[r->n]), median(ratios[r->n])});
    }
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0);
}

QString cpuModel()
{
    QFile f(QStringLiteral("/proc/cpuinfo"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
    return QStringLiteral("unknown CPU");
}

} // namespace

int main(int argc, char** argv)
{
    // The memory probes run in fresh child processes of this program.
    if (argc == 3 && std::strcmp(argv[1], "--probe-libxml") == 0)
        return probeLibxml(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--probe-startup") == 0)
        return probeStartup(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--probe-consolidation") == 0)
        return probeConsolidation(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && (std::strcmp(argv[1], "--probe-program") == 0 || std::strcmp(argv[1], "--probe-hold") == 0))
        return probeProgram(argc, argv, QString::fromLocal8Bit(argv[2]), std::strcmp(argv[1], "--probe-hold") == 0);
    if (argc == 3 && std::strcmp(argv[1], "--probe-cold") == 0)
        return probeColdExport(argc, argv, QString::fromLocal8Bit(argv[2]));

    // A QGuiApplication, as the program has one: the workbooks are fitted
    // for print with the fonts' real metrics, which need it (no window is
    // shown, so the offscreen platform serves).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    require(workbook::TextMetrics::measuresFonts(), QStringLiteral("the workbooks would not measure real fonts"));
    std::vector<int> sizes = {1000, 5000, 20000};
    QStringList only; // the paths whose names hold one of these; all when empty
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sizes") && i + 1 < args.size()) {
            sizes.clear();
            for (const QString& s : args[++i].split(','))
                sizes.push_back(s.toInt());
        } else if (args[i] == QLatin1String("--reps") && i + 1 < args.size()) {
            g_reps = args[++i].toInt();
        } else if (args[i] == QLatin1String("--paths") && i + 1 < args.size()) {
            only = args[++i].split(',', Qt::SkipEmptyParts);
        } else {
            fail(QStringLiteral("usage: bench_report [--sizes 1000,5000,20000] [--reps K] [--paths TEXT,...]"));
        }
    }
    std::sort(sizes.begin(), sizes.end());
    for (int n : sizes)
        require(n >= kMembers, QStringLiteral("sizes must be at least %1").arg(kMembers));

    xml::Document structure;
    require(structure.loadFile(synthetic::DemoStructurePath()), QStringLiteral("the demo structure file"));

    const QString loadStart = loadAverage();
    Report report;
    std::map<int, SizeInfo> info;
    // The largest size's folder stays for the memory probes.
    QTemporaryDir probeFolder;
    std::vector<std::unique_ptr<SizeRun>> runs;
    for (int n : sizes) {
        runs.push_back(std::make_unique<SizeRun>());
        runs.back()->n = n;
        runs.back()->reps = repsFor(n);
        prepare(*runs.back(), structure, n == sizes.back() ? probeFolder.path() : QString());
    }
    std::fprintf(stderr, "measuring ...\n");
    for (const Path& path : heavyPaths())
        if (only.isEmpty() || std::any_of(only.begin(), only.end(), [&](const QString& o) { return path.name.contains(o); }))
            measure(path, runs, report);
    for (const auto& r : runs)
        info[r->n] = r->info;
    runs.clear();

    // Memory, in fresh processes, on the largest size.
    const int big = sizes.back();
    std::fprintf(stderr, "memory probes on N = %d ...\n", big);
    const QString bigFile = workingDataFile(probeFolder.path());
    auto xmlMem = runProbe({QStringLiteral("--probe-libxml"), bigFile});
    auto progMem = runProbe({QStringLiteral("--probe-program"), probeFolder.path()});
    auto holdMem = runProbe({QStringLiteral("--probe-hold"), probeFolder.path()});
    // A consolidation of 20 × N/20 objects in a folder of its own.
    QTemporaryDir consolidationFolder;
    testing_support::copyFolder(testing_support::demoDir(), consolidationFolder.path());
    addMembers(consolidationFolder.path(), structure, big / kMembers);
    auto consMem = runProbe({QStringLiteral("--probe-consolidation"), consolidationFolder.path()});
    std::fprintf(stderr, "the first ФР-1 export of a process on N = %d ...\n", big);
    auto cold = runProbe({QStringLiteral("--probe-cold"), probeFolder.path()});

    // ---------------------------------------------------------------- output
    const bool hasGrowth = std::count(sizes.begin(), sizes.end(), 5000) && std::count(sizes.begin(), sizes.end(), 20000);
    out(QStringLiteral("Калвир benchmark report, %1; %2, %3 cores; libxml2 %4; %5 build")
            .arg(QDateTime::currentDateTime().toString(Qt::ISODate), cpuModel(), QString::number(QThread::idealThreadCount()),
                 QString::fromLatin1(LIBXML_DOTTED_VERSION), QStringLiteral(KALVIR_BUILD_TYPE)));
    QStringList fileSizes;
    for (int n : sizes)
        fileSizes << QStringLiteral("%1 objects: %2 MB").arg(thousands(n), num(info[n].fileBytes / 1048576.0, 1));
    out(QStringLiteral("Data files (windows-1251): ") + fileSizes.join(QStringLiteral(", ")) +
        QStringLiteral("."));
    out(QStringLiteral("Times are medians of %1 runs (after a warm-up) in ms, the sizes run side by side. ×bare: the "
                       "median over those runs of the time over a bare libxml2 load (xmlReadFile) of the same file "
                       "timed just before it (the reference's own shows the spread between two loads). "
                       "Load average %2 at the start, %3 at the end.")
            .arg([&] { QStringList s; for (int n : sizes) s << QString::number(repsFor(n)); return s.join('/'); }(),
                 loadStart, loadAverage()));
    out(QString());

    const int w0 = 52, wt = 9, wr = 8;
    QString head = QStringLiteral("| ") + pad(QStringLiteral("path"), w0) + QStringLiteral(" |");
    QString rule = QStringLiteral("|") + QString(w0 + 2, '-') + QStringLiteral("|");
    for (int n : sizes) {
        head += QStringLiteral(" ") + pad(thousands(n), wt, true) + QStringLiteral(" |");
        rule += QString(wt + 1, '-') + QStringLiteral(":|");
    }
    for (int n : sizes) {
        head += QStringLiteral(" ") + pad(QStringLiteral("×bare ") + thousands(n), wr + 5, true) + QStringLiteral(" |");
        rule += QString(wr + 6, '-') + QStringLiteral(":|");
    }
    if (hasGrowth) {
        head += QStringLiteral(" 5k→20k |");
        rule += QStringLiteral("-------:|");
    }
    out(head);
    out(rule);
    QStringList misses;
    for (const Row& r : report.rows()) {
        QString line = QStringLiteral("| ") + pad(r.path, w0) + QStringLiteral(" |");
        for (int n : sizes)
            line += QStringLiteral(" ") + pad(num(report.ms(r.path, n), 2), wt, true) + QStringLiteral(" |");
        for (int n : sizes) {
            line += QStringLiteral(" ") + pad(num(report.ratio(r.path, n), 2), wr + 5, true) + QStringLiteral(" |");
        }
        if (hasGrowth) {
            const double t5 = report.ms(r.path, 5000), t20 = report.ms(r.path, 20000);
            const double g = t5 > 0 ? t20 / t5 : -1;
            const bool miss = g > kGrowthGoal;
            line += QStringLiteral(" ") + pad(num(g, 2) + (miss ? QStringLiteral(" ✗") : QStringLiteral("  ")), 6, true) +
                    QStringLiteral(" |");
            if (miss)
                misses << QStringLiteral("%1 (%2×)").arg(r.path, num(g, 2));
        }
        out(line);
    }
    out(QString());
    if (hasGrowth)
        out(misses.isEmpty() ? QStringLiteral("Growth 5,000 → 20,000 (goal ≤ 4.5×, linear is 4×): every path meets it.")
                             : QStringLiteral("Growth 5,000 → 20,000 (goal ≤ 4.5×, linear is 4×), ✗ misses it: ") +
                                   misses.join(QStringLiteral("; ")) + QLatin1Char('.'));

    // The goals of the single paths, at every N.
    out(QString());
    out(QStringLiteral("Goals of single paths (value at %1 objects):").arg(
        [&] { QStringList s; for (int n : sizes) s << thousands(n); return s.join(QStringLiteral(" / ")); }()));
    // A goal set for the larger files (from `judgedFrom` objects on) is
    // shown at every size but judged at those only: at 1,000 objects the
    // fixed costs of a process or a workbook outweigh the data.
    const auto goal = [&](const QString& text, const std::function<double(int)>& value, double limit, bool strict,
                          int judgedFrom = 0) {
        QStringList values;
        bool met = true, judged = false;
        for (int n : sizes) {
            const double v = value(n);
            values << num(v, 2);
            if (n < judgedFrom)
                continue;
            judged = true;
            met = met && v >= 0 && (strict ? v < limit : v <= limit);
        }
        const QString at = judgedFrom > 0 ? QStringLiteral(" (judged from %1 objects on)").arg(thousands(judgedFrom))
                                          : QString();
        out(QStringLiteral("- ") + text + at + QStringLiteral(": ") + values.join(QStringLiteral(" / ")) +
            (!judged ? QStringLiteral(" — not judged at these sizes")
                     : met ? QStringLiteral(" — met") : QStringLiteral(" — MISSED")));
    };
    // Path over path: the quotient of their paired ratios to the bare load,
    // so that each time is taken against the load of its own moment.
    // The heavy paths' goals hold for files of 5,000 objects and more.
    constexpr int kLargeFiles = 5000;
    const auto ratio = [&](const QString& a, const QString& b) {
        return [&report, a, b](int n) {
            const double ra = report.ratio(a, n), rb = report.ratio(b, n);
            return ra < 0 || rb <= 0 ? -1.0 : ra / rb;
        };
    };
    goal(QStringLiteral("load through our layer / bare xmlReadFile, goal ≤ 1.5"), ratio(kLoad, kBare), 1.5, false);
    goal(QStringLiteral("digest / serialising the same root, goal ≤ 2"), ratio(kDigest, kSerialise), 2.0, false);
    for (const QString& r : {kRefreshRaz, kRefreshPos, kRefreshSpec, kRefreshSpecOne, kRefreshExt})
        goal(r + QStringLiteral(" / bare load, goal < 1"), ratio(r, kBare), 1.0, true);
    const auto direct = [&report](const QString& path) { return [&report, path](int n) { return report.ratio(path, n); }; };
    goal(QStringLiteral("package export / bare load, goal ≤ 2.5"), direct(kExport), 2.5, false, kLargeFiles);
    goal(QStringLiteral("consolidation / bare load, goal ≤ 2"), direct(kConsolidate), 2.0, false, kLargeFiles);
    goal(QStringLiteral("start-up to the main window / xmllint --noout, goal ≤ 1.2"), ratio(kStartup, kXmllint), 1.2,
         false, kLargeFiles);
    goal(QStringLiteral("ФР-1 workbook in memory / grdRaz fill, goal ≤ 3"), ratio(formInMemory(kForms[0]), kFillRaz),
         3.0, false);
    goal(QStringLiteral("ФР-1 workbook + .xlsx / grdRaz fill, goal ≤ 4"), ratio(formFile(kForms[0]), kFillRaz), 4.0,
         false, kLargeFiles);
    goal(QStringLiteral("ФР-1 workbook + .xlsx / libxlsxwriter alone on its cells, goal ≤ 1.1"),
         ratio(formFile(kForms[0]), kXlsxAlone), 1.1, false, kLargeFiles);
    out(QStringLiteral("- the first ФР-1 export of a fresh process at %1 objects: %2 ms, the next ones %3 ms (%4 ms "
                       "more the first time; the warm median above: %5 ms)")
            .arg(thousands(big), num(cold["cold_us"] / 1000.0, 1), num(cold["warm_us"] / 1000.0, 1),
                 num((cold["cold_us"] - cold["warm_us"]) / 1000.0, 1), num(report.ms(formFile(kForms[0]), big), 1)));

    // Memory.
    const double docMb = (xmlMem["rss_after_kb"] - xmlMem["rss_before_kb"]) / 1024.0;
    const double countedMb = xmlMem["xml_live_bytes"] / 1048576.0;
    const double hwmMb = progMem["hwm_kb"] / 1024.0, startMb = progMem["rss_start_kb"] / 1024.0;
    const double holdMb = holdMem["hwm_kb"] / 1024.0;
    out(QString());
    out(QStringLiteral("Peak memory with %1 objects loaded and every report filled (fresh processes):").arg(thousands(big)));
    out(QStringLiteral("- libxml2 document of the file: %1 MB resident (xmlReadFile's growth of VmRSS); %2 MB "
                       "counted by libxml2's allocator hooks")
            .arg(num(docMb, 1), num(countedMb, 1)));
    const double ratioHwm = docMb > 0 ? hwmMb / docMb : -1;
    out(QStringLiteral("- program, the reports shown in turn in its three grids: VmHWM %1 MB = %2× the document "
                       "(goal ≤ 3×: %3); of it %4 MB before anything was loaded (Qt and the libraries), "
                       "%5× without that")
            .arg(num(hwmMb, 1), num(ratioHwm, 2),
                 ratioHwm >= 0 && ratioHwm <= kMemoryGoal ? QStringLiteral("met") : QStringLiteral("MISSED"),
                 num(startMb, 1), num(docMb > 0 ? (hwmMb - startMb) / docMb : -1, 2)));
    out(QStringLiteral("- every report kind's grids held at once (stricter than the program): VmHWM %1 MB = %2× the "
                       "document")
            .arg(num(holdMb, 1), num(docMb > 0 ? holdMb / docMb : -1, 2)));
    const double heldMb = (consMem["heap_after"] - consMem["heap_before"]) / 1048576.0;
    out(QStringLiteral("- a consolidation of 20 × %1 objects: heap in use %2 MB before it, %3 MB after it (%4 MB held; "
                       "goal: back to the level before); VmRSS %5 → %6 MB")
            .arg(thousands(big / kMembers), num(consMem["heap_before"] / 1048576.0, 1),
                 num(consMem["heap_after"] / 1048576.0, 1), QString::number(heldMb, 'f', 1),
                 num(consMem["rss_before_kb"] / 1024.0, 1), num(consMem["rss_after_kb"] / 1024.0, 1)));
    out(QString());
    out(QStringLiteral("Notes: ×bare < 1 for a refresh meets its goal. Refreshes list every object (\"Раздели\", "
                       "\"Позиции\" and \"Детайли спесификации\" ticked); Разчет and Поименно each fill grdRaz and "
                       "grdPos, as the program does; Спесификации shows each of the 4 specifications in turn. "
                       "Rows filled at %1 objects: Разчет %3, Поименно %4, Спесификации %5, Външни %6 (all grids of "
                       "the refresh). The package export at %1 objects answered %2 isCorrect questions (OK).")
            .arg(thousands(big), QString::number(info[big].isCorrectQuestions), QString::number(info[big].rows[0]),
                 QString::number(info[big].rows[1]), QString::number(info[big].rows[2]),
                 QString::number(info[big].rows[3])));
    return 0;
}
