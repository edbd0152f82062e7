#pragma once

// The four sheet drivers: each turns the report shown into one sheet of
// its appendix form. A driver opens the sheet in the print session, shows
// the progress window, fixes the form's columns, writes header, body and
// signature block, and sets up the page. When anything fails the sheet is
// taken out again and one critical message names the form and the error;
// the caller (a full set of documents) goes on with the next form.

#include <QString>

namespace core {
struct AppState;
class ReportTree;
}

namespace grid {
class GridData;
}

namespace excel_forms {

class PrintSession;
class ProgressSink;

// What a driver reads: the working state (year, period, section, investor
// kind, structure lists, data and configuration documents), the grid of its
// report kind as displayed, and the progress window.
struct FormInput {
    const core::AppState& state;
    const grid::GridData& grid;
    ProgressSink& progress;
};

// The specification shown: its structure entry and the tree node's text
// (the progress caption).
struct SpecInfo {
    QString id;
    QString name;
    QString code;
    QString nodeText;
};

// The specification of a tree key ("/3#" or a directory below it): its
// structure entry, and the text of the tree's node with that key.
SpecInfo SpecificationOfKey(const core::AppState& state, const core::ReportTree& tree, const QString& key);
// The specification whose report grdApendix shows (CurApendixKey), whatever
// the tree's selection is now: the arrow keys move the selection without a
// refresh, and the heading must name the specification of the body. Empty
// when the grid shows none.
SpecInfo ShownSpecification(const core::AppState& state, const core::ReportTree& tree);

struct FormResult {
    bool ok = false;
    QString formName; // the sheet's name before it was made unique
    QString fileName; // the base of a single print's file name
};

FormResult PrintFinancingPlanToExcel(PrintSession& session, const FormInput& in);
FormResult PrintExternalSourcesToExcel(PrintSession& session, const FormInput& in);
FormResult PrintNamedDistributionToExcel(PrintSession& session, const FormInput& in);
FormResult PrintSpecToExcel(PrintSession& session, const FormInput& in, const SpecInfo& spec);

// The first line of a failed form's message, by the form's phrase
// ("разчет за финансиране", "външни източници", "поименен списък",
// "спецификации").
QString FormErrorText(const QString& phrase);

} // namespace excel_forms
