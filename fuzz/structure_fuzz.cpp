// Structure files are checked by their digest before use; any bytes must
// fail the check or load cleanly, and the lookups must not fault on what
// passes.

#include "fuzz_support.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Context& c = fuzzing::context();
    xml::Document doc;
    if (!doc.loadBytes(QByteArray(reinterpret_cast<const char*>(data), int(size))))
        return 0;
    (void)core::VerifyDocument(doc);
    // The lookups on whatever structure this is, as if it had passed.
    c.state.StrDoc.copyFrom(doc);
    core::CacheStructureLists(c.state);
    core::LoadPercents(c.state);
    for (const xml::Node& s : c.state.RazSrcList)
        for (const xml::Node& t : s.childElements(QStringLiteral("type")))
            (void)core::GetSourceInfo(c.state, s.attr(QStringLiteral("id")), t.attr(QStringLiteral("id")));
    // Back to the demo structure for the next input.
    core::LoadStructure(c.state, 2026);
    return 0;
}
