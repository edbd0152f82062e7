// The body of ФР-1 copied from the financing-plan grid as displayed, with
// the per-type breakdown read from the data document.

#include "form_run.h"

#include <gtest/gtest.h>

#include <utility>

using namespace forms_test;

namespace {

// Three sources, the middle one with types 01 and 02: columns 7 source 1,
// 8 source 2, 9 its "Вид", 10 source 3, 11 the last source's "Вид".
class PlanRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        fx.setSources(FormsFixture::threeSources(true, false));
        fx.setData(
            // Object 5: two types in section А, type 1 again in section Б.
            "<element id='5'>"
            "<group id='1'><raz><src id='2' type='1'>200</src><src id='2' type='2'>50</src>"
            "<src id='3' type='9'>0</src></raz></group>"
            "<group id='2'><raz><src id='2' type='1' a1='7'>100</src></raz></group>"
            "</element>"
            // Object 6: a single entry of 0; a corrupt amount in another source.
            "<element id='6'><group id='1'><raz><src id='2' type='1'>0</src>"
            "<src id='3' type='1'>abc</src></raz></group></element>"
            // Object 7: no amount of the typed source at all.
            "<element id='7'><group id='1'><raz><src id='1' type=''>10</src></raz></group></element>");
    }

    grid::GridData grid() const
    {
        return RazGrid(3)
            .caption("Всички раздели", {"360", "", "10", "350", "0"})
            .object("5", "Ремонт на училище", {"350", "", "", "350", "0"}, Marks{false, true})
            .object("6", "Замразен обект", {"0", "", "", "0", "abc"}, Marks{true, false})
            .object("7", "Път", {"10", "", "10", "", ""})
            .build();
    }

    FormsFixture fx;
};

TEST_F(PlanRows, ObjectRows)
{
    const auto p = Print(fx, Form::FR1, grid());
    const workbook::Sheet& s = p->sheet();
    // Grid row 2 → sheet row 17.
    EXPECT_TRUE(isNumber(s, 17, 1));
    EXPECT_EQ(number(s, 17, 1), 5);
    EXPECT_EQ(text(s, 17, 2), "Ремонт на училище");
    EXPECT_TRUE(merges(s).contains("B17:C17"));
    EXPECT_TRUE(isNumber(s, 17, 4));
    EXPECT_EQ(number(s, 17, 4), 1);
    EXPECT_EQ(s.format(17, 4).horizontal, workbook::HAlign::Center);
    EXPECT_TRUE(isNumber(s, 17, 5));
    EXPECT_EQ(number(s, 17, 5), 350);
    EXPECT_TRUE(isNumber(s, 17, 8));
    EXPECT_EQ(number(s, 17, 8), 350);

    EXPECT_EQ(text(s, 18, 2), "Замразен обект (замразен)");
    EXPECT_TRUE(isEmpty(s, 18, 4)); // not on the SIP list
    EXPECT_EQ(text(s, 19, 2), "Път");
    EXPECT_EQ(number(s, 19, 7), 10);
}

TEST_F(PlanRows, BreakdownOfTheTypedAndTheLastSource)
{
    const auto p = Print(fx, Form::FR1, grid());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 17, 9), "[01] - 300; [02] - 50; ");
    EXPECT_EQ(s.format(17, 9).horizontal, workbook::HAlign::CenterAcross);
    EXPECT_TRUE(s.format(17, 9).wrap);
    // A single entry of 0 is the number 0, as every whole-number text is.
    for (const auto& [row, column] : {std::pair{17, 11},  // one entry of 0, an unknown type
                                      std::pair{18, 9},   // a single entry of 0
                                      std::pair{18, 11}}) { // "abc" counts as 0: still a sheet
        EXPECT_TRUE(isNumber(s, row, column)) << row << "," << column;
        EXPECT_EQ(text(s, row, column), "0") << row << "," << column;
    }
    EXPECT_FALSE(isNumber(s, 17, 9));
    EXPECT_TRUE(isEmpty(s, 19, 9));         // no node: the cell stays unwritten
    EXPECT_TRUE(p->result.ok);
}

TEST_F(PlanRows, BreakdownOfOneSectionAndOneQuarter)
{
    fx.state().CurSection = 2;
    fx.state().WorkPart = 1;
    const grid::GridData g = RazGrid(3).object("5", "Ремонт", {"100", "7", "", "7", ""}).build();
    const auto p = Print(fx, Form::FR1, g);
    // Section Б only, its a1.
    EXPECT_EQ(text(p->sheet(), 17, 9), "[01] - 7; ");
}

TEST_F(PlanRows, UnknownTypeKeepsItsOwnLabel)
{
    fx.setData("<element id='5'><group id='1'><raz><src id='2' type='1'>5</src><src id='2' type='44'>6</src>"
               "</raz></group></element>");
    const auto p = Print(fx, Form::FR1, RazGrid(3).object("5", "Обект", {"11", "", "", "11", ""}).build());
    EXPECT_EQ(text(p->sheet(), 16, 9), "[01] - 5; [44] - 6; ");
}

TEST_F(PlanRows, TypesSharingACodeKeepBothAmounts)
{
    QList<SourceDef> sources = FormsFixture::threeSources();
    sources[1].types = {{"1", "03-300-01"}, {"2", "99-01"}}; // both codes cut to "01"
    fx.setSources(sources);
    fx.setData("<element id='5'><group id='1'><raz><src id='2' type='1'>5</src><src id='2' type='2'>6</src>"
               "</raz></group></element>");
    const auto p = Print(fx, Form::FR1, RazGrid(3).object("5", "Обект", {"11", "", "", "11", ""}).build());
    EXPECT_EQ(text(p->sheet(), 16, 9), "[01] - 5; [01] - 6; ");
}

TEST_F(PlanRows, CaptionRowWithSums)
{
    const auto p = Print(fx, Form::FR1, grid());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 16, 1), "Всички раздели");
    EXPECT_TRUE(s.format(16, 1).bold);
    EXPECT_TRUE(merges(s).contains("A16:D16"));
    EXPECT_EQ(number(s, 16, 5), 360);
    EXPECT_TRUE(s.format(16, 5).bold);
    EXPECT_TRUE(s.format(16, 6).bold);
    // The source columns skip the "Вид" column of the typed source.
    EXPECT_EQ(number(s, 16, 7), 10);
    EXPECT_EQ(number(s, 16, 8), 350);
    EXPECT_EQ(number(s, 16, 10), 0);
    for (int c : {7, 8, 10})
        EXPECT_TRUE(s.format(16, c).bold) << c;
    EXPECT_TRUE(isEmpty(s, 16, 9));
}

TEST_F(PlanRows, CaptionWithoutSumsSpansTheSheet)
{
    const auto p = Print(fx, Form::FR1, RazGrid(3).captionWithoutSums("Раздел А").build());
    EXPECT_TRUE(merges(p->sheet()).contains("A16:K16"));
    EXPECT_TRUE(p->sheet().format(16, 1).bold);
}

TEST_F(PlanRows, SpecificationRow)
{
    const auto p = Print(fx, Form::FR1, RazGrid(3).specification("Ремонти", "4", {"90", "", "", "90", ""}).build());
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 16, 1), "#");
    EXPECT_EQ(text(s, 16, 2), "спесиф. Ремонти");
    EXPECT_EQ(number(s, 16, 3), 4);
    EXPECT_EQ(number(s, 16, 5), 90);
    EXPECT_FALSE(merges(s).contains("B16:C16"));
}

TEST_F(PlanRows, LongNamesCountCharacters)
{
    const QString long61 = QString(61, QChar(0x0416)); // 61 Cyrillic letters, 122 bytes
    const QString short59 = QString(59, QChar(0x0416));
    QString astral31; // 31 characters outside the BMP, 62 UTF-16 units
    for (int i = 0; i < 31; ++i)
        astral31 += QString::fromUcs4(U"\U0001D400", 1);
    const grid::GridData g =
        RazGrid(3).object("5", long61, {"1"}).object("6", short59, {"1"}).object("7", astral31, {"1"}).build();
    const auto p = Print(fx, Form::FR1, g);
    const workbook::Sheet& s = p->sheet();
    EXPECT_DOUBLE_EQ(s.rowHeight(16), 30);
    // The doubled height is the least the row gets: fitting raises it for
    // a name of more lines.
    EXPECT_TRUE(s.isMinimumRowHeight(16));
    EXPECT_EQ(s.format(16, 2).vertical, workbook::VAlign::Top);
    EXPECT_TRUE(s.format(16, 2).wrap);
    EXPECT_FALSE(s.hasRowHeight(17));
    EXPECT_FALSE(s.hasRowHeight(18));
}

TEST_F(PlanRows, BordersEndOneRowAfterTheData)
{
    const auto p = Print(fx, Form::FR1, grid());
    const workbook::Sheet& s = p->sheet();
    // Four copied rows, 16 .. 19; the ruled area ends at 20.
    EXPECT_TRUE(allThin(s, "A13:K20"));
    EXPECT_FALSE(allThin(s, "A21:A21"));
    // The plan body wraps its names and captions only, never its amounts.
    EXPECT_TRUE(s.format(17, 2).wrap);
    EXPECT_TRUE(s.format(16, 1).wrap);
    EXPECT_FALSE(s.format(17, 5).wrap);
    EXPECT_FALSE(s.format(17, 7).wrap);
}

TEST_F(PlanRows, CaptionsStayWithTheRowBelowAndTheSignaturesWithTheBody)
{
    const auto p = Print(fx, Form::FR1, grid());
    const workbook::Sheet& s = p->sheet();
    const auto keeps = [&](int first, int last) {
        for (const workbook::RowSpan& k : s.pageSetup().keptTogether())
            if (k.first <= first && k.last >= last)
                return true;
        return false;
    };
    EXPECT_TRUE(keeps(16, 17)) << "the caption with its first object";
    EXPECT_FALSE(keeps(17, 18)) << "objects break anywhere";
    // The last object in row 19, the block's last line at the bottom.
    EXPECT_TRUE(keeps(19, s.lastRow()));
    EXPECT_FALSE(keeps(18, s.lastRow()));
}

TEST_F(PlanRows, ProgressAdvancesPerRowAndEndsHidden)
{
    const grid::GridData g = grid();
    const auto p = Print(fx, Form::FR1, g);
    EXPECT_EQ(p->progress.caption, "Разчет за финансиране ");
    EXPECT_EQ(p->progress.min, 1);
    EXPECT_EQ(p->progress.max, g.rows());
    EXPECT_EQ(p->progress.value(), g.rows());
    EXPECT_EQ(p->progress.shows, 1);
    EXPECT_FALSE(p->progress.visible);
}

TEST_F(PlanRows, EmptyGridCopiesNothing)
{
    const auto p = Print(fx, Form::FR1, RazGrid(3).build());
    const workbook::Sheet& s = p->sheet();
    EXPECT_TRUE(isEmpty(s, 16, 1));
    EXPECT_TRUE(allThin(s, "A13:K16"));
    EXPECT_FALSE(allThin(s, "A17:A17"));
}

} // namespace
