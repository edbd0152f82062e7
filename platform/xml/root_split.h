#pragma once

// Where a document's bytes can be cut so that the root's children are read
// in pieces, each on its own core, and the tree comes out as one read would
// give it. A byte scan, no parse: it only finds the boundaries and says no
// to anything whose reading could depend on what stands around a piece.

#include <QByteArray>
#include <QList>

namespace xml::detail {

struct RootSplit {
    // The bytes up to and with the root start tag's ">" and those from the
    // root end tag's "<" on: the document with an empty root.
    qsizetype prefixEnd = 0;
    qsizetype suffixStart = 0;
    // Piece i runs from cuts[i] to cuts[i + 1] (the last to suffixStart):
    // whole children of the root, the first right after the root start tag.
    QList<qsizetype> cuts;
    // The encoding the declaration names, to read the pieces in; "" for
    // UTF-8 (declared or not).
    QByteArray encoding;

    qsizetype pieceEnd(qsizetype i) const { return i + 1 < cuts.size() ? cuts[i + 1] : suffixStart; }
};

// The cut of `bytes` into at most `pieces` runs of about equal size, or
// false when the bytes must be read in one go: a byte order mark, an
// encoding other than UTF-8 or windows-1251, a document type or any other
// "<!" but a comment or CDATA, text in the root, a namespace declaration on
// the root, a name with the xml: prefix, a long blank run, markup that never
// ends, unbalanced tags, fewer than two children.
bool splitRootChildren(const QByteArray& bytes, int pieces, RootSplit* split);

} // namespace xml::detail
