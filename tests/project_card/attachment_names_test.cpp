// What each operation of the card and the table does with a stored name
// that fails the one check (core/attachment_names.h, tested in tests/core),
// and the names the card and the table build.

#include "attachment_names.h"
#include "card_fixture.h"
#include "card_records.h"
#include "doc_names.h"
#include "forexport_files.h"
#include "frm_card.h"
#include "frm_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace project_card;
using card_tests::CardFixture;

namespace {

// Hostile names that a data file can carry (XML holds no NUL or C0 control).
const QStringList& storableHostileNames()
{
    // Each entry leaves the folder by a different road: parent steps with a slash or a backslash,
    // a drive prefix, a bare "..", and a path that goes down before it climbs. "sub/../../x"
    // enters sub, returns and steps out once more, so it means the same as "../x".
    static const QStringList names = {QStringLiteral("../x"), QStringLiteral("../../x.sh"),
                                      QStringLiteral("..\\x"), QStringLiteral("C:x"), QStringLiteral(".."),
                                      QStringLiteral("sub/../../x")};
    return names;
}

} // namespace

TEST(AttachmentNames, TitleAndDisplayName)
{
    // The directory part goes, and so do the blanks around the last component.
    EXPECT_EQ(AttachmentTitle(QStringLiteral("/home/u/  a_b.doc ")), QStringLiteral("a_b.doc"));
    // The colon and the question mark each become an underscore, so "a:b?.doc" gives "a_b_.doc".
    EXPECT_EQ(AttachmentTitle(QStringLiteral("/home/u/a:b?.doc")), QStringLiteral("a_b_.doc"));
    EXPECT_EQ(CardDocName("system", "12", "7", "a_b.doc"), QStringLiteral("system_12_7_a_b.doc"));
    // The word "table" stands between the object and the row id, which keeps table documents apart
    // from card documents of the same object.
    EXPECT_EQ(TableDocName("sofia", "1", 5, "a_b.doc"), QStringLiteral("sofia_1_table_5_a_b.doc"));
    // The shown name is not the title that was attached: "a_b.doc" went in above and "b.doc" comes
    // out. A name without an underscore, as in the next line, is shown whole.
    EXPECT_EQ(DisplayName(QStringLiteral("system_12_7_a_b.doc")), QStringLiteral("b.doc"));
    EXPECT_EQ(DisplayName(QStringLiteral("plain.doc")), QStringLiteral("plain.doc"));
}

TEST(AttachmentNames, RemoveTouchesOnlyTheNamedFileInside)
{
    CardFixture f;
    QDir().mkpath(f.forexport());
    // Every name the check refuses is refused here (the whole table is in
    // tests/core); these would reach the sentinel.
    QStringList names = storableHostileNames();
    // The sentinel is tried by its full path and by one step up from the folder. The additions go
    // to a local copy, so the shared static list keeps its six names for the other tests.
    names << f.sentinel() << QStringLiteral("../") + QFileInfo(f.sentinel()).fileName();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const RemoveOutcome removed = RemoveStoredFile(f.forexport(), name);
        // Result and problem are checked apart: the first says that nothing was done, the second
        // gives the reason from which a caller can build its message.
        EXPECT_EQ(removed.result, RemoveOutcome::Result::Refused);
        EXPECT_EQ(removed.problem, core::NameProblem::BadName);
    }
    EXPECT_TRUE(QFile::exists(f.sentinel()));
    // A legal name with no file behind it is Missing, not Refused, so callers can tell a file that
    // is gone from a name they must not use.
    EXPECT_EQ(RemoveStoredFile(f.forexport(), QStringLiteral("absent.doc")).result, RemoveOutcome::Result::Missing);
}

// A card record carrying a hostile name: opening, removing it and
// "Изтриване данни" reach nothing outside the folder and say why.
TEST(AttachmentNames, CardCommandsRefuseHostileStoredNames)
{
    // A new fixture for every name, because the removal at the end of the loop changes the card
    // and leaves messages behind.
    for (const QString& name : storableHostileNames()) {
        SCOPED_TRACE(name.toStdString());
        CardFixture f;
        // The file system can walk "sub/../../x" only if sub exists. Without this folder that path
        // would fail by itself and the test would not show that the name check stopped it.
        QDir().mkpath(f.forexport() + QStringLiteral("/sub"));
        // The record is put into the data before the window opens, so the card meets the name as
        // if it came from the data file.
        AppendCardDocRecord(TakeCard(f.element("12")), QStringLiteral("101"), name);
        auto card = f.openCard(QStringLiteral("12"));
        ASSERT_TRUE(card_tests::selectNode(*card, QStringLiteral("#101")));
        ASSERT_EQ(card->lstFiles->count(), 1);

        f.msg.clear();
        card->lstFiles->setCurrentRow(0);
        // The signal is emitted by hand, which runs the window's handler without a real mouse
        // event.
        emit card->lstFiles->itemDoubleClicked(card->lstFiles->item(0));
        EXPECT_TRUE(f.opened.isEmpty());
        EXPECT_EQ(f.msg.texts(), QStringList{core::RefusalText(name, core::NameProblem::BadName)});

        f.msg.clear();
        // The answer must be queued before the click, because the question is asked and answered
        // while the click is being handled.
        f.msg.queue(ui::Answer::Ok);
        card->cmdDelFile->click();
        EXPECT_TRUE(QFile::exists(f.sentinel()));
        // The confirming question is shown as well, so the refusal is looked for among the texts
        // and not compared with the whole list.
        EXPECT_TRUE(f.msg.texts().contains(core::RefusalText(name, core::NameProblem::BadName)));
        // The refusal protects the file but does not keep the record: the line leaves the list, so
        // a user can get rid of a bad entry.
        EXPECT_EQ(card->lstFiles->count(), 0);
    }
}

TEST(AttachmentNames, DeleteDataRefusesHostileNamesAndReportsThem)
{
    CardFixture f;
    xml::Node element = f.element("1");
    AppendCardDocRecord(TakeCard(element), QStringLiteral("1101"), QStringLiteral("../x"));
    // One bad name sits in the card and a second one in the table, so the test covers both sources
    // of stored names.
    auto docs = element.firstChildElement("table").appendElement("docs", "../../x");
    docs.setAttr("id", "4");
    auto card = f.openCard(QStringLiteral("1"));
    f.msg.queue(ui::Answer::Yes);
    card->cmdDel->click();
    EXPECT_TRUE(QFile::exists(f.sentinel()));
    // The question comes first and one report second. Both refusals share that report, the card's
    // name before the table's, with a line break between them. The size is asserted because the
    // next check indexes the second box.
    ASSERT_EQ(f.msg.shown().size(), 2);
    EXPECT_EQ(f.msg.shown()[1].text, core::RefusalText("../x", core::NameProblem::BadName) + QLatin1Char('\n') +
                                         core::RefusalText("../../x", core::NameProblem::BadName));
    // Refused files do not stop the command: the data still counts as changed.
    EXPECT_TRUE(f.state.DataChanged);
}

TEST(AttachmentNames, TableDocumentRemovalRefusesHostileNames)
{
    CardFixture f;
    auto docs = f.element("1").firstChildElement("table").appendElement("docs", "../x");
    // The id must match the row passed to AttachTableDoc below, or the row would have no document
    // to remove.
    docs.setAttr("id", "5");
    auto table = f.openTable(QStringLiteral("1"));
    f.chosen.clear(); // the dialog cancelled: the question to delete follows
    f.msg.queue(ui::Answer::Yes);
    EXPECT_EQ(table->AttachTableDoc(5), QString());
    EXPECT_TRUE(QFile::exists(f.sentinel()));
    EXPECT_TRUE(f.msg.texts().contains(core::RefusalText("../x", core::NameProblem::BadName)));
}

TEST(AttachmentNames, OpenHandsOnlyPlainDocumentsToTheOpener)
{
    CardFixture f;
    QDir().mkpath(f.forexport());
    const auto write = [&](const QString& name) {
        QFile file(f.forexport(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    };
    write("sofia_12_101_ok.doc");
    write("sofia_12_101_run.sh");
    // The script gets the owner's executable bit. The .desktop file does not, so its refusal
    // cannot depend on that permission.
    QFile(f.forexport("sofia_12_101_run.sh")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write("sofia_12_101_start.desktop");
    // The link has a harmless .doc name and lies inside the folder, but it leads to the sentinel.
    // A check of the name alone would let it through.
    ASSERT_EQ(::symlink(QFile::encodeName(f.sentinel()).constData(),
                        QFile::encodeName(f.forexport("sofia_12_101_link.doc")).constData()),
              0);

    EXPECT_TRUE(OpenStoredFile(f.msg, f.forexport(), "sofia_12_101_ok.doc"));
    EXPECT_EQ(f.opened, QStringList{f.forexport("sofia_12_101_ok.doc")});

    struct Case {
        const char* name;
        QString message;
    };
    // The script, the .desktop file and the missing file give the general failure text. The link
    // gets a refusal that states its reason.
    const Case refused[] = {
        {"sofia_12_101_run.sh", OpenFailureText("sofia_12_101_run.sh")},
        {"sofia_12_101_start.desktop", OpenFailureText("sofia_12_101_start.desktop")},
        {"sofia_12_101_missing.doc", OpenFailureText("sofia_12_101_missing.doc")},
        {"sofia_12_101_link.doc", core::RefusalText("sofia_12_101_link.doc", core::NameProblem::Link)},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        f.msg.clear();
        EXPECT_FALSE(OpenStoredFile(f.msg, f.forexport(), QString::fromUtf8(c.name)));
        EXPECT_EQ(f.msg.texts(), QStringList{c.message});
    }
    // Still the one document from the successful call above, so none of the four refused names
    // reached the opener.
    EXPECT_EQ(f.opened.size(), 1);

    f.msg.clear();
    // Now the name and the file are good and the opener itself fails. The user sees the same text
    // as for a file that cannot be opened.
    f.openerSucceeds = false;
    EXPECT_FALSE(OpenStoredFile(f.msg, f.forexport(), "sofia_12_101_ok.doc"));
    EXPECT_EQ(f.msg.texts(), QStringList{OpenFailureText("sofia_12_101_ok.doc")});
}

TEST(AttachmentNames, CopyRefusesLinksAndNeverCarriesTheExecutableBit)
{
    CardFixture f;
    const QString source = f.pickedFile("tool.doc", "content");
    // The source is executable for owner and group, so a copy that took over the permissions would
    // fail the check below.
    QFile(source).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup);
    ASSERT_EQ(CopyIntoFolder(f.msg, f.forexport(), source, "sofia_1_1101_tool.doc", true), CopyResult::Copied);
    const QFile::Permissions p = QFile(f.forexport("sofia_1_1101_tool.doc")).permissions();
    EXPECT_FALSE(p & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther));

    // The link points to the very file that was just copied, so being a link is the one thing left
    // that can cause the refusal.
    const QString linkSource = QFileInfo(source).absolutePath() + "/link.doc";
    ASSERT_EQ(::symlink(QFile::encodeName(source).constData(), QFile::encodeName(linkSource).constData()), 0);
    f.msg.clear();
    EXPECT_EQ(CopyIntoFolder(f.msg, f.forexport(), linkSource, "sofia_1_1101_link.doc", true), CopyResult::Refused);
    EXPECT_FALSE(QFileInfo::exists(f.forexport("sofia_1_1101_link.doc")));
    // The message names the picked source path, not the name the copy would have had.
    EXPECT_EQ(f.msg.texts(), QStringList{core::RefusalText(linkSource, core::NameProblem::Link)});

    // This time the destination is the link. Writing through it would replace the sentinel outside
    // the folder, even though the source is an ordinary file.
    ASSERT_EQ(::symlink(QFile::encodeName(f.sentinel()).constData(),
                        QFile::encodeName(f.forexport("sofia_1_1101_over.doc")).constData()),
              0);
    f.msg.clear();
    EXPECT_EQ(CopyIntoFolder(f.msg, f.forexport(), source, "sofia_1_1101_over.doc", true), CopyResult::Refused);
    QFile s(f.sentinel());
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    // The content is compared, because a write through the link would leave the sentinel in place
    // and mere existence would prove nothing.
    EXPECT_EQ(s.readAll(), QByteArray("keep"));
}
