#include "numeric_locale.h"

namespace workbook {

NumericLocaleGuard::NumericLocaleGuard()
{
    // A thread-local locale (uselocale) rather than setlocale: other threads
    // keep formatting numbers for the user while a workbook is written.
    locale_t current = uselocale(nullptr);
    locale_t base = duplocale(current);
    if (!base)
        return;
    cLocale_ = newlocale(LC_NUMERIC_MASK, "C", base);
    if (!cLocale_) {
        freelocale(base);
        return;
    }
    previous_ = uselocale(cLocale_);
}

NumericLocaleGuard::~NumericLocaleGuard()
{
    if (!cLocale_)
        return;
    uselocale(previous_);
    freelocale(cLocale_);
}

} // namespace workbook
