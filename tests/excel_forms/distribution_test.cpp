// ФР-2: the named-distribution header and its rows from grdPos.

#include "form_run.h"

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

// Four cost types: LastCol 16 (P).
class Distribution : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so a section or cost types set in one
    // do not reach the next.
    FormsFixture fx;
};

TEST_F(Distribution, HeaderMergesAndTexts)
{
    const auto p = Print(fx, Form::FR2, PosGrid(4).build());
    const workbook::Sheet& s = p->sheet();
    const QSet<QString> m = merges(s);
    for (const char* r : {"D12:H12", "I12:O12", "N13:N14", "P12:P14", "A12:A14", "B12:B14", "O13:O14"})
        EXPECT_TRUE(m.contains(QString::fromLatin1(r))) << r;
    EXPECT_EQ(text(s, 13, 4), "Сметна ст-ст");
    EXPECT_EQ(text(s, 14, 4), "Усвоено");
    EXPECT_EQ(text(s, 13, 9), "Год.ст-ст");
    EXPECT_EQ(text(s, 13, 5), "СМР");
    // The annual block repeats the cost type captions of the estimate block, five columns further
    // right.
    EXPECT_EQ(text(s, 13, 10), text(s, 13, 5));
    EXPECT_EQ(text(s, 13, 13), "Др.");
    EXPECT_EQ(text(s, 14, 13), "Усвоено");
    EXPECT_EQ(text(s, 13, 3), "Год.начало");
    EXPECT_EQ(text(s, 14, 3), "Год.край");
    EXPECT_EQ(text(s, 13, 14), "Импортоемкост");
    EXPECT_EQ(text(s, 13, 15), "Община");
    EXPECT_EQ(text(s, 12, 16), "Изпълнител/доставчик");
    // The column after the last one gets a single space in this row, while row 15 below leaves it
    // empty.
    EXPECT_EQ(text(s, 12, 17), " ");
    EXPECT_EQ(text(s, 12, 4), "Сметна стойност и усвоено до 2014");
    EXPECT_EQ(text(s, 12, 9), "Годишна задача 2014");
    // Row 15 numbers the columns, from 1 in A to 16 in P.
    for (int c = 1; c <= 16; ++c)
        EXPECT_EQ(number(s, 15, c), c);
    EXPECT_TRUE(isEmpty(s, 15, 17));
    EXPECT_TRUE(allThin(s, "A12:P15"));
    EXPECT_EQ(s.format(12, 4).horizontal, workbook::HAlign::CenterAcross);
    EXPECT_EQ(text(s, 1, 13), "Дрестан");
    EXPECT_EQ(text(s, 2, 13), "Дирекция Тамбел");
    EXPECT_EQ(text(s, 1, 1), "Приложение № ФР-2");
}

TEST_F(Distribution, TitleAndPeriodLines)
{
    {
        const auto p = Print(fx, Form::FR2, PosGrid(4).build());
        const workbook::Sheet& s = p->sheet();
        EXPECT_EQ(text(s, 3, 3), "ПОИМЕННО РАЗПРЕДЕЛЕНИЕ НА РАЗХОДИТЕ");
        EXPECT_EQ(text(s, 4, 3), "ЗА ПРИДОБИВАНЕ НА ДЪЛГОТРАЙНИ АКТИВИ");
        EXPECT_EQ(text(s, 5, 3), "И ЗА ОСНОВЕН РЕМОНТ ЗА 2014г.");
        EXPECT_EQ(text(s, 6, 3), "(Актуален план-Всички раздели)");
    }
    // Section 0 reads "Всички раздели" and leaves the form number bare; section 2 adds Б to both
    // the period line and the number. Part 3 turns "Актуален план" into "3трим.".
    fx.state().CurSection = 2;
    fx.state().WorkPart = 3;
    const auto p = Print(fx, Form::FR2, PosGrid(4).build());
    EXPECT_EQ(text(p->sheet(), 6, 3), "(3трим.-Раздел Б)");
    EXPECT_TRUE(p->sheet().format(6, 3).bold);
    EXPECT_EQ(text(p->sheet(), 1, 1), "Приложение № ФР-2Б");
}

TEST_F(Distribution, WidthsAndUnit)
{
    const auto p = Print(fx, Form::FR2, PosGrid(4).build());
    const workbook::Sheet& s = p->sheet();
    // The unit stands over the last column, directly above the header, so its place moves with the
    // number of cost types.
    EXPECT_EQ(text(s, 11, 16), "(в лева)");
    EXPECT_EQ(s.format(11, 16).horizontal, workbook::HAlign::Right);
    EXPECT_NEAR(s.columnWidth(16), 16.86, 0.01);
    EXPECT_NEAR(s.columnWidth(15), 11.43, 0.01);
    EXPECT_DOUBLE_EQ(s.columnWidth(2), 50);
    EXPECT_DOUBLE_EQ(s.columnWidth(1), 5);
}

TEST_F(Distribution, NoteMergeOnlyForNotedSections)
{
    for (int section = 0; section <= 4; ++section) {
        fx.state().CurSection = section;
        const auto p = Print(fx, Form::FR2, PosGrid(4).build());
        // Sections 1 to 3 have a note across A to F in the first data row; the all-sections view
        // and section 4 have none.
        EXPECT_EQ(merges(p->sheet()).contains("A16:F16"), section >= 1 && section <= 3) << section;
    }
}

TEST_F(Distribution, FewCostTypesKeepTheTitleOnTheSheet)
{
    // The title column is the number of cost types less one: four types give column 3, as in the
    // title test, and one type gives 0, which has to be raised to column 1.
    fx.setCostTypes({"СМР"}); // title column 1 − 1 = 0 → A
    const auto p = Print(fx, Form::FR2, PosGrid(1).build());
    ASSERT_TRUE(p->result.ok);
    EXPECT_EQ(text(p->sheet(), 4, 1), "ЗА ПРИДОБИВАНЕ НА ДЪЛГОТРАЙНИ АКТИВИ");
}

// Five pairs of grid rows: a caption, two objects and two specifications. They land on sheet rows
// 16/17, 18/19, 20/21, 22/23 and 24/25, and the tests below count on these places, so a pair added
// in the middle shifts their row numbers.
grid::GridData entries()
{
    // Columns 4 .. 14 of the upper and the lower row (estimate block,
    // annual block, import share).
    const QStringList upper = {"100", "100", "", "", "", "40", "40", "", "", "", "5"};
    const QStringList lower = {"20", "20", "", "", "", "", "", "", "", "", ""};
    return PosGrid(4)
        .caption("Всички раздели", {"100", "100", "", "", "", "40", "40", "", "", "", "5", ""},
                 {"20", "20", "", "", "", "", "", "", "", "", "", ""})
        .object("8", "Детска градина", "2013", "2015", upper, lower, "Варна", "Строй ООД")
        .object("9", "Спрян обект", "2014", "2014", upper, lower, "", "", Marks{true, false})
        .specification("Ремонти", "1")
        .specification("Пътища", "3")
        .build();
}

TEST_F(Distribution, ObjectEntries)
{
    const auto p = Print(fx, Form::FR2, entries());
    const workbook::Sheet& s = p->sheet();
    // Grid rows 5/6 → sheet rows 18/19.
    const int s1 = 18, s2 = 19;
    const QSet<QString> m = merges(s);
    // Number, name, municipality and contractor hold one value per object and span both rows. The
    // columns between them carry a separate value in each row, such as start year over end year.
    for (const QString& r : {QString("A%1:A%2"), QString("B%1:B%2"), QString("O%1:O%2"), QString("P%1:P%2")})
        EXPECT_TRUE(m.contains(r.arg(s1).arg(s2))) << r.toStdString();
    EXPECT_EQ(number(s, s1, 1), 8);
    EXPECT_EQ(text(s, s1, 2), "Детска градина");
    EXPECT_TRUE(isNumber(s, s1, 3));
    EXPECT_EQ(number(s, s1, 3), 2013);
    EXPECT_EQ(number(s, s2, 3), 2015);
    EXPECT_EQ(s.format(s1, 3).horizontal, workbook::HAlign::CenterAcross);
    EXPECT_EQ(number(s, s1, 4), 100);
    EXPECT_EQ(number(s, s2, 4), 20);
    EXPECT_EQ(number(s, s1, 9), 40);
    EXPECT_EQ(number(s, s1, 14), 5);
    EXPECT_TRUE(isEmpty(s, s1, 6)); // a blank-only amount stays an empty cell
    EXPECT_EQ(text(s, s1, 15), "Варна");
    EXPECT_EQ(text(s, s1, 16), "Строй ООД");
    EXPECT_EQ(text(s, s1, 17), " ");
    // The second object carries the frozen mark, which is written as a suffix to its name.
    EXPECT_EQ(text(s, 20, 2), "Спрян обект (замразен)");
}

TEST_F(Distribution, SpecificationSummaries)
{
    const auto p = Print(fx, Form::FR2, entries());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 22, 1), "#");
    EXPECT_EQ(text(s, 22, 2), "спесиф. Ремонти");
    EXPECT_EQ(number(s, 22, 3), 1);
    // The word under the count follows the number: singular for 1, plural for 3.
    EXPECT_EQ(text(s, 23, 3), "позиция");
    EXPECT_EQ(number(s, 24, 3), 3);
    EXPECT_EQ(text(s, 25, 3), "позиции");
}

TEST_F(Distribution, CaptionPair)
{
    const auto p = Print(fx, Form::FR2, entries());
    const workbook::Sheet& s = p->sheet();
    const int c1 = 16, c2 = 17;
    EXPECT_EQ(text(s, c1, 1), "Всички раздели");
    EXPECT_TRUE(merges(s).contains(QString("A%1:C%2").arg(c1).arg(c2)));
    // Every merge that starts at A16 has to be exactly A16:C17. A second one from the same cell,
    // such as the A16:F16 of a section's note, would overlap it.
    for (const workbook::CellRange& r : s.merges()) {
        if (r.firstRow() == c1 && r.firstColumn() == 1) {
            EXPECT_EQ(r.toString(), QString("A%1:C%2").arg(c1).arg(c2));
        }
    }
    EXPECT_TRUE(merges(s).contains(QString("P%1:P%2").arg(c1).arg(c2)));
    EXPECT_EQ(number(s, c1, 4), 100);
    EXPECT_EQ(number(s, c2, 4), 20);
    EXPECT_TRUE(s.format(c1, 4).bold);
    EXPECT_TRUE(s.format(c2, 4).bold);
    EXPECT_TRUE(s.format(c1, 1).bold);
    EXPECT_EQ(number(s, c1, 14), 5);
}

TEST_F(Distribution, BordersAndWrapEndOneRowAfterTheData)
{
    const auto p = Print(fx, Form::FR2, entries());
    const workbook::Sheet& s = p->sheet();
    // Five pairs, sheet rows 16 .. 25; the ruled area ends at 26.
    EXPECT_TRUE(allThin(s, "A12:P26"));
    EXPECT_TRUE(s.format(26, 2).wrap);
    // Row 27 is the first one outside the ruled area, which shows that the borders stop at 26.
    EXPECT_FALSE(allThin(s, "A27:A27"));
    // The block starts at 16 + 10 + 5 = 31. Here the line carries 68 dots where the demo sheet has
    // a name.
    EXPECT_EQ(text(s, 31, 2), "Изготвил:" + QString(68, '.'));
}

TEST_F(Distribution, EmptyGridCopiesNothing)
{
    const auto p = Print(fx, Form::FR2, PosGrid(4).build());
    EXPECT_TRUE(isEmpty(p->sheet(), 16, 1));
    // Even without data one ruled row follows the header, by the same rule of one row past the
    // end: 16 + 0.
    EXPECT_TRUE(allThin(p->sheet(), "A12:P16"));
    EXPECT_EQ(p->progress.caption, "Поименен списък ");
}

} // namespace
