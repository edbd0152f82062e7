/*
 * Drives the main window on a program folder of its own and records what it asks of the grids.
 * RecordingFills stands in for the real fills: it gives the grids simple fixed shapes and notes
 * every call. WindowFixture ties folder, state, window and recorder together; tests change the
 * configuration first, call start() and then read the calls, the state or the files.
 */
#include "window_fixture.h"

#include "app_state.h"
#include "data_files.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QDir>
#include <QDirIterator>

namespace mainwin_test {

QStringList RecordingFills::fills() const
{
    QStringList out;
    for (const FillCall& c : calls)
        if (c.routine.startsWith(QLatin1String("Fill")))
            out << c.routine + QLatin1Char(' ') + c.path;
    return out;
}

int RecordingFills::count(const QString& routine) const
{
    int n = 0;
    for (const FillCall& c : calls)
        n += c.routine == routine ? 1 : 0;
    return n;
}

// Takes the section, report kind and check boxes as they are at the moment of the call, since the
// context goes on changing.
void RecordingFills::note(const char* routine, const QString& path, bool hasNode, const mainwin::ReportContext& c)
{
    calls.push_back({QString::fromLatin1(routine), path, hasNode, c.state.CurSection, c.reportKind, c.chkObjects,
                     c.chkSums, c.chkSpesifications});
}

void RecordingFills::layout(grid::GridData& g, int grid, int, mainwin::ReportContext& c, const char* routine)
{
    g.setRows(2);
    g.setCols(kColumns[grid]);
    g.setFixedRows(1);
    for (int i = 0; i < g.cols(); ++i)
        g.setColWidth(i, kLayoutWidth);
    note(routine, {}, false, c);
}

void RecordingFills::clear(grid::GridData& g, mainwin::ReportContext& c, const char* routine)
{
    g.setRows(2);
    note(routine, {}, false, c);
}

void RecordingFills::fill(grid::GridData& g, const xml::Node& n, const QString& p, mainwin::ReportContext& c,
                          const char* routine)
{
    g.setRows(kFilledRows);
    // Row 0 is the heading and stays empty. Row 3 gets the text "3", so a test can tell the rows
    // apart.
    for (int r = 1; r < kFilledRows; ++r)
        g.setText(r, 0, QString::number(r));
    note(routine, p, !n.isNull(), c);
}

std::vector<int> RecordingFills::fit(const grid::GridData& g, mainwin::ReportContext& c, const char* routine)
{
    note(routine, {}, false, c);
    return std::vector<int>(static_cast<std::size_t>(g.cols()), kFitWidth);
}

WindowFixture::WindowFixture()
{
    test = std::make_unique<testing_support::TestState>(folder.path());
    window = std::make_unique<mainwin::frmReports>(test->state);
    auto recording = std::make_unique<RecordingFills>();
    // The plain pointer is taken before the move. The window owns the recorder from then on, so
    // fills is valid only while the window lives.
    fills = recording.get();
    window->setFills(std::move(recording));
}

// The window works on the state held by test, so it has to go first.
WindowFixture::~WindowFixture() { window.reset(); }

void WindowFixture::editConfig(const std::function<void(xml::Node root)>& edit, const QString& fileName)
{
    xml::Document doc;
    if (!doc.loadFile(folder.file(fileName)))
        throw std::runtime_error("configuration fixture does not load");
    edit(doc.root());
    folder.write(fileName, doc.toBytes());
}

void WindowFixture::writeConfigText(const QString& markup, const QString& fileName)
{
    // The bytes have to match the encoding named in the prolog, so markup must not bring a prolog
    // of its own.
    folder.write(fileName, xml::toCp1251(QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>\n") + markup, true));
}

QString WindowFixture::configOnDisk(const QString& key, const QString& fileName) const
{
    xml::Document doc;
    // Markers instead of an empty text let a failed comparison show what went wrong.
    if (!doc.loadFile(folder.file(fileName)))
        return QStringLiteral("<unreadable>");
    const xml::Node n = doc.root().firstChildElement(key);
    return n ? n.text() : QStringLiteral("<missing>");
}

bool WindowFixture::start()
{
    try {
        window->Form_Load();
        return true;
    } catch (const ui::ProgramEnd&) {
        // Other exceptions pass through and fail the test.
        return false;
    }
}

QStringList WindowFixture::listing() const
{
    QStringList out;
    QDirIterator it(folder.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder.path()).relativeFilePath(it.next());
    // QDirIterator promises no order, so unsorted lists could differ without any change on disk.
    out.sort();
    return out;
}

} // namespace mainwin_test
