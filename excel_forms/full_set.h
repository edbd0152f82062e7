#pragma once

// The full set of documents: every form for the period, each from its
// report refreshed on the main window, into one print session. The
// window's report kind, section, tree node and boxes are put back on every
// path.

#include <QStringList>

namespace core {
struct AppState;
}

namespace excel_forms {

class PrintHost;
class PrintSession;

struct FullSetResult {
    QStringList printed;
    QStringList failed;
};

// In writing order: ФР-1, ФР-2 and, outside the consolidated view, ФР-5 and
// one specification per top-level node of the specification tree, all for
// every section with sums only; then ФР-1 and ФР-2 of the sections А, Б
// and В with their objects. A report whose grid holds only its heading and
// blank rows gives no sheet; section Г is never printed.
FullSetResult PrintFullSet(PrintHost& host, core::AppState& state, PrintSession& session);

} // namespace excel_forms
