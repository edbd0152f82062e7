#pragma once

// The evaluation table of an object in the data document: `table` with its
// 25 `item` answers ("1" yes, "0" or "" no), the `value` of four items and
// the `docs` entries of attached documents.

#include "xml_document.h"

#include <QString>

#include <memory>

namespace project_card {

// A new `table` with its 25 empty items, appended to the element.
xml::Node CreateTable(xml::Node element);

// The answer of an item: its text read as a whole number, non-zero is yes;
// an empty, missing or non-numeric text ("1e99", "x") is no.
bool ItemAnswer(const xml::Node& table, const QString& itemId);
// Stores "1" or "0"; an item missing from the table is appended first.
void SetItemAnswer(xml::Node table, const QString& itemId, bool yes);

QString ItemValue(const xml::Node& table, const QString& itemId);
void SetItemValue(xml::Node table, const QString& itemId, const QString& value);

// The first `docs` entry with that id (read as a whole number); null when none.
xml::Node DocsEntry(const xml::Node& table, int docId);

// The table of one object as it stood when the window opened, so that the
// window's "Изход" gives back exactly that, and only that: the card's edits
// made meanwhile stay.
class TableSnapshot {
public:
    void capture(const xml::Node& element);
    // The element's table becomes the captured one again (or goes, when
    // there was none).
    void restore(xml::Node element) const;
    // A document entry whose removal has been written to disk at once must
    // not come back with the restore.
    void forgetDocs(int docId);
    bool hadTable() const { return hadTable_; }
    // The captured table; null when there was none.
    xml::Node table() const;

private:
    bool hadTable_ = false;
    std::shared_ptr<xml::Document> copy_;
};

} // namespace project_card
