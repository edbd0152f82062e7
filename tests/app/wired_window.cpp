/*
 * Builds the main window on a temporary program folder, wires it, and lets a test drive it through
 * its combo box and grids. The constructor makes the state, then the window on that state, then
 * the wiring; start() runs the load and activation steps. Grid calls turn a report kind into a
 * grid through GridOfKind, while dataBytes, configBytes and dataOnDisk read the disk at each call
 * and so show only what has been saved.
 */
#include "wired_window.h"

#include "app_state.h"
#include "grid_model.h"
#include "grid_view.h"
#include "object_windows.h"
#include "xml_document.h"

#include <QComboBox>
#include <QFile>

namespace app_test {

namespace {
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

WiredWindow::WiredWindow(const std::function<void(app::WiringOptions&)>& adjust)
{
    test = std::make_unique<testing_support::TestState>(folder.path());
    window = std::make_unique<mainwin::frmReports>(test->state);
    app::WiringOptions options;
    options.output.setFolder(outputDir.path());
    // The lambda keeps `this`, so the object must outlive the window. Returning true reports the
    // workbook as opened though nothing is started.
    options.output.setOpener([this](const QString& path) {
        opened << path;
        return true;
    });
    // An empty std::function would throw if called. The hook runs after the defaults, so it can
    // replace them, and before the options are moved away.
    if (adjust)
        adjust(options);
    app::WireMainWindow(*window, std::move(options));
}

WiredWindow::~WiredWindow() { window.reset(); }

bool WiredWindow::start()
{
    try {
        window->Form_Load();
    } catch (const ui::ProgramEnd&) {
        return false;
    }
    // What the first activation of the shown window does: the widths and
    // the year and period selectors.
    window->Form_Activate();
    // Start-up messages are dropped here so a test counts only its own; after a false return they
    // stay readable.
    messages().clear();
    return true;
}

void WiredWindow::chooseKind(int kind)
{
    window->cboReports->setCurrentIndex(kind);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
    // emitted by hand.
    emit window->cboReports->activated(kind);
}

const grid::GridData& WiredWindow::grid(int kind) const
{
    return window->gridModel(mainwin::GridOfKind(kind)).grid();
}

int WiredWindow::rowOf(int kind, const QString& key) const
{
    const grid::GridData& g = grid(kind);
    // Starts below the fixed rows so a heading can't match. Only the cell is trimmed: a key with
    // outer spaces finds nothing.
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        if (g.text(r, 0).trimmed() == key)
            return r;
    return -1;
}

bool WiredWindow::selectRow(int kind, const QString& key)
{
    const int row = rowOf(kind, key);
    if (row < 0)
        return false;
    selectRowIndex(kind, row);
    return true;
}

void WiredWindow::selectRowIndex(int kind, int row) { window->gridView(mainwin::GridOfKind(kind)).setCurrentRow(row); }

QByteArray WiredWindow::dataBytes() const { return fileBytes(test->state.DataFilePath(2026)); }

QByteArray WiredWindow::configBytes() const { return fileBytes(test->state.ConfigPath()); }

std::unique_ptr<xml::Document> WiredWindow::dataOnDisk() const
{
    auto doc = std::make_unique<xml::Document>();
    doc->loadFile(test->state.DataFilePath(2026));
    return doc;
}

xml::Node WiredWindow::element(const QString& id) const
{
    for (const xml::Node& e : test->state.ElmDoc.root().select(QStringLiteral("//element")))
        if (e.attr(QStringLiteral("id")) == id)
            return e;
    return {};
}

QString WiredWindow::workid() const
{
    for (const xml::Node& e : test->state.ConfigDoc.root().childElements(QStringLiteral("razpname")))
        if (e.attr(QStringLiteral("id")) == test->state.WorkRazp)
            return e.attr(QStringLiteral("workid"));
    return {};
}

} // namespace app_test
