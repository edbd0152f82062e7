#pragma once

// Drives a modal window from a test: the window opens with exec() inside
// the trigger, so the test acts on it from a timer of the nested loop.
// Header only: the tests that use it link the widgets themselves.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing_support {

// Runs `act` on the next modal window of type D while `trigger` runs; false
// when none opened within 5 s (it is then closed, so that the test goes on).
template <class D>
bool WhenModalOpens(const std::function<void()>& trigger, const std::function<void(D*)>& act)
{
    bool opened = false;
    QWidget* before = QApplication::activeModalWidget();
    QTimer timer;
    QElapsedTimer clock;
    clock.start();
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != before)
            if (D* d = qobject_cast<D*>(w)) {
                timer.stop();
                opened = true;
                act(d);
                return;
            }
        if (clock.elapsed() > 5000) {
            timer.stop();
            if (w && w != before)
                w->close();
        }
    });
    timer.start();
    trigger();
    timer.stop();
    return opened;
}

// Hands every real message box that opens while `trigger` runs to `act`,
// which looks at it as the user sees it and answers it (clicks a button).
// A box that `act` leaves open is closed, so that the test goes on.
// Returns how many boxes opened.
inline int WhenBoxesOpen(const std::function<void()>& trigger, const std::function<void(QMessageBox*)>& act)
{
    int opened = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++opened;
        act(box);
        if (box->isVisible())
            box->hide();
    });
    timer.start();
    trigger();
    timer.stop();
    return opened;
}

} // namespace testing_support
