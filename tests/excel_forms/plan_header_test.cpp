// Rows 1 to 15 of ФР-1 and ФР-5, and the texts that depend on the investor
// kind and the section.

#include "form_run.h"
#include "form_texts.h"

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

// Prints ФР-1 and ФР-5 from small fixtures and checks the heading, the section notes and the
// widths that follow from the sources. Each test sets sources, section, part or investor kind on a
// FormsFixture first and prints afterwards, since the texts depend on that state. The sheet's last
// column, called LastCol here, is the shared thread: six fixed columns, one for each source, and
// one more for the breakdown of each typed source and of the last one. The title, the signature
// block and the ruled area are placed from it.
class PlanHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.setSources(FormsFixture::threeSources()); // three untyped: LastCol 10
        fx.state().WorkPart = 4;
    }
    // Prints the fixture as it stands at the call, so a test changes the state before calling it.
    // The grid has no rows, as these tests look at the heading alone.
    std::unique_ptr<Printed> fr1() { return Print(fx, Form::FR1, RazGrid(3).build()); }
    FormsFixture fx;
};

TEST_F(PlanHeader, TitleBlockOfTheFullPlan)
{
    const auto p = fr1();
    ASSERT_TRUE(p->result.ok);
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 1, 1), "Приложение № ФР-1");
    EXPECT_TRUE(s.format(1, 1).bold);
    EXPECT_EQ(text(s, 3, 2), "РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА");
    EXPECT_EQ(text(s, 4, 2), "КАПИТАЛОВИТЕ РАЗХОДИ ПРЕЗ 2014г.");
    EXPECT_EQ(text(s, 6, 2), "(4трим.-Всички раздели)");
    EXPECT_FALSE(s.format(6, 2).bold);
    EXPECT_EQ(text(s, 13, 6), "Усвоено към края 4трим.");
    // The right-hand block starts at LastCol - 3, which is column 7 here.
    EXPECT_EQ(text(s, 1, 7), "Дрестан");
    EXPECT_EQ(text(s, 5, 7), "ОДОБРИЛ");
    EXPECT_EQ(text(s, 6, 7), "за импорт в Лимрис:................");
    EXPECT_EQ(text(s, 8, 7), "СЪГЛАСУВАЛ:................");
    EXPECT_EQ(text(s, 10, 7), "ПРОВЕРИЛ:................");
    for (int row : {5, 6, 8, 10})
        EXPECT_TRUE(s.format(row, 7).bold) << row;
    EXPECT_EQ(text(s, 12, 10), "(в лева)");
    EXPECT_EQ(text(s, 14, 10), "Вид");
    EXPECT_EQ(text(s, 14, 7), "Републикански бюджет");
    EXPECT_EQ(text(s, 14, 9), "Други източници");
    EXPECT_EQ(text(s, 13, 5), "Годишна задача 2014");
    EXPECT_EQ(text(s, 13, 7), "Капиталови разходи по източници на финансиране");
}

TEST_F(PlanHeader, SectionSheetHasItsLetterAndNoApproval)
{
    fx.state().CurSection = 1;
    const auto p = fr1();
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 1, 1), "Приложение № ФР-1А");
    EXPECT_EQ(text(s, 6, 2), "(4трим.-Раздел А)");
    // An empty result means no cell equals the word; findValue compares whole values, not parts of
    // them.
    EXPECT_EQ(findValue(s, "ОДОБРИЛ"), "");
}

TEST_F(PlanHeader, MergesNumbersAndLook)
{
    const auto p = fr1();
    const workbook::Sheet& s = p->sheet();
    const QSet<QString> m = merges(s);
    // The six fixed headings span both heading rows, while the sources' common heading covers one
    // row from G to LastCol, leaving row 14 for their names.
    for (const char* r : {"A13:A14", "B13:B14", "C13:C14", "D13:D14", "E13:E14", "F13:F14", "G13:J13"})
        EXPECT_TRUE(m.contains(QString::fromLatin1(r))) << r;
    for (int c = 1; c <= 10; ++c) {
        // The column numbers must be numeric cells, since text would give the same look but not
        // the same type.
        EXPECT_TRUE(isNumber(s, 15, c)) << c;
        EXPECT_EQ(number(s, 15, c), c);
    }
    EXPECT_TRUE(isEmpty(s, 15, 11));
    const workbook::Format& g13 = s.format(13, 7);
    EXPECT_EQ(g13.horizontal, workbook::HAlign::CenterAcross);
    EXPECT_EQ(g13.vertical, workbook::VAlign::Center);
    EXPECT_TRUE(g13.wrap);
    EXPECT_TRUE(allThin(s, "A13:J15"));
    EXPECT_DOUBLE_EQ(s.columnWidth(1), 5);
    EXPECT_DOUBLE_EQ(s.columnWidth(2), 50);
    EXPECT_DOUBLE_EQ(s.columnWidth(4), 5);
    // Column C is checked to have no width of its own, unlike its neighbours B and D.
    EXPECT_FALSE(s.hasColumnWidth(3));
}

TEST_F(PlanHeader, InvestorKindLines)
{
    {
        const auto p = fr1();
        EXPECT_EQ(text(p->sheet(), 3, 1), "ВЕДОМСТВО");
        EXPECT_EQ(text(p->sheet(), 2, 7), "Дирекция Тамбел");
    }
    // The flag is read at print time, so the same fixture printed again gives the other kind's
    // line and directorate.
    fx.state().sSort = true;
    const auto p = fr1();
    EXPECT_EQ(text(p->sheet(), 3, 1), "ОБЩИНА");
    EXPECT_EQ(text(p->sheet(), 2, 7), "Дирекция Вестра");
}

// The title stands in column round-half-even(LastCol / 2) − 3.
TEST(PlanHeaderWidth, TitleColumnFollowsTheWidth)
{
    struct Case {
        QList<SourceDef> sources;
        int lastCol;
        int titleColumn;
    };
    QList<SourceDef> two = FormsFixture::threeSources();
    two.removeLast();
    // The widths are 6 + 2 + 1 = 9, 6 + 3 + 1 = 10 and, with the middle source typed, 6 + 3 + 1 +
    // 1 = 11. Rounding halves up would turn 4.5 into 5 and put the first title in column 2 instead
    // of 1.
    const QList<Case> cases = {
        {two, 9, 1},                                       // 4.5 goes to 4
        {FormsFixture::threeSources(), 10, 2},             // 5
        {FormsFixture::threeSources(true, false), 11, 3},  // 5.5 goes to 6
    };
    for (const Case& c : cases) {
        FormsFixture fx;
        fx.setSources(c.sources);
        // The grid needs as many source columns as the structure has sources.
        const auto p = Print(fx, Form::FR1, RazGrid(int(c.sources.size())).build());
        const workbook::Sheet& s = p->sheet();
        // The last numbered column followed by an empty cell pins the width from both sides.
        EXPECT_EQ(number(s, 15, c.lastCol), c.lastCol);
        EXPECT_TRUE(isEmpty(s, 15, c.lastCol + 1));
        EXPECT_EQ(text(s, 3, c.titleColumn), "РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА") << c.lastCol;
        EXPECT_EQ(text(s, 1, c.lastCol - 3), "Дрестан") << c.lastCol;
    }
}

TEST(PlanHeaderWidth, NoSourcesStillGivesAValidSheet)
{
    FormsFixture fx;
    fx.setSources({});
    const auto p = Print(fx, Form::FR1, RazGrid(0).build());
    ASSERT_TRUE(p->result.ok);
    // LastCol is 6 + 0 + 1 = 7, and 3.5 rounds to 4, so the title lands in column 1. That is the
    // cell of the investor-kind line on wider sheets; here the title is what stands in it.
    EXPECT_EQ(text(p->sheet(), 3, 1), "РАЗЧЕТ ЗА ФИНАНСИРАНЕ НА");
    EXPECT_EQ(text(p->sheet(), 14, 7), "Вид");
}

// --- section notes

TEST(SectionNotes, NoteByKindAndSection)
{
    // A note takes row 16 and moves the body to 17; without one the body starts at 16. An empty
    // a16 marks the second case.
    struct Case {
        int section;
        bool municipality;
        QString a16; // "" for a body row
    };
    const QList<Case> cases = {
        {1, false, "Разходи, извършени през 2013г., но неразплатени към 31.12.2013г."},
        {2, false, "Разходи, които ще бъдат извършени през 2014г."},
        {3, true, "Разходи, които са в размер на 10 на сто от предвидените субсидии за 2014 г."},
        {3, false, "Разходи, които са в размер на 7 на сто от предвидените субсидии за 2014 г."},
        {0, false, ""},
        {4, false, ""},
    };
    for (const Case& c : cases) {
        FormsFixture fx;
        fx.state().CurSection = c.section;
        fx.state().sSort = c.municipality;
        // The two percentages differ so that the section 3 note shows which one was picked: 10 for
        // a municipality, 7 otherwise.
        fx.state().PercentMuni = 10;
        fx.state().PercentMin = 7;
        const grid::GridData g = RazGrid(3).caption("Раздел", {"100", "", "100"}).build();
        const auto p = Print(fx, Form::FR1, g);
        const workbook::Sheet& s = p->sheet();
        if (c.a16.isEmpty()) {
            EXPECT_EQ(text(s, 16, 1), "Раздел") << c.section;
        } else {
            EXPECT_EQ(text(s, 16, 1), c.a16) << c.section;
            EXPECT_EQ(text(s, 17, 1), "Раздел") << c.section;
        }
    }
}

TEST(SectionNotes, PeriodLines)
{
    // The part comes first and the section second. Part 0 is the current plan and section 0 all
    // sections; 2 gives Б and 4 gives Г.
    EXPECT_EQ(excel_forms::PeriodSectionLine(0, 0), "(Актуален план-Всички раздели)");
    EXPECT_EQ(excel_forms::PeriodSectionLine(3, 2), "(3трим.-Раздел Б)");
    EXPECT_EQ(excel_forms::PeriodSectionLine(1, 4), "(1трим.-Раздел Г)");
}

// --- ФР-5

TEST(ExternalSourcesHeader, SectionSheet)
{
    FormsFixture fx;
    fx.setSources(FormsFixture::threeSources(false, true)); // last typed: LastCol 10
    fx.state().CurSection = 2;
    const auto p = Print(fx, Form::FR5, RazGrid(3).caption("Раздел Б", {"5", "", "1", "2", "2"}).build());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 1, 1), "Приложение № ФР-5Б");
    EXPECT_EQ(text(s, 3, 2), "ФИНАНСОВ РАЗЧЕТ 2014г.");
    EXPECT_EQ(text(s, 4, 2), "ЗА ОБЕКТИ ФИНАНСИРАНИ С КРЕДИТИ");
    EXPECT_EQ(text(s, 5, 2), "С ДЪРЖАВНИ ГАРАНЦИИ");
    // Just the ending is checked, as this test leaves the part at the fixture's own value.
    EXPECT_TRUE(text(s, 6, 2).endsWith("-Раздел Б)"));
    // The currency line stands in row 11 here, one row higher than in ФР-1.
    EXPECT_EQ(text(s, 11, 10), "(в лева)");
    EXPECT_TRUE(isEmpty(s, 12, 10));
    EXPECT_EQ(text(s, 16, 1), "Раздел Б"); // no note: the body starts at 16
    EXPECT_EQ(findValue(s, "ОДОБРИЛ"), "");
}

TEST(ExternalSourcesHeader, LastSourceWithTypesKeepsTheNarrowWidth)
{
    FormsFixture fx;
    fx.setSources(FormsFixture::threeSources(false, true));
    // Type 2 of the third source is one the structure lists, so its label comes from the code and
    // reads 02.
    fx.setData("<element id='5'><group id='1'><raz><src id='3' type='2'>40</src></raz></group></element>");
    const auto p = Print(fx, Form::FR5, RazGrid(3).object("5", "Обект", {"40", "", "", "", "40"}).build());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 14, 7), "Републикански бюджет");
    EXPECT_EQ(text(s, 14, 8), "Средства от ЕС");
    EXPECT_EQ(text(s, 14, 9), "Други източници");
    EXPECT_EQ(text(s, 14, 10), "Вид");
    EXPECT_EQ(number(s, 15, 10), 10);
    EXPECT_TRUE(isEmpty(s, 15, 11));
    EXPECT_EQ(text(s, 16, 10), "[02] - 40; ");
    // One copied row in 16, and the ruled area runs one row past it to 17.
    EXPECT_TRUE(allThin(s, "J16:J17"));
}

TEST(ExternalSourcesHeader, LastSourceWithoutTypesIsWidenedByOne)
{
    FormsFixture fx;
    fx.setSources(FormsFixture::threeSources(true, false)); // 6 + 1 + 2 + 1 = 10, widened to 11
    // The last source lists no types, so type 7 has no code and its id becomes the label [7].
    fx.setData("<element id='5'><group id='1'><raz><src id='3' type='7'>40</src></raz></group></element>");
    const auto p = Print(fx, Form::FR5, RazGrid(3).object("5", "Обект", {"40", "", "", "", "40"}).build());
    const workbook::Sheet& s = p->sheet();
    const int last = 11;
    EXPECT_EQ(text(s, 14, last - 1), "Други източници");
    EXPECT_EQ(text(s, 14, last), "Вид");
    EXPECT_EQ(number(s, 15, last), last);
    EXPECT_EQ(text(s, 16, last), "[7] - 40; ");
    // The added column must be ruled like the others, from the heading in row 13 to the row after
    // the data.
    EXPECT_TRUE(allThin(s, "K13:K17"));
    EXPECT_EQ(s.lastColumn(), last); // nothing beyond the sheet's width
}

} // namespace
