#pragma once

// A setting switched for a stretch of work and switched back on every way
// out of it, an early return or an error included. The setting is reached
// through a function, so the guard serves a widget as well as a window seen
// only through an interface (the spreadsheet forms never see a widget).

#include <functional>
#include <utility>

namespace ui {

class ScopedSwitch {
public:
    // Calls set(during) now and set(!during) at the end.
    ScopedSwitch(std::function<void(bool)> set, bool during) : set_(std::move(set)), during_(during) { set_(during_); }
    ~ScopedSwitch()
    {
        try {
            set_(!during_);
        } catch (...) {
            // Already leaving, perhaps through an error: that one is reported.
        }
    }
    ScopedSwitch(const ScopedSwitch&) = delete;
    ScopedSwitch& operator=(const ScopedSwitch&) = delete;

private:
    std::function<void(bool)> set_;
    bool during_;
};

} // namespace ui
