// Specification sheets: the header with the extra column, and the rows of
// the specification grid.

#include "form_run.h"
#include "spec_header.h"

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

const excel_forms::SpecInfo kO{"1", "Спецификация на ремонтите", QString(QChar(0x041E)), "Ремонти"};
const excel_forms::SpecInfo kA{"2", "Спецификация на пътищата", "А", "Пътища"};

TEST(SpecHeader, ImportColumnHiddenOnlyForCyrillicO)
{
    FormsFixture fx;
    EXPECT_TRUE(Print(fx, Form::Spec, ApendixGrid().build(), kO)->sheet().isColumnHidden(9));
    EXPECT_FALSE(Print(fx, Form::Spec, ApendixGrid().build(), kA)->sheet().isColumnHidden(9));
    excel_forms::SpecInfo latin = kO;
    latin.code = "O"; // Latin O
    EXPECT_FALSE(Print(fx, Form::Spec, ApendixGrid().build(), latin)->sheet().isColumnHidden(9));
    EXPECT_TRUE(excel_forms::HidesImportColumn("О"));
}

TEST(SpecHeader, TitleBlock)
{
    FormsFixture fx;
    const auto p = Print(fx, Form::Spec, ApendixGrid().build(), kO);
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 1, 1), "Приложение ФР-1О");
    EXPECT_EQ(text(s, 6, 4), "СПЕСИФИКАЦИЯ НА РАЗХОДИТЕ ЗА");
    EXPECT_EQ(text(s, 7, 4), "СПЕЦИФИКАЦИЯ НА РЕМОНТИТЕ ЗА 2014г.");
    EXPECT_EQ(text(s, 8, 4), "(Актуален план-Всички раздели)");
    EXPECT_TRUE(s.format(8, 4).bold);
    EXPECT_EQ(text(s, 1, 13), "Дрестан");
    EXPECT_EQ(text(s, 2, 13), "Дирекция Тамбел");
    EXPECT_EQ(text(s, 3, 1), "ВЕДОМСТВО");
    EXPECT_EQ(s.format(11, 14).horizontal, workbook::HAlign::Right);
    EXPECT_EQ(p->progress.caption, "Ремонти");
    EXPECT_EQ(s.pageSetup().header().right, "Приложение ФР-1О");
}

TEST(SpecHeader, Headings)
{
    FormsFixture fx;
    fx.state().colTitle = "ПГ";
    const auto p = Print(fx, Form::Spec, ApendixGrid().build(), kA);
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 13, 1), "No");
    EXPECT_EQ(text(s, 13, 2), "Наименование и местонахождение на обектите");
    EXPECT_EQ(text(s, 13, 3), "Год. начало/край");
    EXPECT_EQ(text(s, 13, 4), "ПГ");
    EXPECT_EQ(text(s, 13, 5), "Ед.цена");
    EXPECT_EQ(text(s, 13, 6), "Обща ст-ст");
    EXPECT_EQ(text(s, 13, 7), "Усвоено до 2014");
    EXPECT_EQ(text(s, 13, 8), "Годишна задача 2014");
    EXPECT_EQ(text(s, 14, 8), "всичко");
    EXPECT_EQ(text(s, 14, 9), "в т.ч.внос");
    EXPECT_EQ(text(s, 13, 10), "Срок на изпълнение");
    EXPECT_EQ(text(s, 13, 11), "Усвоено 2014");
    EXPECT_EQ(text(s, 13, 12), "Източници на финансиране");
    EXPECT_EQ(text(s, 13, 13), "Община");
    EXPECT_EQ(text(s, 13, 14), "Изпълнител/доставчик");

    fx.state().WorkPart = 3;
    const auto q = Print(fx, Form::Spec, ApendixGrid().build(), kA);
    EXPECT_EQ(text(q->sheet(), 13, 11), "Усвоено до края 3трим.");
}

TEST(SpecHeader, MergesWidthsNumbers)
{
    FormsFixture fx;
    const auto p = Print(fx, Form::Spec, ApendixGrid().build(), kA);
    const workbook::Sheet& s = p->sheet();
    const QSet<QString> m = merges(s);
    for (QChar c : QString("ABCDEFGJKLMN"))
        EXPECT_TRUE(m.contains(QString(c) + "13:" + QString(c) + "14")) << c.toLatin1();
    for (const workbook::CellRange& r : s.merges()) {
        EXPECT_FALSE(r.contains(13, 8)) << r.toString().toStdString();
        EXPECT_FALSE(r.contains(13, 9)) << r.toString().toStdString();
    }
    for (int c : {12, 13, 14})
        EXPECT_NEAR(s.columnWidth(c), 25.29, 0.01) << c;
    EXPECT_NEAR(s.columnWidth(3), 8.43 * 1.2, 0.01);
    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(number(s, 15, c), c);
    EXPECT_TRUE(allThin(s, "A13:N15"));
    EXPECT_EQ(s.format(13, 8).horizontal, workbook::HAlign::CenterAcross);
}

// cells 2 .. 13: years, extra, unit price, estimate, assimilated, task,
// import, quarter, reached, sources, municipality, supplier.
QStringList objectCells(const QString& quarter, const QString& extra = "2")
{
    return {"2014/2015", extra, "50", "100", "10", "60", "5", quarter, "30", "01;02;", "Варна", "Строй ООД"};
}

TEST(SpecRows, ObjectRow)
{
    FormsFixture fx;
    const grid::GridData g = ApendixGrid()
                                 .object("12", "Училище", objectCells("3"))
                                 .object("13", "Спрян", objectCells(""), Marks{true, false})
                                 .build();
    const auto p = Print(fx, Form::Spec, g, kA);
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(number(s, 16, 1), 12);
    EXPECT_EQ(text(s, 16, 2), "Училище");
    EXPECT_EQ(text(s, 16, 3), "2014/2015");
    EXPECT_EQ(s.format(16, 3).horizontal, workbook::HAlign::Center);
    EXPECT_EQ(number(s, 16, 4), 2);
    EXPECT_EQ(s.format(16, 4).horizontal, workbook::HAlign::General);
    EXPECT_EQ(number(s, 16, 5), 50);
    EXPECT_EQ(number(s, 16, 6), 100);
    EXPECT_EQ(number(s, 16, 9), 5);
    EXPECT_EQ(text(s, 16, 10), "3 трим.");
    EXPECT_TRUE(s.value(16, 10).isText());
    EXPECT_EQ(s.format(16, 10).horizontal, workbook::HAlign::Center);
    EXPECT_EQ(number(s, 16, 11), 30);
    EXPECT_EQ(text(s, 16, 12), "01;02;");
    EXPECT_EQ(text(s, 16, 13), "Варна");
    EXPECT_EQ(text(s, 16, 14), "Строй ООД");
    EXPECT_EQ(text(s, 16, 15), " ");
    EXPECT_EQ(text(s, 17, 2), "Спрян (замразен)");
    EXPECT_TRUE(isEmpty(s, 17, 10));
}

TEST(SpecRows, StageColumnIsCentred)
{
    FormsFixture fx;
    fx.state().colname = "stage";
    const auto p = Print(fx, Form::Spec, ApendixGrid().object("12", "Училище", objectCells("1", "РП")).build(), kA);
    EXPECT_EQ(text(p->sheet(), 16, 4), "РП");
    EXPECT_EQ(p->sheet().format(16, 4).horizontal, workbook::HAlign::Center);
}

TEST(SpecRows, Groups)
{
    FormsFixture fx;
    const grid::GridData g = ApendixGrid()
                                 .groupWithSums(" Спецификация на пътищата", {"100", "10 ", "60", "5 ", " ", "30"})
                                 .captionWithoutSums("Раздел")
                                 .build();
    const auto p = Print(fx, Form::Spec, g, kA);
    const workbook::Sheet& s = p->sheet();
    EXPECT_EQ(text(s, 16, 1), " Спецификация на пътищата");
    EXPECT_TRUE(s.format(16, 1).bold);
    EXPECT_TRUE(merges(s).contains("A16:E16"));
    EXPECT_EQ(number(s, 16, 6), 100);
    EXPECT_FALSE(s.format(16, 6).bold);
    for (int c = 7; c <= 11; ++c)
        EXPECT_TRUE(s.format(16, c).bold) << c;
    EXPECT_EQ(number(s, 16, 7), 10);
    EXPECT_EQ(number(s, 16, 11), 30);
    EXPECT_TRUE(merges(s).contains("A17:N17"));
}

TEST(SpecRows, EmptyGrid)
{
    FormsFixture fx;
    const auto p = Print(fx, Form::Spec, ApendixGrid().build(), kA);
    const workbook::Sheet& s = p->sheet();
    EXPECT_TRUE(isEmpty(s, 16, 1));
    EXPECT_TRUE(allThin(s, "A14:N16"));
    EXPECT_FALSE(allThin(s, "A17:A17"));
    EXPECT_TRUE(s.format(16, 2).wrap);
}

} // namespace
