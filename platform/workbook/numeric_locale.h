#pragma once

// libxlsxwriter prints doubles (numbers, widths, heights, margins) with the
// C library's printf, which follows the numeric locale: under bg_BG.UTF-8 it
// would write "1234,56" and "8,43", which spreadsheet programs reject. The
// guard switches the calling thread to the "C" numeric conventions (the
// other categories stay as they are) and restores the previous state when
// it goes out of scope.

#include <locale.h>

namespace workbook {

class NumericLocaleGuard {
public:
    NumericLocaleGuard();
    ~NumericLocaleGuard();
    NumericLocaleGuard(const NumericLocaleGuard&) = delete;
    NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;

    bool active() const { return cLocale_ != nullptr; }

private:
    locale_t cLocale_ = nullptr;
    locale_t previous_ = nullptr;
};

} // namespace workbook
