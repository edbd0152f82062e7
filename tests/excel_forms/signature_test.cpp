// The signature blocks: blank and named, their rows below the body and the
// column of their right half in each form family.

#include "form_run.h"
#include "signature_blocks.h"

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

QString dots(int n) { return QString(n, QLatin1Char('.')); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// ФР-1 with an empty grid: the body copies nothing, CurRow stays 16, so
// R = 16 + 4 = 20 and the block starts at R + 1.
constexpr int R = 20;

class Signatures : public ::testing::Test {
protected:
    void SetUp() override
    {
        QList<SourceDef> s = FormsFixture::threeSources(true, false); // LastCol 11: C = 5
        fx.setSources(s);
    }
    std::unique_ptr<Printed> fr1() { return Print(fx, Form::FR1, RazGrid(3).build()); }
    FormsFixture fx;
};

TEST_F(Signatures, BlankBlock)
{
    const auto p = fr1();
    const workbook::Sheet& s = p->sheet();
    const int C = 5;
    EXPECT_EQ(text(s, R + 1, 2), "Изготвил:" + dots(68));
    EXPECT_TRUE(s.format(R + 1, 2).bold);
    EXPECT_EQ(text(s, R + 2, 2), blanks(28) + "(име, фамилия, подпис)");
    EXPECT_FALSE(s.format(R + 2, 2).bold);
    EXPECT_EQ(text(s, R + 4, 2), "Тел. за контакт:" + dots(24) + " Факс:" + dots(24));
    EXPECT_EQ(text(s, R + 1, C), "Ръководител на ФСУ:" + dots(68));
    EXPECT_EQ(text(s, R + 2, C), blanks(51) + "(име, фамилия, подпис)");
    EXPECT_EQ(text(s, R + 4, C), "Тел. за контакт:" + dots(35) + " Факс:" + dots(35));
    EXPECT_EQ(text(s, R + 7, C), "Гл.счетоводител:" + dots(76));
    EXPECT_TRUE(s.format(R + 7, C).bold);
    EXPECT_EQ(text(s, R + 8, C), blanks(51) + "(име, фамилия, подпис)");
    EXPECT_EQ(text(s, R + 10, C), "Тел. за контакт:" + dots(35) + " Факс:" + dots(35));
    EXPECT_EQ(text(s, R + 12, C), "Калвир 1.0.0");
    EXPECT_TRUE(s.format(R + 12, C).bold);
    EXPECT_EQ(s.lastRow(), R + 12);
}

TEST_F(Signatures, NamedBlockWithAnEmptyTelephone)
{
    ContactFixture c;
    c.pCreated = "Иван Петров";
    c.tCreated = "02 111";
    c.fCreated = "02 112";
    c.pFSU = "Мария Георгиева";
    c.tFSU = "";
    c.fFSU = "02 222";
    c.pAccount = "Петя Илиева";
    c.tAccount = "02 333";
    c.fAccount = "02 334";
    fx.setContacts(c);
    const auto p = fr1();
    const workbook::Sheet& s = p->sheet();
    const int C = 5;
    EXPECT_EQ(text(s, R + 1, 2), "Изготвил:   Иван Петров");
    EXPECT_EQ(text(s, R + 4, 2), "Тел. за контакт: 02 111  Факс: 02 112");
    EXPECT_EQ(text(s, R + 1, C), "Ръководител на ФСУ:   Мария Георгиева");
    EXPECT_EQ(text(s, R + 4, C), "Тел. за контакт: " + blanks(20) + "  Факс: 02 222");
    EXPECT_EQ(text(s, R + 7, C), "Гл.счетоводител:   Петя Илиева");
    EXPECT_EQ(text(s, R + 10, C), "Тел. за контакт: 02 333  Факс: 02 334");
    EXPECT_EQ(text(s, R + 12, C), "Калвир 1.0.0");
    for (int row : {R + 1, R + 4})
        EXPECT_TRUE(s.format(row, 2).bold) << row;
}

// Only the exact text "true" selects the named block.
TEST_F(Signatures, DetailsFlagIsCaseSensitive)
{
    for (const char* flag : {"True", "TRUE", "false", ""}) {
        ContactFixture c;
        c.details = flag;
        c.pCreated = "Иван";
        fx.setContacts(c);
        const auto p = fr1();
        EXPECT_EQ(text(p->sheet(), R + 1, 2), "Изготвил:" + dots(68)) << flag;
    }
    ContactFixture c;
    c.pCreated = "Иван";
    fx.setContacts(c);
    const auto p = fr1();
    EXPECT_TRUE(text(p->sheet(), R + 1, 2).startsWith("Изготвил:   "));
}

TEST_F(Signatures, MissingEntryGivesTheBlankBlock)
{
    fx.setNoContactEntry();
    const auto p = fr1();
    EXPECT_EQ(text(p->sheet(), R + 1, 2), "Изготвил:" + dots(68));
    EXPECT_FALSE(excel_forms::DetailsEntered(fx.state().ConfigDoc));
    const excel_forms::ContactPersons none = excel_forms::ReadContactPersons(fx.state().ConfigDoc);
    EXPECT_EQ(none.DetFSUTel, blanks(20));
    EXPECT_EQ(none.DetFSUName, "");
}

TEST_F(Signatures, BlockFollowsTheBody)
{
    // Three copied rows: CurRow 19, the block from row 24.
    const grid::GridData g = RazGrid(3).object("1", "А", {"1"}).object("2", "Б", {"1"}).object("3", "В", {"1"}).build();
    const auto p = Print(fx, Form::FR1, g);
    EXPECT_EQ(text(p->sheet(), 24, 2), "Изготвил:" + dots(68));
    EXPECT_EQ(text(p->sheet(), 35, 5), "Калвир 1.0.0");
}

// The right half: LastCol − 6 for the plan forms (never on or before B),
// column H for ФР-2 whatever the cost types, J for the specification.
TEST(SignatureColumns, ByFormFamily)
{
    {
        FormsFixture fx;
        fx.setSources({FormsFixture::threeSources().first()}); // LastCol 8: 8 − 6 = 2 → 3
        const auto p = Print(fx, Form::FR1, RazGrid(1).build());
        EXPECT_EQ(text(p->sheet(), 21, 2), "Изготвил:" + dots(68));
        EXPECT_EQ(text(p->sheet(), 21, 3), "Ръководител на ФСУ:" + dots(68));
    }
    for (int costTypes : {2, 4, 6}) {
        FormsFixture fx;
        QStringList names;
        for (int i = 0; i < costTypes; ++i)
            names << QStringLiteral("Вид %1").arg(i + 1);
        fx.setCostTypes(names);
        const auto p = Print(fx, Form::FR2, PosGrid(costTypes).build());
        EXPECT_EQ(text(p->sheet(), 21, 8), "Ръководител на ФСУ:" + dots(68)) << costTypes;
    }
    {
        FormsFixture fx;
        const auto p = Print(fx, Form::Spec, ApendixGrid().build(), {"1", "Спец", "А", "Спец"});
        EXPECT_EQ(text(p->sheet(), 21, 10), "Ръководител на ФСУ:" + dots(68));
    }
}

} // namespace
