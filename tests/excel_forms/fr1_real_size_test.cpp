// ФР-1 of a synthetic data file of real size over the demo classification,
// with objects whose sources are split into several types over several
// sections: every breakdown cell is the text the object's own amounts give,
// read straight from the document by path queries, and the written file,
// read back with openpyxl, holds the sheet as fitted for print cell for
// cell (values, fonts, alignment, borders, number formats), with its
// merges and row heights.

#ifdef KALVIR_HAVE_REPORT_GRIDS

#include "app_state.h"
#include "print_layout.h"
#include "print_session.h"
#include "progress_sink.h"
#include "report_fills.h"
#include "sheet_drivers.h"
#include "source_breakdown.h"
#include "structure.h"
#include "synthetic_data.h"
#include "xlsx_reader.h"
#include "xlsx_writer.h"
#include "xml_document.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the printed ФР-1 against two other readings of the same data: path queries over the
// document and the written xlsx read back. richData adds awkward source entries to the synthetic
// document, RealSize loads it with the structure and fills the grid, and printed runs the form in
// a session that holds the resulting sheet. The tests compare breakdown texts with
// RealSize::breakdown, texts read ahead with those read in turn, and formats and file contents
// with the fitted sheet. Count thresholds, several of them built on kObjects, keep a test from
// passing over a nearly empty sheet.
constexpr int kObjects = 1500;

// The synthetic file, with a second group in another section for every
// third object: two types of source 1 (one of them twice in the group), a
// zero of the last source, an unknown type of source 3 and an amount that
// is no number.
QString richData(const xml::Document& structure)
{
    xml::Document doc;
    EXPECT_TRUE(doc.loadText(synthetic::SyntheticDataFile(structure, kObjects)));
    int i = 0;
    for (xml::Node e : doc.select(QStringLiteral("//element"))) {
        ++i;
        // i counts from 1, so 1500 elements give 500 extra groups. The conditions further down
        // narrow this again: the repeated type needs a multiple of 12, the zero one of 21, the
        // unknown type one of 33 and the bad amount one of 39.
        if (i % 3 != 0)
            continue;
        // Walks through sections 1 to 4: i = 3 gives 1 + 4 % 4 = 1, 6 gives 4, 9 gives 3 and 12
        // gives 2. A view of one section therefore meets the extra entries of some objects and not
        // of others.
        const int section = 1 + (i + 1) % 4;
        xml::Node group = e.appendElement(QStringLiteral("group"));
        group.setAttr(QStringLiteral("id"), QString::number(section));
        xml::Node raz = group.appendElement(QStringLiteral("raz"));
        const auto src = [&](const char* id, const char* type, const QString& amount) {
            xml::Node s = raz.appendElement(QStringLiteral("src"), amount);
            s.setAttr(QStringLiteral("id"), QString::fromLatin1(id));
            s.setAttr(QStringLiteral("type"), QString::fromLatin1(type));
            // The quarter amounts come from i and not from the text, so reading the wrong one
            // shows up. For i = 39 the entry with the text abc still has a1 = 39 to a4 = 156: a
            // bad amount in the whole plan, a good one in a quarter.
            for (int q = 1; q <= 4; ++q)
                s.setAttr(QStringLiteral("a%1").arg(q), QString::number(q * i));
        };
        src("1", "2", QString::number(3 * i));
        src("1", "1", QStringLiteral("7"));
        // Type 1 now stands twice in one group, the case that tells adding up the entries from
        // taking the first.
        if (i % 4 == 0)
            src("1", "1", QStringLiteral("11"));
        if (i % 7 == 0)
            src("6", "1", QStringLiteral("0"));
        if (i % 11 == 0)
            src("3", "9", QStringLiteral("5"));
        if (i % 13 == 0)
            src("4", "2", QStringLiteral("abc"));
    }
    return doc.rootMarkup();
}

// The working state and the filled grid for one section and one part; 0 means all sections or the
// whole plan. breakdown reads the state the grid was filled from, so its texts follow the same
// choice.
struct RealSize {
    core::AppState state;
    grid::GridData grid;

    RealSize(int section, int part)
    {
        state.WorkYear = 2026;
        state.WorkPart = part;
        state.CurSection = section;
        state.WorkRazp = QStringLiteral("test");
        state.VersionText = QStringLiteral("1.0.0");
        // The structure has to be loaded first: the cached lists and the synthetic data are both
        // made from it.
        EXPECT_TRUE(state.StrDoc.loadFile(synthetic::DemoStructurePath()));
        core::CacheStructureLists(state);
        EXPECT_TRUE(state.ElmDoc.loadText(richData(state.StrDoc)));
        state.ConfigDoc.loadText(QStringLiteral("<configuration><workrazp>test</workrazp></configuration>"));
        report_grids::ReportOptions options;
        options.sums = options.objects = options.specifications = true;
        report_grids::GridFillState f;
        report_grids::InitGrdRaz(grid, state, report_grids::LayoutOptions{}, f);
        report_grids::ClearGrdRaz(grid, state, f);
        report_grids::FillGrdRaz(grid, state, QStringLiteral("/positions"), options, f);
    }

    // The breakdown of one object and source as the form describes it: the
    // path's nodes in document order, each type code once.
    QString breakdown(const xml::Node& element, const xml::Node& source) const
    {
        const QString sid = source.attr(QStringLiteral("id"));
        // Section 2 and source 1 give the path group[@id='2']/raz/src[@id='1']; section 0 leaves
        // the filter out, so the groups of every section match.
        const QString filter =
            state.CurSection == 0 ? QString() : QStringLiteral("[@id='%1']").arg(state.CurSection);
        const auto amountOf = [&](const xml::Node& n) {
            const QString t = state.WorkPart == 0 ? n.text() : n.attr(QStringLiteral("a%1").arg(state.WorkPart));
            bool ok = false;
            const qint64 v = t.trimmed().toLongLong(&ok);
            // An amount that is no whole number counts as 0 instead of dropping its entry, so abc
            // still yields a part for its type.
            return ok ? v : 0;
        };
        QString b;
        QStringList types;
        for (const xml::Node& n : element.select(QStringLiteral("group%1/raz/src[@id='%2']").arg(filter, sid))) {
            const QString type = n.attr(QStringLiteral("type"));
            // The first entry of a type fixes its place in the text; a later one adds no second
            // part.
            if (types.contains(type))
                continue;
            types << type;
            qint64 amount = amountOf(n);
            // Over all sections the entries of a type are added up, while in a single section the
            // first entry's amount stands alone: 7 and 11 for one type in one group give 18 in the
            // first case and 7 in the second.
            if (state.CurSection == 0) {
                amount = 0;
                for (const xml::Node& same :
                     element.select(QStringLiteral("group/raz/src[@id='%1' and @type='%2']").arg(sid, type)))
                    amount += amountOf(same);
            }
            // A type the source does not list keeps its id as the label, such as [9]. A listed one
            // shows what follows the last hyphen of its code, so 03-300-01 becomes 01.
            QString code = type;
            for (const xml::Node& t : source.childElements(QStringLiteral("type")))
                if (t.attr(QStringLiteral("id")) == type)
                    code = t.attr(QStringLiteral("code")).section(QLatin1Char('-'), -1);
            b += QStringLiteral("[%1] - %2; ").arg(code).arg(amount);
        }
        // A single type with amount 0 shrinks to a bare 0, while two zero types keep both parts.
        // An amount of 10 does not match, because the dash and space must stand right before the
        // 0. With no entry the text stays empty.
        return types.size() == 1 && b.endsWith(QLatin1String("] - 0; ")) ? QStringLiteral("0") : b;
    }
};

// The returned sheet belongs to the session's book, so the session must outlive the reference.
const workbook::Sheet& printed(excel_forms::PrintSession& session, const RealSize& data)
{
    excel_forms::NullProgress progress;
    EXPECT_TRUE(excel_forms::PrintFinancingPlanToExcel(session, {data.state, data.grid, progress}).ok);
    return session.book().sheet(session.book().activeSheetIndex());
}

// Every object row's breakdown cells, section by section and quarter by
// quarter.
TEST(RealSizeFinancingPlan, BreakdownsAreTheObjectsOwnAmounts)
{
    struct Case {
        int section, part;
    };
    // The four pairs take breakdown through each of its combinations: summed or first entry, text
    // or quarter attribute.
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{0, 3}, Case{3, 4}}) {
        SCOPED_TRACE(testing::Message() << "section " << c.section << ", part " << c.part);
        const RealSize data(c.section, c.part);
        excel_forms::PrintSession session;
        const workbook::Sheet& sheet = printed(session, data);
        QHash<QString, xml::Node> elements;
        for (const xml::Node& e : data.state.ElmDoc.select(QStringLiteral("//element")))
            elements.insert(e.attr(QStringLiteral("id")), e);
        const QList<xml::Node>& sources = data.state.RazSrcList;
        int objects = 0, texts = 0;
        // The body starts at row 16; row 15 holds the column numbers, which could pass for object
        // ids.
        for (int r = 16; r <= sheet.lastRow(); ++r) {
            const workbook::CellValue id = sheet.value(r, 1);
            // An object row has a numeric id known to the document and a name merged over B and C.
            // Captions hold text in column 1 and specifications a #, so both are passed over.
            if (!id.isNumber() || !elements.contains(id.toString()) || !sheet.mergeAt(r, 2))
                continue;
            ++objects;
            // Sources start in column 7, and a typed source or the last one takes a second column
            // for its breakdown. With the middle one of three typed, the amounts stand in 7, 8 and
            // 10 and the texts in 9 and 11.
            int column = 7;
            for (int k = 0; k < sources.size(); ++k) {
                const bool typed = !sources[k].firstChildElement(QStringLiteral("type")).isNull();
                if (typed || k == sources.size() - 1) {
                    const QString expected = data.breakdown(elements[id.toString()], sources[k]);
                    // Compared as text because a lone zero breakdown is stored as the number 0,
                    // not as a string.
                    ASSERT_EQ(sheet.value(r, column + 1).toString(), expected)
                        << "row " << r << ", source " << k + 1;
                    texts += !expected.isEmpty();
                    column += 2;
                } else {
                    column += 1;
                }
            }
        }
        // Every object when all sections show, a section's share otherwise.
        EXPECT_GT(objects, c.section == 0 && c.part == 0 ? kObjects - 1 : kObjects / 8);
        // Keeps the comparison from passing on empty cells against empty expectations.
        EXPECT_GT(texts, objects / 2);
    }
}

QJsonValue horizontal(workbook::HAlign a)
{
    // General is JSON null, which in Qt differs from the undefined value of an absent key, so the
    // reader has to report an unset alignment as an explicit null. A value without a case here
    // becomes "other" and shows up as a difference.
    switch (a) {
    case workbook::HAlign::General: return QJsonValue();
    case workbook::HAlign::Left: return QStringLiteral("left");
    case workbook::HAlign::Center: return QStringLiteral("center");
    case workbook::HAlign::Right: return QStringLiteral("right");
    case workbook::HAlign::CenterAcross: return QStringLiteral("centerContinuous");
    default: return QStringLiteral("other");
    }
}

QJsonValue vertical(workbook::VAlign a)
{
    // Bottom is the vertical default of a spreadsheet cell, so it is the one expected as null.
    switch (a) {
    case workbook::VAlign::Bottom: return QJsonValue();
    case workbook::VAlign::Top: return QStringLiteral("top");
    case workbook::VAlign::Center: return QStringLiteral("center");
    default: return QStringLiteral("other");
    }
}

QJsonValue border(workbook::BorderStyle b)
{
    switch (b) {
    case workbook::BorderStyle::None: return QJsonValue();
    case workbook::BorderStyle::Thin: return QStringLiteral("thin");
    case workbook::BorderStyle::Medium: return QStringLiteral("medium");
    default: return QStringLiteral("other");
    }
}

// The texts read ahead on their own thread are those read one by one, in
// the list's order, whatever ids it holds (repeated, unknown); a writer
// that stops early leaves the reader stopping too.
TEST(RealSizeFinancingPlan, BreakdownsReadAheadAreThoseReadInTurn)
{
    const RealSize data(0, 0);
    QStringList ids;
    for (const xml::Node& e : data.state.ElmDoc.select(QStringLiteral("//element")))
        ids << e.attr(QStringLiteral("id"));
    ASSERT_GT(ids.size(), kObjects - 1);
    // With 1500 ids the first one is repeated at 750; the unknown id then goes in at 1501 / 3 =
    // 500 and pushes the repeat to 751.
    ids.insert(ids.size() / 2, ids.front());
    ids.insert(ids.size() / 3, QStringLiteral("999999"));
    // Every source is wanted here, also the untyped ones whose breakdown the form prints just for
    // the last source.
    const std::vector<bool> wanted(size_t(data.state.RazSrcList.size()), true);
    excel_forms::SourceBreakdown inTurn(data.state, wanted);
    excel_forms::BreakdownsAhead ahead(data.state, wanted, ids);
    int texts = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const std::vector<QString> expected = inTurn.Texts(ids[i]);
        // One side is asked by position and the other by id, since a repeated id no longer names a
        // single place in the list.
        ASSERT_EQ(ahead.Texts(i), expected) << "object " << i << ", id " << ids[i].toStdString();
        texts += std::count_if(expected.begin(), expected.end(), [](const QString& t) { return !t.isEmpty(); });
    }
    EXPECT_GT(texts, ids.size());
    // Stops before any text, after the first and about halfway. Each round asks for the text at
    // stopAt - 1 alone, passing over those before it, and then destroys the reader; stopAt 0 asks
    // for nothing, as its index would be -1.
    for (int stopAt : {0, 1, int(ids.size()) / 2}) {
        excel_forms::BreakdownsAhead stopped(data.state, wanted, ids);
        if (stopAt > 0)
            EXPECT_EQ(stopped.Texts(stopAt - 1), inTurn.Texts(ids[stopAt - 1]));
    }
}

// The merges are written before the plainly centred cells are known: each
// merged cell's format, found without them, is the one the sheet prints.
TEST(RealSizeFinancingPlan, MergedCellsPrintInTheFormatKnownBeforeTheCentredCells)
{
    const RealSize data(0, 0);
    excel_forms::PrintSession session;
    const workbook::Sheet& sheet = printed(session, data);
    const workbook::PrintFit fit = workbook::printFit(sheet);
    int merged = 0, centred = 0;
    // Each call gets a format of its own to work in; with a shared one the second call could
    // overwrite the value it is compared with.
    workbook::Format a, b;
    for (const auto& [key, cell] : sheet.cells()) {
        if (!sheet.mergeAt(key.row, key.column))
            continue;
        ++merged;
        const workbook::Format& printedFormat = fit.formatOf(key, cell, a);
        ASSERT_EQ(workbook::mergedFormatOf(cell, b), printedFormat) << "row " << key.row << ", column " << key.column;
        centred += cell.format.horizontal == workbook::HAlign::CenterAcross;
    }
    // Each object row merges B and C, so 1500 objects give 3000 merged cells, and the heading's
    // merges must lift the count above that.
    EXPECT_GT(merged, 2 * kObjects);
    EXPECT_GT(centred, 0);
}

TEST(RealSizeFinancingPlan, TheFileIsTheSheetCellForCell)
{
    const RealSize data(0, 0);
    excel_forms::PrintSession session;
    const workbook::Sheet& sheet = printed(session, data);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ФР-1.xlsx"));
    ASSERT_TRUE(workbook::writeXlsx(session.book(), path).ok());
    QString error;
    const QJsonObject book = testing_support::readXlsx(path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(book[QStringLiteral("problems")].toArray().isEmpty());
    const QJsonObject file = book[QStringLiteral("sheets")][sheet.name()].toObject();
    const QJsonObject cells = file[QStringLiteral("cells")].toObject();

    // The book was written unfitted, so the fit in the file is the writer's own. Fitting a copy
    // gives the expected look and leaves the session's sheet as printed.
    workbook::Sheet fitted = sheet;
    workbook::fitForPrint(fitted);
    int compared = 0;
    for (const auto& [key, cell] : fitted.cells()) {
        const QString ref = workbook::cellName(key.row, key.column);
        const QJsonObject c = cells[ref].toObject();
        ASSERT_FALSE(c.isEmpty()) << ref.toStdString();
        const std::string where = ref.toStdString();
        const QJsonObject b = c[QStringLiteral("border")].toObject();
        // Borders are compared before covered cells are skipped, because every cell of a merged
        // range carries its own sides.
        EXPECT_EQ(b[QStringLiteral("l")], border(cell.format.left)) << where;
        EXPECT_EQ(b[QStringLiteral("r")], border(cell.format.right)) << where;
        EXPECT_EQ(b[QStringLiteral("t")], border(cell.format.top)) << where;
        EXPECT_EQ(b[QStringLiteral("b")], border(cell.format.bottom)) << where;
        if (fitted.isCovered(key.row, key.column))
            continue; // the reader shows the top-left cell's look there
        const workbook::CellValue& v = cell.value;
        if (v.isNumber()) {
            EXPECT_EQ(c[QStringLiteral("t")].toString(), QStringLiteral("n")) << where;
            // Compared without a tolerance: the number must survive writing and reading back
            // unchanged.
            EXPECT_EQ(c[QStringLiteral("v")].toDouble(), v.number()) << where;
        } else if (v.isText()) {
            EXPECT_EQ(c[QStringLiteral("t")].toString(), QStringLiteral("s")) << where;
            EXPECT_EQ(c[QStringLiteral("v")].toString(), v.text()) << where;
        } else {
            EXPECT_TRUE(c[QStringLiteral("v")].isNull()) << where;
        }
        const QJsonObject font = c[QStringLiteral("font")].toObject();
        EXPECT_EQ(font[QStringLiteral("name")].toString(), cell.format.fontName) << where;
        EXPECT_EQ(font[QStringLiteral("size")].toDouble(), cell.format.fontSize) << where;
        EXPECT_EQ(font[QStringLiteral("b")].toBool(), cell.format.bold) << where;
        EXPECT_EQ(font[QStringLiteral("i")].toBool(), cell.format.italic) << where;
        const QJsonObject align = c[QStringLiteral("align")].toObject();
        EXPECT_EQ(align[QStringLiteral("h")], horizontal(cell.format.horizontal)) << where;
        EXPECT_EQ(align[QStringLiteral("v")], vertical(cell.format.vertical)) << where;
        EXPECT_EQ(align[QStringLiteral("wrap")].toBool(), cell.format.wrap) << where;
        // An empty number format in the sheet stands for the file's General.
        const QString numfmt = cell.format.numberFormat.isEmpty() ? QStringLiteral("General") : cell.format.numberFormat;
        EXPECT_EQ(c[QStringLiteral("numfmt")].toString(), numfmt) << where;
        ++compared;
    }
    EXPECT_GT(compared, kObjects * 10);
    // Nothing more holds a value than the sheet.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const workbook::CellRange at(it.key());
        // The loop above runs from sheet to file; this one runs back, so a value written to a cell
        // the sheet leaves empty is caught.
        if (!it.value()[QStringLiteral("v")].isNull())
            EXPECT_FALSE(fitted.value(at.firstRow(), at.firstColumn()).isEmpty()) << it.key().toStdString();
    }

    QStringList merges;
    for (const workbook::CellRange& m : fitted.merges())
        merges << m.toString();
    QStringList written;
    for (const QJsonValue& m : file[QStringLiteral("merged")].toArray())
        written << m.toString();
    // The order of the merges does not matter, but sorted lists, unlike sets, still show a range
    // written twice.
    merges.sort();
    written.sort();
    EXPECT_EQ(written, merges);

    const QJsonObject rows = file[QStringLiteral("rows")].toObject();
    // With the sizes equal, the loop below also rules out a height on a row that has none in the
    // sheet.
    EXPECT_EQ(rows.size(), qsizetype(fitted.rowHeights().size()));
    for (const auto& [row, height] : fitted.rowHeights())
        EXPECT_EQ(rows[QString::number(row)].toDouble(), height) << "row " << row;
}

} // namespace

#endif
