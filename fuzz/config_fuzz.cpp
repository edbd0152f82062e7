// The configuration file may be edited by hand: whatever it holds, the
// start-up's reading of it must settle valid working values or end with its
// message, and never make a folder name of an entry the rule refuses.

#include "configuration.h"
#include "fuzz_support.h"
#include "helpers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Context& c = fuzzing::context();
    if (!c.state.ConfigDoc.loadBytes(QByteArray(reinterpret_cast<const char*>(data), int(size))) ||
        c.state.ConfigDoc.root().name() != QLatin1String("configuration"))
        return 0;
    core::SettleWorkPeriod(c.state);
    (void)core::SettleWorkReport(c.state);
    if (c.state.WorkYear < 1900 || c.state.WorkYear > 2099 || c.state.WorkPart < 0 || c.state.WorkPart > 4)
        std::abort();
    try {
        (void)core::SettleWorkRazp(c.state);
    } catch (const ui::ProgramEnd&) {
        return 0;
    }
    if (c.state.WorkRazp != QLatin1String("total") && !core::IsValidRazpId(c.state.WorkRazp))
        std::abort(); // a folder would be built from it
    for (int i = 0; i < 3; ++i)
        (void)core::ReadColumnWidths(c.state.ConfigDoc, QStringLiteral("grdraz"), 20);
    c.state.WorkYear = 2026;
    return 0;
}
