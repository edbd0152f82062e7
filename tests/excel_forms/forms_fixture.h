#pragma once

// Small hand-made inputs for the form tests: a working state over a tiny
// structure, configuration and data document, and the three report grids
// filled by hand as the grids display them (columns, row kinds, blanks and
// colours of the report grids' binding layout).

#include "app_state.h"
#include "grid_data.h"
#include "messages.h"
#include "sheet.h"
#include "test_support.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace forms_test {

struct SourceDef {
    QString id;
    QString name;
    QString code;
    QList<QPair<QString, QString>> types; // id, code
};

struct ContactFixture {
    QString details = QStringLiteral("true");
    QString pCreated, tCreated, fCreated, pFSU, tFSU, fFSU, pAccount, tAccount, fAccount;
};

class FormsFixture {
public:
    FormsFixture();

    core::AppState& state() { return ts_.state; }
    ui::ScriptedMessages& messages() { return ts_.messages; }
    QString tempPath() const { return dir_.path(); }

    // Replace the structure's sources, cost types or specifications.
    void setSources(const QList<SourceDef>& sources);
    void setCostTypes(const QStringList& names);
    void setApendixes(const QList<QStringList>& apendixes); // id, name, code
    // The working sub-investor's configuration entry.
    void setContacts(const ContactFixture& c);
    void setNoContactEntry();
    // The data document: `elements` is the markup of the elements.
    void setData(const QString& elements);

    // Three sources: untyped, typed (two types), untyped.
    static QList<SourceDef> threeSources(bool middleTyped = false, bool lastTyped = false);

private:
    void loadStructure();

    QTemporaryDir dir_;
    testing_support::TestState ts_;
    QList<SourceDef> sources_;
    QStringList costTypes_;
    QList<QStringList> apendixes_;
};

// --- grids as displayed

struct Marks {
    bool frozen = false;
    bool sip = false;
};

// grdRaz: 0 id, 1 name, 2 count, 3 annual, 4 assimilated, 5.. sources.
class RazGrid {
public:
    explicit RazGrid(int sources);
    RazGrid& caption(const QString& text, const QStringList& amounts); // columns 3 ..
    RazGrid& captionWithoutSums(const QString& text);
    RazGrid& specification(const QString& name, const QString& count, const QStringList& amounts);
    RazGrid& object(const QString& id, const QString& name, const QStringList& amounts, Marks marks = {});
    grid::GridData build() const;
    int cols() const { return cols_; }

private:
    struct Row {
        QStringList cells;
        Marks marks;
    };
    int cols_;
    QList<Row> rows_;
};

// grdPos with n cost types: pairs of rows from row 3.
class PosGrid {
public:
    explicit PosGrid(int costTypes);
    int cols() const { return 2 * n_ + 9; }
    // Amount columns 4 .. cols − 2 of the upper and the lower row.
    PosGrid& caption(const QString& text, const QStringList& upper, const QStringList& lower);
    // Amount columns 4 .. cols − 3; then import share is among them.
    PosGrid& object(const QString& id, const QString& name, const QString& year1, const QString& year2,
                    const QStringList& upper, const QStringList& lower, const QString& region,
                    const QString& supplier, Marks marks = {});
    PosGrid& specification(const QString& name, const QString& count);
    grid::GridData build() const;

private:
    struct Row {
        QStringList cells;
        Marks marks;
    };
    int n_;
    QList<Row> rows_;
};

// grdApendix: 14 columns.
class ApendixGrid {
public:
    // cells 2 .. 13 (years, extra, unit price, estimate, assimilated, task,
    // import, quarter, reached, sources, municipality, supplier).
    ApendixGrid& object(const QString& id, const QString& name, const QStringList& cells2to13, Marks marks = {});
    // sums into cells 5 .. 10.
    ApendixGrid& groupWithSums(const QString& caption, const QStringList& sums5to10);
    ApendixGrid& captionWithoutSums(const QString& caption);
    grid::GridData build() const;

private:
    struct Row {
        QStringList cells;
        Marks marks;
    };
    QList<Row> rows_;
};

// --- reading a sheet back

QString text(const workbook::Sheet& s, int row, int column);
bool isNumber(const workbook::Sheet& s, int row, int column);
bool isEmpty(const workbook::Sheet& s, int row, int column);
double number(const workbook::Sheet& s, int row, int column);
QSet<QString> merges(const workbook::Sheet& s);
// Every cell of the range has thin lines on its four sides.
bool allThin(const workbook::Sheet& s, const QString& range);
// The first cell (row by row) whose value equals the text; "" when none.
QString findValue(const workbook::Sheet& s, const QString& value);

} // namespace forms_test
