#pragma once

// Every window of the program beside the main window, on the started
// program with the demo data: how each is made and shown as the program
// shows it, and how each of its pages is brought up in turn.

#include "wired_window.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace app_test {

using CheckView = std::function<void(const QString& view)>;
struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>(WiredWindow&)> open;
    std::function<void(QWidget*, const CheckView&)> views = [](QWidget*, const CheckView& check) { check({}); };
};

const std::vector<WindowCase>& windowCases();

// Opens each window on a freshly started program, shows it and calls
// `check` on each of its pages, then hides it.
// Shows the main window of a freshly started program and calls `check` in
// each of the four report kinds.
void eachReportKind(const std::function<void(QWidget* main, int kind)>& check);

using CheckWindowView = std::function<void(const WindowCase&, QWidget*, const QString& view)>;
void eachWindowView(const CheckWindowView& check);

// Lets queued layout and show work run.
void settle();

} // namespace app_test
