#pragma once

// Reading the root's children in pieces, one core each (see root_split.h
// for where the pieces are cut). libxml2 must have been initialised on the
// calling thread before; nothing global is changed here.

#include "root_split.h"

struct _xmlDoc;
struct _xmlNode;
struct _xmlParserCtxt;

namespace xml::detail {

// How many pieces a large input is shared out into: the cores, at most
// eight (more threads cost more than they save on a file of ours).
int pieceCount();

// A parser context whose SAX handler is empty: it checks well-formedness as
// it reads and builds nothing. Null when out of memory.
_xmlParserCtxt* newCheckingContext();

// Parses every piece of `split` (with `options`, and no dictionary, so that
// the nodes can live on in `doc`) and hangs the nodes, in order, below
// `root`, the empty root of `doc`. False, and `doc` untouched, when any
// piece is not well-formed.
bool parsePieces(const QByteArray& bytes, const RootSplit& split, _xmlDoc* doc, _xmlNode* root, int options);

// Whether every piece of `split` is well-formed, read as parsePieces reads
// them but without a tree.
bool checkPieces(const QByteArray& bytes, const RootSplit& split, int options);

} // namespace xml::detail
