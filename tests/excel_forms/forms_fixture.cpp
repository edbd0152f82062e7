/*
 * Sets up the application state that the form drivers read, builds their input grids by hand and
 * reads finished sheets back. The fixture keeps sources, cost types and specifications as lists; a
 * setter replaces one list and rebuilds the whole structure document, so the node lists in the
 * state match it. Setters therefore have to run before the form is printed. The grid builders
 * collect rows through chained calls, and build() adds the heading rows and a closing blank row.
 * They know nothing of the fixture's structure, so a test picks matching column counts itself.
 */
#include "forms_fixture.h"

#include "cell_range.h"
#include "xml_document.h"

#include <QColor>

namespace forms_test {

namespace {

QString attr(const QString& name, const QString& value)
{
    QString v = value;
    // The "&" has to be replaced first, or the one in "&quot;" would be escaped again.
    v.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('"'), QLatin1String("&quot;"));
    // The leading blank lets the results be joined directly after a tag name. Passing both values
    // in one arg() call keeps a "%1" inside the value from being filled in.
    return QStringLiteral(" %1=\"%2\"").arg(name, v);
}

// The grids keep neighbouring amount cells apart with a trailing blank in
// the even columns (grdRaz from column 3).
QString razCell(int column, const QString& amount)
{
    // Trimming first makes the result independent of blanks in the input: "100" stays "100" in
    // column 3 and becomes "100 " in column 4. An empty amount in an even column gives a single
    // blank.
    return column % 2 == 0 ? amount.trimmed() + QLatin1Char(' ') : amount.trimmed();
}

void paintId(grid::GridData& g, int row, Marks marks)
{
    // Frozen wins when both marks are set and colours the row, while sip colours just the cell in
    // column 0.
    if (marks.frozen)
        g.setRowColors(row, QColor(0, 0, 128), QColor(255, 255, 255));
    else if (marks.sip) {
        g.setBackColor(row, 0, QColor(102, 153, 102));
        g.setForeColor(row, 0, QColor(255, 255, 255));
    }
}

} // namespace

FormsFixture::FormsFixture() : ts_(dir_.path())
{
    state().WorkYear = 2014;
    state().WorkPart = 0;
    state().CurSection = 0;
    state().WorkRazp = QStringLiteral("r7");
    state().VersionText = QStringLiteral("1.0.0");
    // The three lists are assigned directly, so the structure is built once, after they are
    // complete.
    sources_ = threeSources();
    costTypes_ = {QStringLiteral("СМР"), QStringLiteral("МиС"), QStringLiteral("ППР"), QStringLiteral("Др.")};
    apendixes_ = {{QStringLiteral("1"), QStringLiteral("Спецификация на ремонтите"), QStringLiteral("О")}};
    loadStructure();
    ContactFixture none;
    none.details = QStringLiteral("false");
    setContacts(none);
    setData(QString());
}

QList<SourceDef> FormsFixture::threeSources(bool middleTyped, bool lastTyped)
{
    QList<SourceDef> s = {
        {QStringLiteral("1"), QStringLiteral("Републикански бюджет"), QStringLiteral("01-100"), {}},
        {QStringLiteral("2"), QStringLiteral("Средства от ЕС"), QStringLiteral("03-300"), {}},
        {QStringLiteral("3"), QStringLiteral("Други източници"), QStringLiteral("06-600"), {}},
    };
    // A typed source gets two types. With the middle one typed the sources give 1 + 2 + 1 = 4
    // amount columns, and with the last one typed as well 5.
    const QList<QPair<QString, QString>> types = {{QStringLiteral("1"), QStringLiteral("03-300-01")},
                                                  {QStringLiteral("2"), QStringLiteral("03-300-02")}};
    if (middleTyped)
        s[1].types = types;
    if (lastTyped)
        s[2].types = {{QStringLiteral("1"), QStringLiteral("06-600-01")}, {QStringLiteral("2"), QStringLiteral("06-600-02")}};
    return s;
}

void FormsFixture::setSources(const QList<SourceDef>& sources)
{
    sources_ = sources;
    loadStructure();
}

void FormsFixture::setCostTypes(const QStringList& names)
{
    costTypes_ = names;
    loadStructure();
}

void FormsFixture::setApendixes(const QList<QStringList>& apendixes)
{
    // An entry is read by position as id, name and code; a field left out becomes an empty
    // attribute.
    apendixes_ = apendixes;
    loadStructure();
}

// Writes the lists as one XML text and loads it in place of the former structure. Sources and cost
// types both use the tag "src" and are told apart by their parent, "raz" or "pos".
void FormsFixture::loadStructure()
{
    QString x = QStringLiteral("<nomenclatures version=\"2014.1\" hash=\"\"><raz externalid=\"3\">");
    for (const SourceDef& s : sources_) {
        x += QStringLiteral("<src") + attr(QStringLiteral("id"), s.id) + attr(QStringLiteral("name"), s.name) +
             attr(QStringLiteral("code"), s.code) + QStringLiteral(">");
        for (const auto& t : s.types)
            x += QStringLiteral("<type") + attr(QStringLiteral("id"), t.first) + attr(QStringLiteral("code"), t.second) +
                 QStringLiteral(">вид</type>");
        x += QStringLiteral("</src>");
    }
    x += QStringLiteral("</raz><pos>");
    // Cost types have no id of their own and are numbered by position from 1, so the four default
    // names get 1 to 4.
    for (int i = 0; i < costTypes_.size(); ++i)
        x += QStringLiteral("<src") + attr(QStringLiteral("id"), QString::number(i + 1)) +
             attr(QStringLiteral("name"), costTypes_[i]) + QStringLiteral("/>");
    x += QStringLiteral("</pos><directories/><apendixes>");
    for (const QStringList& a : apendixes_)
        x += QStringLiteral("<apendix") + attr(QStringLiteral("id"), a.value(0)) + attr(QStringLiteral("name"), a.value(1)) +
             attr(QStringLiteral("code"), a.value(2)) + QStringLiteral("/>");
    x += QStringLiteral("</apendixes></nomenclatures>");
    // Throwing stops the test at the fixture, before a form runs on a structure that was not
    // loaded.
    if (!state().StrDoc.loadText(x))
        throw std::runtime_error("structure fixture does not parse");
    // Selected again after each load, so that the lists hold nodes of the new document.
    state().RazSrcList = state().StrDoc.select(QStringLiteral("/nomenclatures/raz/src"));
    state().PosSrcList = state().StrDoc.select(QStringLiteral("/nomenclatures/pos/src"));
}

void FormsFixture::setContacts(const ContactFixture& c)
{
    // The entry "r7" is the one that workrazp names. The second entry has details switched on and
    // another name, so a form that reads the wrong entry prints "Друг" and shows it.
    const QString x = QStringLiteral("<configuration><workrazp>r7</workrazp><razpname id=\"r7\"") +
                      attr(QStringLiteral("details"), c.details) + attr(QStringLiteral("pCreated"), c.pCreated) +
                      attr(QStringLiteral("tCreated"), c.tCreated) + attr(QStringLiteral("fCreated"), c.fCreated) +
                      attr(QStringLiteral("pFSU"), c.pFSU) + attr(QStringLiteral("tFSU"), c.tFSU) +
                      attr(QStringLiteral("fFSU"), c.fFSU) + attr(QStringLiteral("pAccount"), c.pAccount) +
                      attr(QStringLiteral("tAccount"), c.tAccount) + attr(QStringLiteral("fAccount"), c.fAccount) +
                      QStringLiteral(">Р7</razpname><razpname id=\"other\" details=\"true\" pCreated=\"Друг\"/>"
                                     "</configuration>");
    if (!state().ConfigDoc.loadText(x))
        throw std::runtime_error("configuration fixture does not parse");
}

void FormsFixture::setNoContactEntry()
{
    // workrazp still names "r7", but there is no razpname entry to match it.
    state().ConfigDoc.loadText(QStringLiteral("<configuration><workrazp>r7</workrazp></configuration>"));
}

void FormsFixture::setData(const QString& elements)
{
    // The elements go in as raw XML, so the caller must escape their values. An empty string
    // leaves a "dir" without children.
    if (!state().ElmDoc.loadText(QStringLiteral("<positions version=\"2014.1\"><dir id=\"1\">") + elements +
                                 QStringLiteral("</dir></positions>")))
        throw std::runtime_error("data fixture does not parse");
}

// --- RazGrid

RazGrid::RazGrid(int sources) : cols_(5 + sources) {}

RazGrid& RazGrid::caption(const QString& text, const QStringList& amounts)
{
    Row r;
    r.cells = QStringList(cols_, QString());
    // The caption text fills columns 0 to 2 and the amounts start at column 3. With three sources,
    // {"100", "", "100"} puts "100" in columns 3 and 5, a single blank in columns 4 and 6, and
    // leaves column 7 empty.
    for (int c = 0; c < 3; ++c)
        r.cells[c] = text;
    for (int c = 3; c < cols_; ++c)
        r.cells[c] = razCell(c, amounts.value(c - 3));
    rows_.append(r);
    return *this;
}

RazGrid& RazGrid::captionWithoutSums(const QString& text)
{
    Row r;
    // The text is repeated across the full width, amount columns included, which sets this row
    // apart from a caption with sums.
    r.cells = QStringList(cols_, text);
    rows_.append(r);
    return *this;
}

RazGrid& RazGrid::specification(const QString& name, const QString& count, const QStringList& amounts)
{
    Row r;
    r.cells = QStringList(cols_, QString());
    r.cells[0] = QStringLiteral("#");
    r.cells[1] = QStringLiteral("спесиф. ") + name;
    r.cells[2] = count;
    // Amounts are stored as given, without the trailing blank that razCell adds in captions and
    // object rows.
    for (int c = 3; c < cols_; ++c)
        r.cells[c] = amounts.value(c - 3);
    rows_.append(r);
    return *this;
}

RazGrid& RazGrid::object(const QString& id, const QString& name, const QStringList& amounts, Marks marks)
{
    Row r;
    r.cells = QStringList(cols_, QString());
    r.cells[0] = id;
    r.cells[1] = QStringLiteral(" ") + name;
    // An object repeats its name in column 2, where a specification row has its count.
    r.cells[2] = QStringLiteral(" ") + name;
    for (int c = 3; c < cols_; ++c)
        r.cells[c] = razCell(c, amounts.value(c - 3));
    r.marks = marks;
    rows_.append(r);
    return *this;
}

grid::GridData RazGrid::build() const
{
    // Two rows more than were added: the heading at row 0 and the blank one at the end. Added row
    // i lands at i + 1.
    grid::GridData g(int(rows_.size()) + 2, cols_);
    g.setFixedRows(1);
    static const QStringList heads = {QStringLiteral("#"), QStringLiteral("Име позиция"), QStringLiteral("Брой"),
                                      QStringLiteral("Год. ст-ст"), QStringLiteral("Усвоено")};
    // Five fixed headings, then the sources numbered from 1, so column 5 reads "Источник 1" in
    // Bulgarian.
    for (int c = 0; c < cols_; ++c)
        g.setText(0, c, c < 5 ? heads[c] : QStringLiteral("Източник %1").arg(c - 4));
    for (int i = 0; i < rows_.size(); ++i) {
        for (int c = 0; c < cols_; ++c)
            g.setText(i + 1, c, rows_[i].cells[c]);
        paintId(g, i + 1, rows_[i].marks);
    }
    g.setRowText(g.rows() - 1, QStringLiteral(" "));
    return g;
}

// --- PosGrid

PosGrid::PosGrid(int costTypes) : n_(costTypes) {}

PosGrid& PosGrid::caption(const QString& text, const QStringList& upper, const QStringList& lower)
{
    // One caption takes two grid rows. The text stands in the upper row and the lower one has
    // blanks there, so the two never look alike in the first four columns unless the text is
    // itself a blank.
    Row a, b;
    a.cells = QStringList(cols(), QString());
    b.cells = QStringList(cols(), QString());
    for (int c = 0; c < 4; ++c) {
        a.cells[c] = text;
        b.cells[c] = QStringLiteral(" ");
    }
    // Runs one column further than in object(), because a caption has no region to put in column
    // cols() - 2. With upper "100" and lower "0", column 4 holds " 100" above "0".
    for (int c = 4; c <= cols() - 2; ++c) {
        // Caption pairs: one blank before the even columns of the upper row
        // and the odd ones of the lower row.
        a.cells[c] = (c % 2 == 0 ? QStringLiteral(" ") : QString()) + upper.value(c - 4);
        b.cells[c] = (c % 2 == 1 ? QStringLiteral(" ") : QString()) + lower.value(c - 4);
    }
    a.cells[cols() - 1] = b.cells[cols() - 1] = QStringLiteral("    ");
    rows_.append(a);
    rows_.append(b);
    return *this;
}

PosGrid& PosGrid::object(const QString& id, const QString& name, const QString& year1, const QString& year2,
                         const QStringList& upper, const QStringList& lower, const QString& region,
                         const QString& supplier, Marks marks)
{
    Row a, b;
    a.cells = QStringList(cols(), QString());
    b.cells = QStringList(cols(), QString());
    // The two rows of an object agree in id, name, count and supplier. They differ in the year and
    // the amounts, and the region stands in the upper row.
    a.cells[0] = b.cells[0] = id;
    a.cells[1] = b.cells[1] = QStringLiteral(" ") + name;
    a.cells[2] = b.cells[2] = QStringLiteral("1");
    a.cells[3] = year1;
    b.cells[3] = year2;
    for (int c = 4; c <= cols() - 3; ++c) {
        // One or two leading blanks alternate by column and by row, so equal amounts still give
        // different cells beside and below: "100" twice in column 4 becomes "  100" above " 100".
        a.cells[c] = (c % 2 == 0 ? QStringLiteral("  ") : QStringLiteral(" ")) + upper.value(c - 4);
        b.cells[c] = (c % 2 == 0 ? QStringLiteral(" ") : QStringLiteral("  ")) + lower.value(c - 4);
    }
    a.cells[cols() - 2] = QStringLiteral(" ") + region;
    b.cells[cols() - 2] = QStringLiteral("  ");
    // The added blanks keep the cell from being empty when there is no supplier.
    a.cells[cols() - 1] = b.cells[cols() - 1] = supplier + QStringLiteral("    ");
    // Both rows need the marks, since build() paints row by row.
    a.marks = b.marks = marks;
    rows_.append(a);
    rows_.append(b);
    return *this;
}

PosGrid& PosGrid::specification(const QString& name, const QString& count)
{
    Row a, b;
    a.cells = QStringList(cols(), QString());
    b.cells = QStringList(cols(), QString());
    // Both rows are the same and their amount cells stay empty. The id cell is "# " with a blank
    // here, but "#" in RazGrid.
    a.cells[0] = b.cells[0] = QStringLiteral("# ");
    a.cells[1] = b.cells[1] = QStringLiteral("спесиф. ") + name;
    a.cells[2] = b.cells[2] = count;
    a.cells[cols() - 1] = b.cells[cols() - 1] = QStringLiteral("       ");
    rows_.append(a);
    rows_.append(b);
    return *this;
}

grid::GridData PosGrid::build() const
{
    // Three heading rows and one closing row are added. A single object makes 2 + 4 = 6 rows:
    // headings at 0 to 2, the pair at 3 and 4, the blank row at 5.
    grid::GridData g(int(rows_.size()) + 4, cols());
    g.setFixedRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < cols(); ++c)
            g.setText(r, c, QStringLiteral("заглавие"));
    for (int i = 0; i < rows_.size(); ++i) {
        for (int c = 0; c < cols(); ++c)
            g.setText(i + 3, c, rows_[i].cells[c]);
        paintId(g, i + 3, rows_[i].marks);
    }
    g.setRowText(g.rows() - 1, QStringLiteral(" "));
    return g;
}

// --- ApendixGrid

ApendixGrid& ApendixGrid::object(const QString& id, const QString& name, const QStringList& cells2to13, Marks marks)
{
    Row r;
    r.cells = QStringList(14, QString());
    r.cells[0] = id;
    r.cells[1] = name;
    for (int c = 2; c < 14; ++c)
        r.cells[c] = cells2to13.value(c - 2);
    r.marks = marks;
    rows_.append(r);
    return *this;
}

ApendixGrid& ApendixGrid::groupWithSums(const QString& caption, const QStringList& sums5to10)
{
    Row r;
    r.cells = QStringList(14, QString());
    for (int c = 0; c < 4; ++c)
        r.cells[c] = caption;
    // Blanks in columns 4 and 11 separate the six sums from the caption and from the last two
    // columns.
    r.cells[4] = QStringLiteral(" ");
    for (int c = 5; c <= 10; ++c)
        r.cells[c] = sums5to10.value(c - 5);
    r.cells[11] = QStringLiteral(" ");
    r.cells[12] = r.cells[13] = QStringLiteral("  ");
    rows_.append(r);
    return *this;
}

ApendixGrid& ApendixGrid::captionWithoutSums(const QString& caption)
{
    Row r;
    r.cells = QStringList(14, caption);
    rows_.append(r);
    return *this;
}

grid::GridData ApendixGrid::build() const
{
    // The width is fixed at 14, unlike the other two grids, and the added rows start at 1.
    grid::GridData g(int(rows_.size()) + 2, 14);
    g.setFixedRows(1);
    for (int c = 0; c < 14; ++c)
        g.setText(0, c, QStringLiteral("заглавие"));
    for (int i = 0; i < rows_.size(); ++i) {
        for (int c = 0; c < 14; ++c)
            g.setText(i + 1, c, rows_[i].cells[c]);
        paintId(g, i + 1, rows_[i].marks);
    }
    g.setRowText(g.rows() - 1, QStringLiteral(" "));
    return g;
}

// --- reading back

QString text(const workbook::Sheet& s, int row, int column) { return s.value(row, column).toString(); }
bool isNumber(const workbook::Sheet& s, int row, int column) { return s.value(row, column).isNumber(); }
bool isEmpty(const workbook::Sheet& s, int row, int column) { return s.value(row, column).isEmpty(); }
double number(const workbook::Sheet& s, int row, int column) { return s.value(row, column).number(); }

QSet<QString> merges(const workbook::Sheet& s)
{
    // As a set of range names, merges can be compared without regard to the order in which the
    // form made them.
    QSet<QString> out;
    for (const workbook::CellRange& m : s.merges())
        out.insert(m.toString());
    return out;
}

bool allThin(const workbook::Sheet& s, const QString& range)
{
    const workbook::CellRange r(range);
    for (int row = r.firstRow(); row <= r.lastRow(); ++row)
        for (int c = r.firstColumn(); c <= r.lastColumn(); ++c) {
            const workbook::Format& f = s.format(row, c);
            const auto thin = workbook::BorderStyle::Thin;
            // A cell must carry its four borders in its own format; a line drawn just by its
            // neighbour does not count.
            if (f.left != thin || f.right != thin || f.top != thin || f.bottom != thin)
                return false;
        }
    return true;
}

QString findValue(const workbook::Sheet& s, const QString& value)
{
    // Compares the whole text and returns the name of the first match in the order of cells(), or
    // an empty string when there is none.
    for (const auto& [key, cell] : s.cells())
        if (cell.value.toString() == value)
            return workbook::cellName(key.row, key.column);
    return {};
}

} // namespace forms_test
