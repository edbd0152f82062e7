// The sheet drivers: column counts, page setup, sheet names, and a form
// that fails.

#include "form_page_setup.h"
#include "form_run.h"

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

// Prints one caption row and reads back the page settings the driver left on the sheet. Row 15,
// repeated at the top of printed pages, is also where ColumnCountsByForm finds the column numbers,
// so moving it breaks both tests.
TEST(Drivers, PageSetupOfTheFullPlan)
{
    FormsFixture fx;
    const grid::GridData g = RazGrid(3).caption("Всички раздели", {"1"}).build();
    const auto p = Print(fx, Form::FR1, g);
    const workbook::PageSetup& page = p->sheet().pageSetup();
    EXPECT_EQ(page.orientation(), workbook::Orientation::Landscape);
    ASSERT_TRUE(page.fitToPages().has_value());
    EXPECT_EQ(page.fitToPages()->wide, 1);
    // The height in pages follows the rows of the grid: one heading, one caption and the closing
    // blank row from build() make 3 here.
    EXPECT_EQ(page.fitToPages()->tall, g.rows());
    ASSERT_TRUE(page.printTitleRows().has_value());
    EXPECT_EQ(page.printTitleRows()->first, 15);
    EXPECT_EQ(page.printTitleRows()->last, 15);
    EXPECT_EQ(page.header().right, "Приложение ФР-1");
    EXPECT_EQ(page.footer().center, "Стр.&P от &N");
    EXPECT_EQ(page.footer().right, "&D");
}

TEST(Drivers, PageHeadersAndNames)
{
    struct Case {
        Form form;
        int section;
        QString code;
        QString header;
        QString sheet;
        QString caption;
    };
    // The plan forms add the letter of the section to header and sheet name (3 gives В), and FR1
    // in section 0 adds none. A specification takes its own code there, and the section shows in
    // its caption instead. With an empty code the sheet is named by the first SpecInfo field, so
    // "4" gives "Спец. 4". The FR1 caption for section 0 ends in a blank that the exact comparison
    // needs.
    const QList<Case> cases = {
        {Form::FR2, 2, "", "Приложение ФР-2Б", "ФР-2 Б", "Поименен списък раздел Б"},
        {Form::FR5, 1, "", "Приложение ФР-5А", "ФР-5 А", "Разчет за финансиране ФР-5 раздел А"},
        {Form::FR1, 0, "", "Приложение ФР-1", "ФР-1", "Разчет за финансиране "},
        {Form::FR1, 3, "", "Приложение ФР-1В", "ФР-1 В", "Разчет за финансиране раздел В"},
        {Form::Spec, 3, "О", "Приложение ФР-1О", "Спец. О", "Ремонти раздел В"},
        {Form::Spec, 0, "", "Приложение ФР-1", "Спец. 4", "Ремонти"},
    };
    for (const Case& c : cases) {
        FormsFixture fx;
        fx.state().CurSection = c.section;
        // The grid must have the column layout of its form; FR1 and FR5 share one.
        grid::GridData g = c.form == Form::FR2    ? PosGrid(4).build()
                           : c.form == Form::Spec ? ApendixGrid().build()
                                                  : RazGrid(3).build();
        const auto p = Print(fx, c.form, g, {"4", "Ремонти", c.code, "Ремонти"});
        // sheet() reads sheet 0 of the session, so a failed form has to stop the test here.
        ASSERT_TRUE(p->result.ok);
        EXPECT_EQ(p->sheet().pageSetup().header().right, c.header);
        EXPECT_EQ(p->sheet().name(), c.sheet);
        EXPECT_EQ(p->progress.caption, c.caption);
    }
}

TEST(Drivers, HeaderTextsAreEscapedAndCut)
{
    EXPECT_EQ(excel_forms::HeaderPartText("Приложение ФР-1 & Б"), "Приложение ФР-1 && Б");
    // The limit counts the doubled text: 300 signs grow to 600 characters, and the cut keeps whole
    // pairs. A lone "&" left at the end would begin a header code.
    const QString cut = excel_forms::HeaderPartText(QString(300, QLatin1Char('&')));
    EXPECT_EQ(cut.size(), 252); // 126 doubled "&": one more would pass 253
    EXPECT_TRUE(cut.endsWith("&&"));
    EXPECT_EQ(excel_forms::HeaderPartText(QString(300, QChar(0x0416))).size(), 253);
    // A specification code with "&" still prints its sheet.
    FormsFixture fx;
    const auto p = Print(fx, Form::Spec, ApendixGrid().build(), {"4", "Р&Д", "Р&Д", "Р&Д"});
    ASSERT_TRUE(p->result.ok);
    EXPECT_EQ(p->sheet().pageSetup().header().right, "Приложение ФР-1Р&&Д");
}

// Three sources, the middle one with types.
TEST(Drivers, ColumnCountsByForm)
{
    FormsFixture fx;
    // Row 15 numbers the columns, so a last number followed by an empty cell fixes the count. FR1
    // has 7 columns, one more for a source without types and one per type otherwise: 7 + 1 + 2 + 1
    // = 11.
    fx.setSources(FormsFixture::threeSources(true, false));
    {
        const auto p = Print(fx, Form::FR1, RazGrid(3).build());
        EXPECT_EQ(number(p->sheet(), 15, 11), 11);
        EXPECT_TRUE(isEmpty(p->sheet(), 15, 12));
    }
    {
        // 6 + 4 = 10, widened to 11 because the last source has no types.
        const auto p = Print(fx, Form::FR5, RazGrid(3).build());
        EXPECT_EQ(number(p->sheet(), 15, 11), 11);
        EXPECT_TRUE(isEmpty(p->sheet(), 15, 12));
    }
    // The grid passed in keeps its three source columns, so the change of the FR1 count from 11 to
    // 12 comes from the structure alone.
    fx.setSources(FormsFixture::threeSources(true, true));
    {
        const auto p = Print(fx, Form::FR5, RazGrid(3).build()); // 6 + 1 + 2 + 2
        EXPECT_EQ(number(p->sheet(), 15, 11), 11);
        EXPECT_TRUE(isEmpty(p->sheet(), 15, 12));
        const auto q = Print(fx, Form::FR1, RazGrid(3).build()); // 7 + 5
        EXPECT_EQ(number(q->sheet(), 15, 12), 12);
    }
    {
        const auto p = Print(fx, Form::FR2, PosGrid(4).build());
        EXPECT_EQ(number(p->sheet(), 15, 16), 16);
        EXPECT_TRUE(isEmpty(p->sheet(), 15, 17));
    }
}

// A structure with more sources than a sheet has columns: the form cannot
// be written. One message names the form and the error; its sheet is
// taken out of the session; the progress window is hidden.
TEST(Drivers, FormTooWideForASheetFails)
{
    FormsFixture fx;
    QList<SourceDef> many;
    // A sheet has at most 16384 columns, so 16400 sources pass the limit even before the fixed
    // columns are added.
    for (int i = 1; i <= 16400; ++i)
        many.append({QString::number(i), QStringLiteral("Източник %1").arg(i), "01-1", {}});
    fx.setSources(many);
    // Print() makes a session of its own. This test needs one that already holds a sheet, to show
    // that the failed form takes away its own sheet and leaves the earlier one.
    excel_forms::PrintSession session;
    RecordingProgress progress;
    session.openSheet("ФР-2"); // a form written before
    const grid::GridData g = RazGrid(0).build();
    const auto r = excel_forms::PrintFinancingPlanToExcel(session, {fx.state(), g, progress});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.formName, "ФР-1");
    EXPECT_EQ(session.book().sheetNames(), QStringList{"ФР-2"});
    ASSERT_EQ(fx.messages().shown().size(), 1);
    const ui::MessageBox& box = fx.messages().shown().first();
    EXPECT_TRUE(box.text.startsWith(
        "Грешка при създаване на обект Електронна таблица Excell при генериране на разчет за финансиране!\n"));
    EXPECT_FALSE(box.text.section('\n', 1).trimmed().isEmpty()); // the layer's description
    EXPECT_EQ(box.title, "Грешка");
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_FALSE(progress.visible);
}

TEST(Drivers, ErrorPhrasesByForm)
{
    struct Case {
        Form form;
        QString first;
    };
    const QList<Case> cases = {
        {Form::FR1, "Грешка при създаване на обект Електронна таблица Excell при генериране на разчет за финансиране!"},
        {Form::FR5, "Грешка при създаване на обект Електронна таблица Excell при генериране на външни източници!"},
        {Form::FR2, "Грешка при създаване на обект Електронна таблица Excell при генериране на поименен списък!"},
        {Form::Spec, "Грешка при създаване на обект Електронна таблица Excell при генериране на спецификации!"},
    };
    for (const Case& c : cases) {
        FormsFixture fx;
        // One data row, and a progress window that fails on it: the failure
        // of the spreadsheet the user closed mid-form.
        grid::GridData g = c.form == Form::FR2    ? PosGrid(4).specification("Р", "1").build()
                           : c.form == Form::Spec ? ApendixGrid().captionWithoutSums("Р").build()
                                                  : RazGrid(3).captionWithoutSums("Р").build();
        auto p = std::make_unique<Printed>();
        // Has to be set before the driver runs, which Print() leaves no room for, so the Printed
        // is put together by hand. Values 0 and 1 pass, and setValue(2) throws.
        p->progress.failAt = 2;
        const excel_forms::FormInput in{fx.state(), g, p->progress};
        excel_forms::FormResult r;
        switch (c.form) {
        case Form::FR1: r = excel_forms::PrintFinancingPlanToExcel(p->session, in); break;
        case Form::FR5: r = excel_forms::PrintExternalSourcesToExcel(p->session, in); break;
        case Form::FR2: r = excel_forms::PrintNamedDistributionToExcel(p->session, in); break;
        case Form::Spec: r = excel_forms::PrintSpecToExcel(p->session, in, {"1", "С", "А", "С"}); break;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(p->session.sheetCount(), 0);
        ASSERT_EQ(fx.messages().texts().size(), 1);
        // The phrase of the form and the text of the exception thrown by setValue arrive in one
        // message, joined by a line break.
        EXPECT_EQ(fx.messages().texts().first(), c.first + "\nПриложението за електронни таблици е затворено");
        EXPECT_EQ(p->progress.hides, 1);
    }
}

} // namespace
