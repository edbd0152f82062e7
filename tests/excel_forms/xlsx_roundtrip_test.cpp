// ФР-1 written as a real file under the users' Bulgarian locale (decimal
// comma) and read back with openpyxl: texts, numbers as numbers, merges,
// widths and page setup as the in-memory sheet holds them.

#include "form_run.h"
#include "xlsx_reader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace forms_test;

namespace {

TEST(XlsxRoundTrip, FinancingPlanUnderBulgarianLocale)
{
    testing_support::ScopedLocale bg("bg_BG.UTF-8");
    ASSERT_TRUE(bg.ok()) << "bg_BG.UTF-8 is not installed";

    FormsFixture fx;
    fx.setSources(FormsFixture::threeSources(true, false));
    ContactFixture c;
    c.pCreated = "Иван Петров";
    c.tCreated = "02 111";
    fx.setContacts(c);
    fx.setData("<element id='5'><group id='1'><raz><src id='2' type='1'>1234567</src></raz></group></element>");
    const grid::GridData g = RazGrid(3)
                                 .caption("Всички раздели", {"1234567", "", "", "1234567", ""})
                                 .object("5", "=SUM(A1) ремонт", {"1234567", "", "", "1234567", ""}, Marks{false, true})
                                 .build();
    const auto p = Print(fx, Form::FR1, g);
    ASSERT_TRUE(p->result.ok);

    workbook::WorkbookOutput out;
    out.setFolder(QDir(fx.tempPath()).filePath("out"));
    out.setOpener([](const QString&) { return true; });
    const workbook::OutputResult r = p->session.finish(out, "ФР-1_2014_P0_r7", fx.messages());
    ASSERT_TRUE(r.saved()) << r.error.toStdString();

    QString error;
    const QJsonObject book = testing_support::readXlsx(r.path, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(book["problems"].toArray().isEmpty());
    const QJsonObject sheet = book["sheets"]["ФР-1"].toObject();
    const QJsonObject cells = sheet["cells"].toObject();
    auto v = [&](const char* ref) { return cells[QString::fromLatin1(ref)]["v"]; };
    auto t = [&](const char* ref) { return cells[QString::fromLatin1(ref)]["t"].toString(); };

    EXPECT_EQ(v("A1").toString(), "Приложение № ФР-1");
    EXPECT_TRUE(cells["A1"]["font"]["b"].toBool());
    EXPECT_EQ(v("C4").toString(), "КАПИТАЛОВИТЕ РАЗХОДИ ПРЕЗ 2014г."); // title column round(11 / 2) − 3
    EXPECT_EQ(v("K15").toInt(), 11);
    EXPECT_EQ(t("K15"), "n");
    EXPECT_EQ(v("E16").toDouble(), 1234567.0);
    EXPECT_EQ(t("E16"), "n");
    EXPECT_EQ(v("A17").toInt(), 5);
    EXPECT_EQ(t("A17"), "n");
    EXPECT_EQ(v("B17").toString(), "=SUM(A1) ремонт"); // a name, never a formula
    EXPECT_EQ(t("B17"), "s");
    EXPECT_EQ(v("D17").toInt(), 1);
    EXPECT_EQ(cells["D17"]["align"]["h"].toString(), "center");
    EXPECT_EQ(v("I17").toString(), "[01] - 1234567; ");
    EXPECT_EQ(cells["G13"]["align"]["h"].toString(), "center"); // merged: centred plainly
    EXPECT_EQ(cells["G13"]["align"]["v"].toString(), "center");
    EXPECT_TRUE(cells["G13"]["align"]["wrap"].toBool());
    EXPECT_EQ(cells["J14"]["border"]["l"].toString(), "thin");
    EXPECT_EQ(v("B23").toString(), "Изготвил:   Иван Петров");

    QStringList merged;
    for (const QJsonValue& m : sheet["merged"].toArray())
        merged << m.toString();
    for (const char* m : {"A13:A14", "F13:F14", "G13:K13", "A16:D16", "B17:C17"})
        EXPECT_TRUE(merged.contains(QString::fromLatin1(m))) << m;

    // Widths and margins are the file's fractional numbers: written with a
    // decimal comma they would not read back at all.
    const QJsonObject cols = sheet["columns"].toObject();
    EXPECT_NEAR(cols["A"]["width"].toDouble(), 5, 1);
    EXPECT_NEAR(cols["B"]["width"].toDouble(), 50, 1);
    EXPECT_NEAR(cols["D"]["width"].toDouble(), 5, 1);

    const QJsonObject page = sheet["page"].toObject();
    EXPECT_EQ(page["orientation"].toString(), "landscape");
    EXPECT_EQ(page["paperSize"].toInt(), 9);
    // One page wide by a scale of its own, so that its page breaks hold.
    EXPECT_FALSE(page["fitToPage"].toBool());
    EXPECT_LT(page["scale"].toInt(), 100);
    EXPECT_EQ(page["titleRows"].toString(), "$15:$15");
    EXPECT_EQ(page["header"]["r"].toString(), "Приложение ФР-1");
    EXPECT_EQ(page["footer"]["c"].toString(), "Стр.&P от &N");
    EXPECT_EQ(page["footer"]["r"].toString(), "&D");
}

} // namespace
