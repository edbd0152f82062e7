// A large file is read in pieces on several cores: for any bytes, that read
// and the read from start to end must agree on the verdict, the error and
// the tree, and so must the writer's check without a tree.

#include "xml_document.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    xml::LoadOptions whole, pieces;
    whole.piecesFromBytes = std::numeric_limits<qint64>::max();
    pieces.piecesFromBytes = 0;
    xml::Document one, split;
    const bool ok = one.loadBytes(bytes, whole);
    if (split.loadBytes(bytes, pieces) != ok || split.parseError().code != one.parseError().code ||
        split.parseError().reason != one.parseError().reason || split.parseError().line != one.parseError().line)
        std::abort();
    if (ok && (split.toBytes() != one.toBytes() || split.declaredEncoding() != one.declaredEncoding()))
        std::abort();
    xml::ParseError checkOne, checkSplit;
    if (xml::isLoadable(bytes, whole, &checkOne) != ok || xml::isLoadable(bytes, pieces, &checkSplit) != ok ||
        checkOne.reason != checkSplit.reason || checkOne.line != checkSplit.line)
        std::abort();
    return 0;
}
