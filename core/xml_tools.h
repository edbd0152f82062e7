#pragma once

// The node helpers every part of the program reads and edits the documents
// through. None of them shows a message; on an absent node they do nothing
// and give an empty result.

#include "xml_document.h"

#include <QString>

namespace core {

xml::Node AppendElement(xml::Node parent, const QString& name, const QString& text);
// Replaces the text of the first child of that name, or appends the child.
xml::Node SetChildText(xml::Node parent, const QString& name, const QString& text);
bool SetAttr(xml::Node element, const QString& name, const QString& value);
bool SetAttr(xml::Node element, const QString& name, qint64 value);
QString GetAttr(const xml::Node& node, const QString& name);
// Text of the first node the relative path selects; "" when none.
QString GetChildText(const xml::Node& node, const QString& path);
// The id is not used; kept for the callers' form. False when nothing removed.
bool RemoveNode(const QString& id, xml::Node node);
// "/positions/dir[@id='1']/dir[@id='12']" for an element in directory 12 of
// directory 1; begins with "/future" for a future object. Stops at the
// document root when no positions/future ancestor exists.
QString GetNodePath(const xml::Node& node);

// Removes a node, then every ancestor it leaves without child nodes, up to
// (never including) the root `positions`; an emptied `future` goes too.
bool RemoveAndPrune(xml::Node node);
// The pruning alone, from `parent` upwards.
void PruneEmptyAncestors(xml::Node parent);

// "[@id='<id>']" with the id quoted safely for XPath.
QString IdPredicate(const QString& id);
// A path step "name[@id='<id>']".
QString IdStep(const QString& name, const QString& id);

// The first object element of that id anywhere under the data root
// `positions` (future objects included); null when there is none or the id
// is empty.
xml::Node FindObject(const xml::Document& ElmDoc, const QString& id);

} // namespace core
