#pragma once

// The rules an object must meet before the wizard stores it, as plain
// functions over the texts of the boxes and the edited element. They change
// nothing: the window's own effects of a step-3 run (the import box, the
// section boxes of a frozen object, the refreshed sums) happen before, once.
// Each function returns its messages in order, one per failing check.

#include "xml_document.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace object_editor {

// Step 1: a leaf of the classification must be selected.
QStringList CheckStep1(bool nodeSelected, bool selectedHasChildren);

struct Step2Fields {
    QString name, count, year1, year2;
    bool future = false;    // "ПРЕДСТОЯЩ ОБЕКТ"
    QString functionsTag;   // id of the function group, "0" or "" for none
};
QStringList CheckStep2(const Step2Fields& f, int workYear);

// The check button's extra line; "" when a municipality is chosen.
QString RegionCheck(const QString& regionTag);

// The amounts of step 3 by cost type (rows 1..4) with their sum in row 5, as
// the boxes show them: estimates, assimilated and annual tasks never below
// zero, remainders with their sign. 64-bit, so that no sum wraps.
struct AmountRows {
    using Row = std::array<std::int64_t, 6>; // index 0 unused
    Row estimate{}, assimilated{}, annual{}, remainder{};
};
AmountRows SumFieldsAll(const xml::Node& element);

struct Step3Fields {
    bool future = false;    // the record's Future
    bool stop = false;      // "Замразен"
    QString importSuma;     // after an empty box became "0"
    QString investSum;
    QString year1, year2;
    std::array<bool, 5> sectionTicked{}; // index 1..4
};
QStringList CheckStep3(const Step3Fields& f, const xml::Node& element, int workYear);

// A year text as the comparisons take it: a 4-digit year, else 0.
int YearValue(const QString& text);

// The validation text as the windows collect it: every message preceded by a
// line break.
QString CollectedText(const QStringList& messages);

} // namespace object_editor
