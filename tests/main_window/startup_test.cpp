// The start-up on copies of the demo folder: its messages and endings, and
// the configuration values it writes back.

#include "window_fixture.h"

#include "app_state.h"
#include "configuration.h"
#include "modal_window.h"
#include "program_folder.h"
#include "qt_messages.h"
#include "splash_window.h"
#include "structure.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using mainwin_test::WindowFixture;

namespace {

// Replaces every occurrence of `from` in a file of the program folder.
void patch(WindowFixture& f, const QString& file, const QByteArray& from, const QByteArray& to)
{
    // A text that is not found fails at once and the file is left unwritten. Without this check a
    // changed demo file would make the case run on unaltered data. The assertion leaves only this
    // function, so the calling test still goes on.
    QByteArray bytes = f.folder.read(file);
    ASSERT_TRUE(bytes.contains(from)) << file.toStdString();
    bytes.replace(from, to);
    f.folder.write(file, bytes);
}

// One row of the table run by StartUp.MessagesAndEndings. The rows are filled by position, and the
// two neighbouring bools are ends and then writesNothing, so swapping them still compiles but
// changes what is checked.
struct EndingCase {
    const char* name;
    std::function<void(WindowFixture&)> prepare;
    // Queued in this order before the start. A row that lists none, such as the missing
    // configuration, still expects its message in prefixes.
    std::vector<ui::Answer> answers;
    // True when Form_Load leaves by throwing ui::ProgramEnd, which WindowFixture::start() turns
    // into false.
    bool ends;
    // The configuration could not be read: nothing at all is written.
    bool writesNothing;
    // What the boxes said, in order: each text begins with its prefix.
    std::vector<QString> prefixes;
    // Runs last, after the common checks, and looks at the folder, the state and the boxes. It may
    // be left empty, since the test looks before calling it.
    std::function<void(WindowFixture&)> check;
};

// The messages show the path with the platform's separators, so the expected text has to be
// converted in the same way.
QString configPath(WindowFixture& f) { return QDir::toNativeSeparators(f.folder.file(QStringLiteral("kalvir.ini"))); }

std::vector<EndingCase> endingCases()
{
    const QString configTail = QStringLiteral(" за системна конфигурация на програмата!\n"
                                              "Обърнете се към дистибутора на програмата");
    // Shared by the rows whose configuration cannot be used. The tail is captured by value because
    // the lambda is stored in the returned vector and runs after this function has gone. value(0)
    // yields an empty default when no box was shown, so such a run fails its expectations instead
    // of reading past the end of the list.
    const auto configEnds = [configTail](WindowFixture& f) {
        const QString text = f.texts().value(0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Грешка "))) << text.toStdString();
        // The number after the first word differs between the rows, so the text is checked from
        // both ends: the opening word here above, and the file path with the fixed tail on this
        // line. Rows that know their number, such as 1549, put it in their prefix.
        EXPECT_TRUE(text.endsWith(QStringLiteral(" във файл ") + configPath(f) + configTail)) << text.toStdString();
        EXPECT_EQ(f.messages().shown().value(0).icon, ui::Icon::Critical);
        EXPECT_EQ(f.messages().shown().value(0).title, QStringLiteral("Грешка"));
    };
    return {
        {"missing configuration",
         [](WindowFixture& f) { QFile::remove(f.folder.file(QStringLiteral("kalvir.ini"))); },
         {},
         true,
         true,
         {QStringLiteral("Грешка 1549 във файл ")},
         configEnds},
        {"damaged configuration",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("kalvir.ini"), "<configuration><workyear>20"); },
         {},
         true,
         true,
         {QStringLiteral("Грешка ")},
         configEnds},
        {"empty configuration",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("kalvir.ini"), QByteArray()); },
         {},
         true,
         true,
         {QStringLiteral("Грешка ")},
         configEnds},
        // Neither blocks nor floods the start (neither can be read back
        // to compare, so each is looked at as it stands).
        {"configuration that is a FIFO",
         [](WindowFixture& f) {
             // The regular file has to go first, because mkfifo fails on a name that already
             // exists. The symlink row below removes it for the same reason.
             QFile::remove(f.folder.file(QStringLiteral("kalvir.ini")));
             ASSERT_EQ(::mkfifo(QFile::encodeName(f.folder.file(QStringLiteral("kalvir.ini"))).constData(), 0600), 0);
         },
         {},
         true,
         false,
         {QStringLiteral("Грешка 1549 във файл ")},
         [configEnds](WindowFixture& f) {
             configEnds(f);
             struct stat st {};
             // lstat examines the name itself and opens nothing, so it cannot block on the pipe.
             // The type check then shows that the start did not put a regular file in its place.
             EXPECT_EQ(::lstat(QFile::encodeName(f.folder.file(QStringLiteral("kalvir.ini"))).constData(), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         }},
        {"configuration that is a link to a device",
         [](WindowFixture& f) {
             QFile::remove(f.folder.file(QStringLiteral("kalvir.ini")));
             // Reading /dev/zero never reaches an end, so a start that simply read to the end of
             // this configuration would not return.
             ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(f.folder.file(QStringLiteral("kalvir.ini"))).constData()), 0);
         },
         {},
         true,
         false,
         {QStringLiteral("Грешка 1549 във файл ")},
         [configEnds](WindowFixture& f) {
             configEnds(f);
             // Reads where the link points without opening the device, which proves that the link
             // was neither replaced nor removed.
             EXPECT_EQ(QFileInfo(f.folder.file(QStringLiteral("kalvir.ini"))).symLinkTarget(), QStringLiteral("/dev/zero"));
         }},
        {"configuration of another root",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("kalvir.ini"), "<settings/>"); },
         {},
         true,
         true,
         {QStringLiteral("Грешка 1 във файл ")},
         configEnds},
        {"missing year structure falls back to Str.xml",
         [](WindowFixture& f) {
             // Only the year changes. The general structure file then stands in for the one of
             // 2025, while the working year stays 2025 and the data file is created under that
             // year, as Elm2025.xml.
             f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workyear"), QStringLiteral("2025")); });
         },
         {},
         false,
         false,
         {QStringLiteral("Не е намерен файл за структура на ЕБК за 2025г.\n")},
         [](WindowFixture& f) {
             EXPECT_EQ(QFileInfo(f.state().StrFile).fileName(), QStringLiteral("Str.xml"));
             EXPECT_EQ(f.state().WorkYear, 2025);
             EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("data_mrrb/Elm2025.xml"))).isFile());
         }},
        {"tampered structure file",
         [](WindowFixture& f) { patch(f, QStringLiteral("Str2026.xml"), "code=\"01-100\"", "code=\"01-101\""); },
         {},
         true,
         false,
         {QStringLiteral("Структурният файл ")},
         [](WindowFixture& f) {
             // The patched file is still well-formed XML, with one digit of a code changed, so the
             // refusal comes from a check of the content and not from the parser.
             EXPECT_TRUE(f.texts().value(0).contains(QStringLiteral("е бил променен неоторизирано")));
         }},
        {"damaged data file archived on Yes",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("data_mrrb/Elm2026.xml"), "<positions><dir"); },
         {ui::Answer::Yes},
         false,
         false,
         {QStringLiteral("Грешка "), QStringLiteral("Архивния файл е записан под име ")},
         [](WindowFixture& f) {
             // The archive must hold the damaged bytes exactly as they were, while the document in
             // memory has a usable positions root again. The first box has to be a Yes/No
             // question, since the answer decides between this row and the next.
             EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Err(0)Elm2026.xml")), QByteArray("<positions><dir"));
             EXPECT_EQ(f.state().ElmDoc.root().name(), QStringLiteral("positions"));
             EXPECT_EQ(f.messages().shown().value(0).buttons, ui::Buttons::YesNo);
         }},
        {"damaged data file ends on No",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("data_mrrb/Elm2026.xml"), "<positions><dir"); },
         {ui::Answer::No},
         true,
         false,
         {QStringLiteral("Грешка ")},
         [](WindowFixture& f) {
             // Refusing the archive ends the program with the damaged file still in its place,
             // byte for byte, and no archive beside it.
             EXPECT_EQ(f.folder.read(QStringLiteral("data_mrrb/Elm2026.xml")), QByteArray("<positions><dir"));
             EXPECT_FALSE(QFileInfo::exists(f.folder.file(QStringLiteral("data_mrrb/Err(0)Elm2026.xml"))));
         }},
    };
}

// Each row gets its own fixture, so files written or spoiled by one row cannot affect the next.
TEST(StartUp, MessagesAndEndings)
{
    for (const EndingCase& c : endingCases()) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        // The preparation comes before the listing is taken. Otherwise the files it removes or
        // replaces would be counted as changes made by the start.
        c.prepare(f);
        for (ui::Answer a : c.answers)
            f.messages().queue(a);
        const QStringList before = f.listing();
        // Read only where it will be compared. For the FIFO and the device link writesNothing is
        // false, which keeps the test itself from opening them.
        const QByteArray configBefore = c.writesNothing ? f.folder.read(QStringLiteral("kalvir.ini")) : QByteArray();

        EXPECT_EQ(!f.start(), c.ends);
        const QStringList texts = f.texts();
        // An assertion, not an expectation, because the loop below indexes texts by the number of
        // prefixes. A wrong count ends the whole test here, with the joined texts in the output.
        ASSERT_EQ(texts.size(), static_cast<int>(c.prefixes.size())) << texts.join(QStringLiteral(" | ")).toStdString();
        for (std::size_t i = 0; i < c.prefixes.size(); ++i)
            EXPECT_TRUE(texts[static_cast<int>(i)].startsWith(c.prefixes[i])) << texts[static_cast<int>(i)].toStdString();
        if (c.writesNothing) {
            EXPECT_EQ(f.listing(), before);
            EXPECT_EQ(f.folder.read(QStringLiteral("kalvir.ini")), configBefore);
        }
        if (c.check)
            c.check(f);
    }
}

TEST(StartUp, DemoOpensWithTheStoredReportAndItsTree)
{
    WindowFixture f;
    ASSERT_TRUE(f.start());
    EXPECT_TRUE(f.texts().isEmpty()) << f.texts().join(QStringLiteral(" | ")).toStdString();
    const core::AppState& s = f.state();
    EXPECT_EQ(s.WorkRazp, QStringLiteral("mrrb"));
    EXPECT_EQ(s.DataPath, f.folder.file(QStringLiteral("data_mrrb")));
    EXPECT_EQ(s.ExternalSrcID, QStringLiteral("4"));
    EXPECT_EQ(s.PercentMin, 10);
    EXPECT_FALSE(s.sSort);
    EXPECT_EQ(s.CurPath, QStringLiteral("/positions"));
    EXPECT_EQ(f.window->cboReports->count(), 4);
    EXPECT_EQ(f.window->cboReports->itemText(0), QStringLiteral("Разчет за финансиране"));
    EXPECT_EQ(f.window->cboReports->itemText(1), QStringLiteral("Поименно разпределение"));
    EXPECT_EQ(f.window->cboReports->itemText(2), QStringLiteral("Спесификации"));
    EXPECT_EQ(f.window->cboReports->itemText(3), QStringLiteral("Външни източници"));
    EXPECT_EQ(f.window->TreeObjects->topLevelItem(0)->text(0), QStringLiteral("Единна бюджетна класификация 2026г."));
    // A node's key is a path into the positions document, and the key of a child extends that of
    // its parent: directory 11 lies under directory 1.
    EXPECT_EQ(f.window->tree().node(1).key, QStringLiteral("/positions/dir[@id='1']"));
    EXPECT_EQ(f.window->tree().node(2).key, QStringLiteral("/positions/dir[@id='1']/dir[@id='11']"));
    // The splash object outlives the start and is merely hidden, which is why its version text can
    // still be read on the next line.
    EXPECT_FALSE(f.window->splash()->isVisible());
    EXPECT_EQ(s.VersionText, f.window->splash()->VersionText());

    // The order of the start-up as the fills saw it: layouts, the refresh
    // that only clears, then the first report.
    const QStringList routines = [&] {
        QStringList r;
        // Column fitting is left out, so the expected list below holds just the layout, clear and
        // fill calls.
        for (const auto& c : f.fills->calls)
            if (!c.routine.startsWith(QLatin1String("Fit")))
                r << c.routine;
        return r;
    }();
    // Fourteen calls: three layouts and three clears, the same six again, then two fills. The
    // stored report fills Raz and Pos, so FillGrdApendix must not appear.
    const QStringList expected{"InitGrdRaz",  "InitGrdPos",  "InitGrdApendix", "ClearGrdRaz", "ClearGrdPos",
                               "ClearGrdApendix", "InitGrdRaz", "InitGrdPos", "InitGrdApendix", "ClearGrdRaz",
                               "ClearGrdPos", "ClearGrdApendix", "FillGrdRaz", "FillGrdPos"};
    EXPECT_EQ(routines, expected);
    // This looks at the unfiltered list. The recorder's layout, clear and fit helpers note false
    // here, so a true value also shows that the very last call was a fill.
    EXPECT_TRUE(f.fills->calls.back().hasNode);
}

// One element of the configuration: the text put there before the start and the text expected in
// the file afterwards.
struct WriteBack {
    const char* key;
    const char* stored;
    const char* onDisk;
};

TEST(StartUp, CorrectedValuesAreWrittenBack)
{
    // Values that cannot be used are replaced: the years 1899, 2100, 14 and abcd become 2026, and
    // the parts 5, 12, -1 and x become 0. Good ones are kept, such as year 2027 and part 3. Report
    // kinds are positions in a list of four, so 4 is already out of range, while " 2 " is accepted
    // and stored without its blanks.
    const WriteBack cases[] = {
        {"workyear", "1899", "2026"}, {"workyear", "2100", "2026"}, {"workyear", "14", "2026"},
        {"workyear", "abcd", "2026"}, {"workyear", "2027", "2027"}, {"workpart", "5", "0"},
        {"workpart", "12", "0"},      {"workpart", "-1", "0"},      {"workpart", "x", "0"},
        {"workpart", "3", "3"},       {"workreport", "4", "0"},     {"workreport", "-1", "0"},
        {"workreport", "100", "0"},   {"workreport", "  ", "0"},    {"workreport", " 2 ", "2"},
    };
    for (const WriteBack& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        SCOPED_TRACE(key.toStdString() + "=" + c.stored);
        WindowFixture f;
        f.editConfig([&](xml::Node root) { core::SetChildText(root, key, QString::fromUtf8(c.stored)); });
        // Even when a later step ends the program the corrected values are
        // on disk: the structure is made to fail here.
        QFile::remove(f.folder.file(QStringLiteral("Str.xml")));
        // Both years have to go, because the corrected year is 2026 in most rows and 2027 in one.
        // Together with the missing Str.xml this leaves no structure to fall back on.
        QFile::remove(f.folder.file(QStringLiteral("Str2026.xml")));
        QFile::remove(f.folder.file(QStringLiteral("Str2027.xml")));
        EXPECT_FALSE(f.start());
        // Read from the file and not from the state, since a value corrected only in memory would
        // be lost when the start ends.
        EXPECT_EQ(f.configOnDisk(key), QString::fromUtf8(c.onDisk));
    }
}

// Kind 2 is the third entry of the report list. Its tree starts from a key of another form, "/1#",
// and its last fill goes to the Apendix grid. The blanks around the stored number are gone from
// the file afterwards.
TEST(StartUp, StoredSpecificationsKindShowsItsTree)
{
    WindowFixture f;
    f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workreport"), QStringLiteral(" 2 ")); });
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.window->cboReports->currentText(), QStringLiteral("Спесификации"));
    EXPECT_EQ(f.window->tree().node(0).key, QStringLiteral("/1#"));
    EXPECT_EQ(f.fills->fills().last(), QStringLiteral("FillGrdApendix /positions"));
    EXPECT_EQ(f.configOnDisk(QStringLiteral("workreport")), QStringLiteral("2"));
}

TEST(StartUp, BareConfigurationIsCompletedAndSaved)
{
    WindowFixture f;
    // The root alone parses, so this start is not an ending. Each missing element is filled with
    // its default and the result is saved.
    f.writeConfigText(QStringLiteral("<configuration/>"));
    ASSERT_TRUE(f.start());
    xml::Document doc;
    ASSERT_TRUE(doc.loadFile(f.folder.file(QStringLiteral("kalvir.ini"))));
    const xml::Node root = doc.root();
    EXPECT_EQ(core::GetChildText(root, QStringLiteral("workyear")), QStringLiteral("2026"));
    EXPECT_EQ(core::GetChildText(root, QStringLiteral("workpart")), QStringLiteral("0"));
    EXPECT_EQ(core::GetChildText(root, QStringLiteral("workrazp")), QStringLiteral("system"));
    EXPECT_EQ(core::GetChildText(root, QStringLiteral("workreport")), QStringLiteral("0"));
    // With no entry in the file a default one is added. Its id matches workrazp, and the same id
    // gives the data folder its name, data_system.
    const xml::Node e = root.firstChildElement(QStringLiteral("razpname"));
    EXPECT_EQ(e.text(), QStringLiteral("Неустановен"));
    EXPECT_EQ(e.attr(QStringLiteral("id")), QStringLiteral("system"));
    EXPECT_EQ(e.attr(QStringLiteral("workid")), QStringLiteral("0"));
    EXPECT_EQ(e.attr(QStringLiteral("temp")), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("data_system/Elm2026.xml"))).isFile());
    // The default entry stands alone: the consolidated entry, which the next test finds at index
    // 2, is not offered here.
    EXPECT_EQ(f.window->cmbRazp->count(), 1);
    EXPECT_EQ(f.window->cmbRazp->currentText(), QStringLiteral("Неустановен"));
}

TEST(StartUp, WithoutWorkrazpTheConsolidatedViewOpens)
{
    WindowFixture f;
    // The element is removed, not emptied. Unlike the bare configuration, this one still has its
    // razpname entries, and the choice then falls on total instead of system.
    f.editConfig([](xml::Node root) { root.firstChildElement(QStringLiteral("workrazp")).remove(); });
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.state().WorkRazp, QStringLiteral("total"));
    EXPECT_EQ(f.window->cmbRazp->currentIndex(), 2);
    EXPECT_EQ(f.window->cmbRazp->currentText(), QStringLiteral("*** ОБОБЩЕНИ ДАННИ 2026г. ***"));
    EXPECT_TRUE(QFileInfo(f.folder.file(QStringLiteral("data_total/Elm2026.xml"))).isFile());
    EXPECT_EQ(f.configOnDisk(QStringLiteral("workrazp")), QStringLiteral("total"));
}

TEST(StartUp, HostileIdInTheConfigurationNeverBecomesAPath)
{
    WindowFixture f;
    f.editConfig([](xml::Node root) {
        // Both places get the same id, so the stored choice does match an entry and it is the id
        // itself that has to be refused.
        root.firstChildElement(QStringLiteral("razpname")).setAttr(QStringLiteral("id"), QStringLiteral("../../x"));
        core::SetChildText(root, QStringLiteral("workrazp"), QStringLiteral("../../x"));
    });
    ASSERT_TRUE(f.start());
    EXPECT_EQ(f.texts().value(0), core::RefusedRazpIdText(QStringLiteral("../../x")));
    EXPECT_EQ(f.state().WorkRazp, QStringLiteral("total"));
    // Ids take part in folder names as data_ plus the id, so the path is tried both with and
    // without that prefix. Either would lead out of the program folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(f.folder.path()).filePath(QStringLiteral("../../x"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(f.folder.path()).filePath(QStringLiteral("data_../../x"))));
    // The entry stays as it was; the next start refuses it again.
    xml::Document doc;
    ASSERT_TRUE(doc.loadFile(f.folder.file(QStringLiteral("kalvir.ini"))));
    EXPECT_EQ(doc.root().firstChildElement(QStringLiteral("razpname")).attr(QStringLiteral("id")),
              QStringLiteral("../../x"));
}

// Counts the times the splash window is shown.
class SplashShows : public QObject {
public:
    // A filter on the application object sees the events of the widgets in this thread, so the
    // counter can be in place before the splash exists. The destructor takes it off again, which
    // ends the count with the object.
    SplashShows() { qApp->installEventFilter(this); }
    ~SplashShows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The splash is known by its object name because Form_Load creates it, and there is no
        // pointer to compare with beforehand.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("frmSplash"))
            ++count;
        // False lets the event travel on, so counting does not change how the window behaves.
        return false;
    }
};

TEST(StartUp, EveryBoxOfTheStartUpIsInFrontOfTheSplash)
{
    // The real boxes: each is answered as a user would, after checking that
    // all of it can be seen and that the splash does not cover it.
    const struct {
        const char* name;
        std::function<void(WindowFixture&)> prepare;
        // The buttons to press, one for each box in the order they open. The length is also the
        // number of boxes expected.
        std::vector<QMessageBox::StandardButton> clicks;
        bool ends;
    } cases[] = {
        {"damaged data file archived on Yes",
         [](WindowFixture& f) { f.folder.write(QStringLiteral("data_mrrb/Elm2026.xml"), "<positions><dir"); },
         {QMessageBox::Yes, QMessageBox::Ok},
         false},
        {"missing configuration",
         [](WindowFixture& f) { QFile::remove(f.folder.file(QStringLiteral("kalvir.ini"))); },
         {QMessageBox::Ok},
         true},
        {"missing year structure falls back to Str.xml",
         [](WindowFixture& f) {
             f.editConfig([](xml::Node root) { core::SetChildText(root, QStringLiteral("workyear"), QStringLiteral("2025")); });
         },
         {QMessageBox::Ok},
         false},
        {"tampered structure file",
         [](WindowFixture& f) { patch(f, QStringLiteral("Str2026.xml"), "code=\"01-100\"", "code=\"01-101\""); },
         {QMessageBox::Ok},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f;
        c.prepare(f);
        ui::QtMessages boxes;
        // Takes the place of the fixture's recorded messages, so real message boxes open. The
        // state keeps just the address, so the object has to live until the start has returned.
        f.state().messages = &boxes;
        const SplashShows shows;
        std::size_t answered = 0;
        bool started = false;
        // The start blocks inside each modal box, so the second function has to answer from within
        // it. Assertions in there leave only that function, which is why the counts are compared
        // again after the start.
        const int opened = testing_support::WhenBoxesOpen([&] { started = f.start(); }, [&](QMessageBox* box) {
            SCOPED_TRACE(box->text().toStdString());
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(QApplication::activeModalWidget(), box);
            const QList<QAbstractButton*> buttons = box->buttons();
            EXPECT_FALSE(buttons.isEmpty());
            for (QAbstractButton* b : buttons)
                EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            const mainwin::frmSplash* splash = f.window->splash();
            ASSERT_NE(splash, nullptr);
            // A hidden splash passes, and so does a visible one that lies beside the box. Only the
            // two together, visible and overlapping, fail.
            EXPECT_FALSE(splash->isVisible() && splash->frameGeometry().intersects(box->frameGeometry()))
                << "the splash covers the box";
            // Stops an unexpected extra box from reading past the end of the list of clicks. The
            // index moves on with each lookup, so Yes answers the first box and Ok the second.
            ASSERT_LT(answered, c.clicks.size());
            QAbstractButton* answer = box->button(c.clicks[answered++]);
            ASSERT_NE(answer, nullptr);
            answer->click();
        });
        // The number of boxes also fixes how often the splash is shown: once at the beginning and
        // once after each box, which makes three times for the two boxes of the damaged file.
        EXPECT_EQ(opened, static_cast<int>(c.clicks.size()));
        EXPECT_EQ(answered, c.clicks.size());
        EXPECT_EQ(started, !c.ends);
        // The splash came back after every box, and went with the start-up.
        EXPECT_EQ(shows.count, 1 + opened);
        ASSERT_NE(f.window->splash(), nullptr);
        EXPECT_FALSE(f.window->splash()->isVisible());
    }
}

// Every file of a program folder with its bytes.
QMap<QString, QByteArray> contents(const QString& folder)
{
    QMap<QString, QByteArray> out;
    // Hidden files are included, so a dot file left behind is noticed too.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Names relative to the folder are the keys. A file that cannot be opened keeps its entry
        // with a marker as its content, so it does not drop out of the comparison.
        out.insert(QDir(folder).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>");
    }
    return out;
}

TEST(StartUp, ASecondCopyOnTheSameFolderEndsWithoutTouchingAFile)
{
    WindowFixture first;
    ASSERT_TRUE(first.start());
    // Taken after the first start, which writes files of its own, so any later difference comes
    // from the second copy.
    const QStringList listing = first.listing();
    const QMap<QString, QByteArray> files = contents(first.folder.path());
    EXPECT_TRUE(QFileInfo(core::ProgramLockPath(first.folder.path())).isFile());

    // The second copy: its own state and window on the same folder.
    testing_support::TestState second(first.folder.path());
    mainwin::frmReports again(second.state);
    again.setFills(std::make_unique<mainwin_test::RecordingFills>());
    // Form_Load is called directly because WindowFixture::start() would catch the exception that
    // is expected here.
    EXPECT_THROW(again.Form_Load(), ui::ProgramEnd);
    ASSERT_EQ(second.messages.shown().size(), 1);
    const ui::MessageBox& box = second.messages.shown().first();
    // Both copies run inside this test, so the process named as the holder of the folder is this
    // one.
    EXPECT_EQ(box.text, core::FolderInUseText(first.folder.path(), core::ThisProcess()));
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Програмата вече работи с тази папка.\n") +
                                    QDir::toNativeSeparators(first.folder.path()) + QStringLiteral("\n")));
    EXPECT_EQ(box.title, QStringLiteral("Калвир"));
    EXPECT_EQ(box.buttons, ui::Buttons::Ok);
    EXPECT_EQ(again.splash(), nullptr) << "it ended before its splash";
    EXPECT_TRUE(second.state.ConfigDoc.root().isNull()) << "nothing was read";
    EXPECT_EQ(first.listing(), listing);
    EXPECT_EQ(contents(first.folder.path()), files);

    // Once the first copy has ended, the folder is free again.
    first.window.reset();
    // Destroying the window gives up the lock, even though the fixture, its state and its folder
    // are still there.
    EXPECT_FALSE(QFileInfo::exists(core::ProgramLockPath(first.folder.path())));
    testing_support::TestState third(first.folder.path());
    mainwin::frmReports later(third.state);
    later.setFills(std::make_unique<mainwin_test::RecordingFills>());
    EXPECT_NO_THROW(later.Form_Load());
    EXPECT_TRUE(third.messages.shown().isEmpty()) << third.messages.texts().join(QStringLiteral(" | ")).toStdString();
}

TEST(StartUp, AStartThatEndsGivesTheFolderBack)
{
    WindowFixture f;
    QFile::remove(f.folder.file(QStringLiteral("Str.xml")));
    QFile::remove(f.folder.file(QStringLiteral("Str2026.xml")));
    ASSERT_FALSE(f.start());
    // The window still exists at this point, so the lock was given back by the failed start itself
    // and not by the window's destructor.
    EXPECT_FALSE(QFileInfo::exists(core::ProgramLockPath(f.folder.path())));
}

} // namespace
