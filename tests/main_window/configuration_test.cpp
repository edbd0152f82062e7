// The configuration logic without a window: validation of the stored
// working values, the sub-investor selection, column widths, caption.

#include "app_state.h"
#include "configuration.h"
#include "test_support.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using testing_support::TempProgramFolder;
using testing_support::TestState;

namespace {

// Checks the core functions that turn stored configuration text into usable working values, with
// no window involved. The ValidWork functions take one text and give a value in range or a
// fallback. SettleWorkRazp reads the razpname entries and workrazp from ConfigDoc, sets WorkRazp
// and WorkRazpName in the state and returns the selector's items. SetWorkDataFolder then turns
// WorkRazp into a data folder, so it has to be called second. The remaining tests cover column
// widths kept in the document and the caption built from the state.
struct TextCase {
    const char* stored;
    int expected;
};

TEST(WorkValues, YearOutsideTheRangeOrNotFourDigitsIsTheSystemYear)
{
    // 1900 and 2099 are the outermost years accepted, with 1899 and 2100 just outside. "20 6" has
    // four characters but not four digits, so length alone is not enough. The second argument,
    // 2026, is the year returned for each refused text.
    const TextCase cases[] = {{"1899", 2026}, {"2100", 2026}, {"14", 2026}, {"abcd", 2026}, {"", 2026},
                              {"20 6", 2026}, {"2014", 2014}, {"1900", 1900}, {"2099", 2099}};
    for (const TextCase& c : cases)
        EXPECT_EQ(core::ValidWorkYear(QString::fromUtf8(c.stored), 2026), c.expected) << c.stored;
}

TEST(WorkValues, PeriodIsOneDigitZeroToFour)
{
    // Refused texts give 0, which is also a valid period, so only "3" and "4" show that a value is
    // really read. "5" is the first digit beyond the range.
    const TextCase cases[] = {{"5", 0}, {"12", 0}, {"-1", 0}, {"x", 0}, {"", 0}, {"3", 3}, {"0", 0}, {"4", 4}};
    for (const TextCase& c : cases)
        EXPECT_EQ(core::ValidWorkPart(QString::fromUtf8(c.stored)), c.expected) << c.stored;
}

TEST(WorkValues, ReportKindIsTrimmedAndNormalised)
{
    // The result is text in its shortest form: " 2 " and "02" both become "2". "4" is just past
    // the highest kind accepted here, 3, and falls back to "0".
    const std::pair<const char*, const char*> cases[] = {{"4", "0"}, {"-1", "0"}, {"100", "0"}, {"   ", "0"},
                                                         {"", "0"},  {" 2 ", "2"}, {"3", "3"},   {"02", "2"},
                                                         {"x", "0"}};
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(core::ValidWorkReport(QString::fromUtf8(stored)), QString::fromUtf8(expected)) << stored;
}

// A configuration document in a temporary program folder.
class Razp : public ::testing::Test {
protected:
    // The state is built on the folder's path, so folder must stay declared before t: members are
    // constructed in the order of declaration.
    Razp() : t(folder.path()) {}
    void config(const QString& body)
    {
        // Each call replaces the whole document, so a test may call config again in a loop. A
        // failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(t.state.ConfigDoc.loadText(QStringLiteral("<configuration>") + body +
                                               QStringLiteral("</configuration>")));
    }
    TempProgramFolder folder{false};
    TestState t;
};

TEST_F(Razp, NoEntryGainsTheDefaultEntry)
{
    config({});
    // One call does two things: it corrects the state, and here also the document, and it returns
    // what the selector should show.
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("system"));
    EXPECT_EQ(t.state.WorkRazpName, QStringLiteral("Неустановен"));
    EXPECT_EQ(sel.items, QStringList{QStringLiteral("Неустановен")});
    EXPECT_EQ(sel.selected, 0);
    const xml::Node e = t.state.ConfigDoc.root().firstChildElement(QStringLiteral("razpname"));
    EXPECT_EQ(e.text(), QStringLiteral("Неустановен"));
    // The order of the attributes is compared too, and the default entry has no sort attribute.
    EXPECT_EQ(e.attrNames(), (QList<QString>{QStringLiteral("id"), QStringLiteral("workid"), QStringLiteral("temp")}));
    EXPECT_EQ(e.attr(QStringLiteral("workid")), QStringLiteral("0"));
    EXPECT_EQ(e.attr(QStringLiteral("temp")), QStringLiteral("0"));
}

TEST_F(Razp, SingleEntryIgnoresWorkrazp)
{
    // With a single entry workrazp is not consulted: "total" is stored, yet mrrb becomes the
    // working one, with no message.
    config(QStringLiteral("<workrazp>total</workrazp><razpname id='mrrb' temp='0'>МРРБ</razpname>"));
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("mrrb"));
    EXPECT_EQ(t.state.WorkRazpName, QStringLiteral("МРРБ"));
    EXPECT_FALSE(sel.hasConsolidated);
    EXPECT_TRUE(t.messages.shown().isEmpty());
}

TEST_F(Razp, TwoEntriesWithoutWorkrazpSelectTheConsolidatedItem)
{
    config(QStringLiteral("<razpname id='a' temp='0'>Първи</razpname><razpname id='b' temp='0'>Втори</razpname>"
                          "<razpname id='c' temp='1'>Трети</razpname>"));
    // The year appears in the text of the consolidated item, so it must be set before the call.
    t.state.WorkYear = 2027;
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("total"));
    EXPECT_TRUE(t.state.WorkRazpName.isEmpty());
    const QStringList expected{QStringLiteral("Първи"), QStringLiteral("Втори"),
                               QStringLiteral("Трети (не участва в обобщение)"),
                               QStringLiteral("*** ОБОБЩЕНИ ДАННИ 2027г. ***")};
    EXPECT_EQ(sel.items, expected);
    // The consolidated item follows the three entries, hence index 3. The third entry is listed
    // with a suffix but does not count; the two marked "0" are enough to offer the item.
    EXPECT_EQ(sel.selected, 3);
    EXPECT_TRUE(sel.hasConsolidated);
}

TEST_F(Razp, OneConsolidatedMemberGivesNoConsolidatedItem)
{
    config(QStringLiteral("<workrazp>nobody</workrazp><razpname id='a' temp='0'>Първи</razpname>"
                          "<razpname id='b' temp='1'>Втори</razpname>"));
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    // The unknown id still gives "total", but only one entry is marked "0", so there is no
    // consolidated item to select and the index is -1.
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("total"));
    EXPECT_EQ(sel.items.size(), 2);
    EXPECT_EQ(sel.selected, -1);
}

TEST_F(Razp, TheConsolidatedItemCountsTheEntriesTheMergeTakes)
{
    // The `temp` attributes of two entries ("-" for none) and whether the
    // consolidated item is offered: only entries marked "0" take part, as
    // the merge's razpname[@temp!='1'] takes them.
    const struct {
        const char* first;
        const char* second;
        bool offered;
    } cases[] = {{"-", "-", false}, {"0", "-", false}, {"-", "0", false}, {"0", "1", false}, {"0", "0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second);
        const auto entry = [](const char* temp, const char* id) {
            // "-" leaves the attribute out altogether, which is not the same as an empty one.
            const QString flag = QString::fromUtf8(temp) == QLatin1String("-")
                                     ? QString()
                                     : QStringLiteral(" temp='%1'").arg(QString::fromUtf8(temp));
            return QStringLiteral("<razpname id='%1'%2>Име %1</razpname>").arg(QString::fromUtf8(id), flag);
        };
        config(entry(c.first, "a") + entry(c.second, "b"));
        const core::RazpSelector sel = core::SettleWorkRazp(t.state);
        EXPECT_EQ(sel.hasConsolidated, c.offered);
        EXPECT_EQ(sel.items.size(), c.offered ? 3 : 2);
        // In XPath a comparison with a missing attribute is false even for !=, so an entry without
        // temp is not taken. For "0" and "-" the query finds one entry, and the item needs more
        // than one.
        const int merged = t.state.ConfigDoc.select(QStringLiteral("/configuration/razpname[@temp!='1']")).size();
        EXPECT_EQ(sel.hasConsolidated, merged > 1);
    }
}

TEST_F(Razp, CommonSelectsNothingAndNamesNoOne)
{
    config(QStringLiteral("<workrazp>common</workrazp><razpname id='a' temp='0'>Първи</razpname>"
                          "<razpname id='b' temp='0'>Втори</razpname>"));
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    // Uses the WorkRazp just settled, giving data_common, and creates that folder if needed.
    core::SetWorkDataFolder(t.state);
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("common"));
    EXPECT_EQ(sel.selected, -1);
    EXPECT_TRUE(t.state.WorkRazpName.isEmpty());
    EXPECT_EQ(t.state.DataPath, QDir(folder.path()).filePath(QStringLiteral("data_common")));
    EXPECT_TRUE(QFileInfo(t.state.DataPath).isDir());
    // "common" matches no entry, yet it is a value of its own: it is kept in the document and not
    // replaced by "total".
    EXPECT_EQ(core::GetChildText(t.state.ConfigDoc.root(), QStringLiteral("workrazp")), QStringLiteral("common"));
}

TEST_F(Razp, NamedEntryIsSelectedByItsExactId)
{
    config(QStringLiteral("<workrazp>b</workrazp><razpname id='a' temp='0' sort='1'>Първи</razpname>"
                          "<razpname id='b' temp='0'>Втори</razpname>"));
    const core::RazpSelector sel = core::SettleWorkRazp(t.state);
    EXPECT_EQ(t.state.WorkRazp, QStringLiteral("b"));
    EXPECT_EQ(t.state.WorkRazpName, QStringLiteral("Втори"));
    // The index is the entry's position in the document; the sort='1' on the first entry does not
    // draw the selection to it.
    EXPECT_EQ(sel.selected, 1);
}

// Ids that must never become a folder name, whether the only entry or the
// one `workrazp` names.
TEST_F(Razp, UnusableIdsAreRefusedAndNeverMadeAPath)
{
    // Among them are a step out of the folder, a path separator, a capital letter, a space, a text
    // of 16 characters, and "total", the value that already stands for the consolidated view.
    const char* hostile[] = {"../x", "", "Mrrb", "a/b", "total", "sixteen_chars_xx", "data x"};
    for (const char* id : hostile) {
        SCOPED_TRACE(id);
        // The single entry: the working folder falls back to "system", the
        // entry itself is left as it was.
        config(QStringLiteral("<razpname id=%1 temp='0'>Някой</razpname>").arg(xml::quoteLiteral(QString::fromUtf8(id))));
        // Messages from the previous id are dropped, so the count of one below belongs to this id
        // alone.
        t.messages.clear();
        core::SettleWorkRazp(t.state);
        core::SetWorkDataFolder(t.state);
        EXPECT_EQ(t.state.WorkRazp, QStringLiteral("system"));
        EXPECT_EQ(t.state.DataPath, QDir(folder.path()).filePath(QStringLiteral("data_system")));
        ASSERT_EQ(t.messages.shown().size(), 1);
        EXPECT_EQ(t.messages.shown().first().text, core::RefusedRazpIdText(QString::fromUtf8(id)));
        // Only the state falls back to "system"; the entry keeps its id, so the user's
        // configuration is not rewritten.
        EXPECT_EQ(t.state.ConfigDoc.root().firstChildElement(QStringLiteral("razpname")).attr(QStringLiteral("id")),
                  QString::fromUtf8(id));

        // Named by workrazp among several: the consolidated view instead.
        config(QStringLiteral("<workrazp>%1</workrazp><razpname id=%2 temp='0'>Някой</razpname>"
                              "<razpname id='b' temp='0'>Друг</razpname><razpname id='c' temp='0'>Трети</razpname>")
                   .arg(QString::fromUtf8(id).toHtmlEscaped(), xml::quoteLiteral(QString::fromUtf8(id))));
        t.messages.clear();
        const core::RazpSelector sel = core::SettleWorkRazp(t.state);
        core::SetWorkDataFolder(t.state);
        EXPECT_EQ(t.state.WorkRazp, QStringLiteral("total"));
        EXPECT_EQ(sel.selected, 3) << "the consolidated item of b and c";
    }
    // Nothing was created outside the program folder or under a hostile name.
    const QStringList made = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // All the ids together led to just these two folders. entryList sorts by name by default, so
    // the order is fixed.
    EXPECT_EQ(made, (QStringList{QStringLiteral("data_system"), QStringLiteral("data_total")}));
    // The listing above covers only the program folder, so the one id that points outside it is
    // checked separately.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("../x"))));
}

TEST(ColumnWidths, StoredTextsAreReadPerColumnAndSkippedWhenInvalid)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<configuration><grdraz><col0>1500</col0><col1>abc</col1>"
                                            "<col2>-5</col2><col3>99999</col3><col4>1234.6</col4><col9>7</col9>"
                                            "</grdraz></configuration>")));
    // No element for the grid gives no result at all, unlike a grid with some bad columns, which
    // gives a list with gaps.
    EXPECT_FALSE(core::ReadColumnWidths(doc, QStringLiteral("grdpos"), 4).has_value());
    const auto w = core::ReadColumnWidths(doc, QStringLiteral("grdraz"), 6);
    ASSERT_TRUE(w.has_value());
    // The list is as long as the number of columns asked for, whatever the document holds.
    ASSERT_EQ(w->size(), 6u);
    EXPECT_EQ((*w)[0], 1500);
    EXPECT_FALSE((*w)[1].has_value());
    EXPECT_FALSE((*w)[2].has_value());
    // A width that is too large is cut to the maximum, while the negative one above is skipped as
    // invalid.
    EXPECT_EQ((*w)[3], core::kMaxColumnWidth);
    // Fractions are rounded, not cut off: 1234.6 becomes 1235.
    EXPECT_EQ((*w)[4], 1235);
    EXPECT_FALSE((*w)[5].has_value()) << "col5 missing; col9 lies beyond the grid";
}

TEST(ColumnWidths, StoreAppendsTheGridAndOneColPerColumnInFileForm)
{
    // Bulgarian formatting could put separators into numbers or change their form; the file must
    // hold plain digits. The test needs this locale installed, so its absence stops the test at
    // once.
    testing_support::ScopedLocale bg("bg_BG.UTF-8");
    ASSERT_TRUE(bg.ok());
    xml::Document doc;
    ASSERT_TRUE(doc.loadText(QStringLiteral("<configuration><workyear>2026</workyear></configuration>")));
    core::StoreColumnWidths(doc, QStringLiteral("grdpos"), {1234567, 0, 45});
    // The second store must replace the first widths, not add another grdpos or more columns. A
    // width of 0 is written like any other.
    core::StoreColumnWidths(doc, QStringLiteral("grdpos"), {1500, 0, 45});
    EXPECT_EQ(doc.root().markup(),
              QStringLiteral("<configuration><workyear>2026</workyear><grdpos><col0>1500</col0><col1>0</col1>"
                             "<col2>45</col2></grdpos></configuration>"));
}

TEST(Caption, PlanAndQuarter)
{
    core::AppState s;
    s.VersionText = QStringLiteral("версия 1.2.3");
    s.WorkRazpName = QStringLiteral("Община Бяла");
    s.WorkYear = 2026;
    // Part 0 selects the yearly plan wording; any quarter switches to the current period wording
    // with its number at the end, as the 2 below shows.
    s.WorkPart = 0;
    EXPECT_EQ(core::MainCaption(s), QStringLiteral("Калвир версия 1.2.3 Община Бяла - актуален годишен план 2026"));
    s.WorkPart = 2;
    EXPECT_EQ(core::MainCaption(s), QStringLiteral("Калвир версия 1.2.3 Община Бяла - текущ период 2026 тримесечие 2"));
}

} // namespace
