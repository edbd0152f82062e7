// "Изтриване данни": the card, the table and their stored files go, after
// a question whose default is No.

#include "card_fixture.h"
#include "card_records.h"
#include "frm_card.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

void storeFile(CardFixture& f, const QString& name)
{
    QDir().mkpath(f.forexport());
    QFile file(f.forexport(name));
    // A fatal assertion needs a function that returns void, and it leaves this helper only. The
    // calling test would go on, already marked as failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(CardDelete, NoChangesNothing)
{
    CardFixture f;
    storeFile(f, "sofia_1_1101_a.doc");
    AppendCardDocRecord(TakeCard(f.element("1")), "1101", "sofia_1_1101_a.doc");
    auto card = f.openCard("1");
    // Taken after the window has opened, so the comparison below covers what the button does and
    // not what opening may do.
    const QString before = f.element("1").markup();
    card->cmdDel->click(); // the scripted answer is the box's default
    ASSERT_EQ(f.msg.shown().size(), 1);
    const ui::MessageBox& box = f.msg.shown()[0];
    EXPECT_EQ(box.text, QStringLiteral("Потвърдете изтриване на съдържанието на проектната документация!"));
    EXPECT_EQ(box.title, QStringLiteral("Внимание"));
    EXPECT_EQ(box.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(box.icon, ui::Icon::Exclamation);
    // The default is checked by itself, because it decides what a careless press of Enter does to
    // the whole documentation.
    EXPECT_EQ(box.defaultAnswer, ui::Answer::No);
    EXPECT_FALSE(f.state.DataChanged);
    EXPECT_EQ(f.element("1").markup(), before);
    EXPECT_TRUE(QFile::exists(f.forexport("sofia_1_1101_a.doc")));
    // The window was not accepted: accepting would set the result to 1.
    EXPECT_EQ(card->result(), 0);
}

TEST(CardDelete, YesRemovesCardTableAndTheirFilesOnly)
{
    CardFixture f;
    // Three files belong to records of the card or the table. "other.doc" has no record and must
    // survive, which shows that deletion follows the records and not the folder's content.
    for (const char* name : {"sofia_1_1101_a.doc", "sofia_1_1102_b.doc", "sofia_1_table_4_c.doc", "other.doc"})
        storeFile(f, QString::fromLatin1(name));
    xml::Node card = TakeCard(f.element("1"));
    AppendCardDocRecord(card, "1101", "sofia_1_1101_a.doc");
    AppendCardDocRecord(card, "1102", "sofia_1_1102_b.doc");
    // A record whose file was never created, to show that a missing file does not disturb the
    // rest.
    AppendCardDocRecord(card, "1102", "sofia_1_1102_missing.doc");
    xml::Node docs = f.element("1").firstChildElement("table").appendElement("docs", "sofia_1_table_4_c.doc");
    docs.setAttr("id", "4");

    auto window = f.openCard("1");
    // The default answer is No, so Yes has to be queued before the click.
    f.msg.queue(ui::Answer::Yes);
    window->cmdDel->click();
    EXPECT_TRUE(f.state.DataChanged);
    // The result tells the caller that the window ended with a change, and the data file is
    // examined after the caller's steps have run.
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(f.msg.shown().size(), 1); // a file already gone is no error
    f.finishLikeCaller();

    const xml::Node onDisk = f.diskElement("1");
    // The object must still be found on disk, or the two checks for absent children would say
    // nothing.
    ASSERT_TRUE(onDisk);
    EXPECT_FALSE(onDisk.firstChildElement("card"));
    EXPECT_FALSE(onDisk.firstChildElement("table"));
    EXPECT_TRUE(onDisk.firstChildElement("name")); // the object itself stays
    EXPECT_FALSE(QFile::exists(f.forexport("sofia_1_1101_a.doc")));
    EXPECT_FALSE(QFile::exists(f.forexport("sofia_1_1102_b.doc")));
    EXPECT_FALSE(QFile::exists(f.forexport("sofia_1_table_4_c.doc")));
    EXPECT_TRUE(QFile::exists(f.forexport("other.doc")));
    EXPECT_TRUE(QFile::exists(f.sentinel()));
}
