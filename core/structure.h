#pragma once

// The year's structure file: loading with its integrity check, the digest
// itself, and the lookups over it.

#include "xml_document.h"

#include <QString>

namespace core {

struct AppState;

// Loads "Str<year>.xml" (or the standard "Str.xml") into StrDoc and checks
// its digest. Returns only with a verified structure; otherwise the program
// ends after its message (ui::ProgramEnd).
void LoadStructure(AppState& state, int year);

// Takes from StrDoc what the state keeps of the structure: the sources
// (RazSrcList), the cost types (PosSrcList) and the external source's id
// (ExternalSrcID). LoadStructure calls it; so does whatever puts a structure
// into StrDoc by other means.
void CacheStructureLists(AppState& state);

// The integrity digest "<a>_<b>_<c>" of a text. It detects accidental or
// casual edits; it is not a cryptographic signature.
QString CalcHash(const QString& text);

// The digest of a document's root as the structure check and the packages
// compute it: over the root's markup while its `hash` is present and empty.
// The root's `hash` is left empty; the caller stores or restores it.
QString RootHash(xml::Document& doc);
// Sets `hash` on the root to its digest (the signing tool, the packages).
QString SignDocument(xml::Document& doc);
// Signs the root as SignDocument does and gives its markup, serialised once
// for both the digest and the text (a package's root as it is written).
QString SignedRootMarkup(xml::Document& doc);
// Whether the stored `hash` matches; the document is left as it was.
bool VerifyDocument(xml::Document& doc);

void LoadPercents(AppState& state);
bool CheckCardContent(const AppState& state, const xml::Node& element, double value);

struct SourceInfo {
    QString srcName, typeName, typeCode, srcCode;
};
// Looks a source and its type up in RazSrcList. As the callers expect, the
// codes keep what they held when the source is unknown: reset them first.
void GetSourceInfo(const AppState& state, const QString& srcID, const QString& typeID, QString& srcName,
                   QString& typeName, QString& typeCode, QString& srcCode);
SourceInfo GetSourceInfo(const AppState& state, const QString& srcID, const QString& typeID);

QString StructureFileName(int year); // "Str<year>.xml"

} // namespace core
