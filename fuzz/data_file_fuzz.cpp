// A data file is outside input (it may come from a package or a hand edit):
// any bytes must load or fail cleanly, every record must read, validate and
// save back, and the saved file must load to the same tree.

#include "fuzz_support.h"
#include "records.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::Context& c = fuzzing::context();
    xml::Document doc;
    if (!doc.loadBytes(QByteArray(reinterpret_cast<const char*>(data), int(size))))
        return 0;
    for (const xml::Node& e : doc.select(QStringLiteral("//element"))) {
        core::clsElement r(c.state);
        r.LoadFromXMLNode(e);
        (void)r.isCorrect(e);
        core::PruneCardItems(r, e);
        r.SavetoXMLNode(e);
    }
    const QString markup = doc.rootMarkup();
    xml::Document again;
    if (!again.loadBytes(doc.toBytes()) || again.rootMarkup() != markup)
        std::abort(); // a save that does not load back to the same tree loses data
    return 0;
}
