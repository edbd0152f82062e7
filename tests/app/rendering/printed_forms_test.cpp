// Every form as the user's spreadsheet program prints it: the program
// writes each form from a fresh copy of the demo data, and again from a copy
// whose names and card texts have the length a ministry really types;
// LibreOffice turns all the workbooks into PDF in one run, and the pages are
// checked for what makes a form unfit to hand in: a word of a cell missing
// from the pages (cut at its cell's edge), words printed over words, cell
// borders through letters, amounts in exponent form or "###", paper other
// than A4, headings that are not shown whole on the first page, and text
// printed too small to read.

#include "printed_pages.h"
#include "../wired_window.h"

#include "app_state.h"
#include "frm_card.h"
#include "frm_table.h"
#include "report_tree.h"
#include "xlsx_reader.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using app_test::WiredWindow;
using render_test::Page;

namespace {

// A form written by the program: its workbook and the rows of its
// sheets' headings.
struct WrittenForm {
    QString form;
    QString workbook;
    QList<int> headingRows;
    double smallestText = 6; // points: the least a page may print
};

// One tool run to its end; its complaint when it failed.
QString run(const QString& program, const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return program + QStringLiteral(" did not finish");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAll());
    return {};
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts a ministry's nine-digit estimate into the working data (object 10,
// its task from the republican budget), its cost-type split and estimate
// raised with it, so that the totals of every form reach nine digits.
void RaiseToNineDigits(const QString& dataFile)
{
    QByteArray bytes = readFile(dataFile);
    const QList<QPair<QByteArray, QByteArray>> edits = {
        {R"(<src id="1" type="1" a1="270000" a2="0" a3="0" a4="0">300000</src>)",
         R"(<src id="1" type="1" a1="270000" a2="0" a3="0" a4="0">300000000</src>)"},
        {R"(<src id="2" a1="257400" a2="0" a3="0" a4="0">286000</src>)",
         R"(<src id="2" a1="257400" a2="0" a3="0" a4="0">299986000</src>)"},
        {R"(<src id="2" assimilate="0">286000</src>)", R"(<src id="2" assimilate="0">299986000</src>)"},
    };
    for (const auto& [from, to] : edits) {
        ASSERT_EQ(bytes.count(from), 1) << from.toStdString();
        bytes.replace(from, to);
    }
    QFile f(dataFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A text of about `length` characters, of the words a ministry writes,
// starting at word `from`; `paragraph` characters a line when set.
QString RealText(int length, int from = 0, int paragraph = 0)
{
    static const QStringList words =
        QStringLiteral("Реконструкция модернизация и разширение на водоснабдителната и канализационната мрежа в "
                       "населените места на общината с подмяна на съоръженията, помпените станции и сградните "
                       "отклонения по улиците на централната градска част съгласно одобрения технически проект, "
                       "разрешението за строеж и договора за безвъзмездна финансова помощ по програмата")
            .split(QLatin1Char(' '));
    QString out;
    int line = 0;
    for (int i = from; out.size() < length; ++i) {
        const QString& w = words[i % words.size()];
        if (!out.isEmpty()) {
            const bool newLine = paragraph > 0 && line + w.size() > paragraph;
            out += newLine ? QStringLiteral("\\n") : QStringLiteral(" ");
            line = newLine ? 0 : line + 1;
        }
        out += w;
        line += int(w.size());
    }
    return out;
}

// An object whose name gets a real length.
struct LongName {
    const char* id;
    int length;
    bool frozen = false;
};

// Gives the copy's data texts of real length: object names of about 150,
// 240 and 320 characters (one of a frozen object), each with a supplier
// whose name is one word of 50; the investment project's name of 280 for
// its evaluation table, and its card items of 700 and 3,000 characters.
void LengthenTexts(const QString& dataFile, const QList<LongName>& names, const QString& project)
{
    xml::Document doc;
    ASSERT_TRUE(doc.loadFile(dataFile)) << dataFile.toStdString();
    for (int i = 0; i < names.size(); ++i) {
        xml::Node e = core::FindObject(doc, QLatin1String(names[i].id));
        ASSERT_FALSE(e.isNull()) << names[i].id;
        e.firstChildElement(QStringLiteral("name")).setText(RealText(names[i].length, 3 * i));
        e.firstChildElement(QStringLiteral("supplier"))
            .setText(QStringLiteral("„ИнженерингИнфраструктураСтроителствоПроектиранеООД“"));
        if (names[i].frozen)
            e.setAttr(QStringLiteral("stop"), QStringLiteral("1"));
    }
    xml::Node p = core::FindObject(doc, project);
    ASSERT_FALSE(p.isNull());
    p.firstChildElement(QStringLiteral("name")).setText(RealText(280, 5));
    const struct {
        const char* item;
        int length;
        int paragraph;
    } items[] = {{"2103", 700, 0}, {"2402", 3000, 400}};
    for (const auto& it : items) {
        xml::Node item = p.selectSingle(QStringLiteral("card/item[@id='%1']").arg(QLatin1String(it.item)));
        if (!item.isNull())
            item.setText(RealText(it.length, 7, it.paragraph));
    }
    QFile f(dataFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(doc.toBytes());
}

int columnNumber(const QString& letters)
{
    int n = 0;
    for (const QChar ch : letters)
        n = n * 26 + (ch.unicode() - 'A' + 1);
    return n;
}

QSet<int> HiddenColumns(const QJsonObject& sheet)
{
    QSet<int> hidden;
    const QJsonObject columns = sheet[QStringLiteral("columns")].toObject();
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (it.value()[QStringLiteral("hidden")].toBool())
            for (int c = it.value()[QStringLiteral("min")].toInt(); c <= it.value()[QStringLiteral("max")].toInt(); ++c)
                hidden.insert(c);
    return hidden;
}

// The cells of a sheet outside its hidden columns, with their rows.
QList<QPair<int, QJsonObject>> ShownCells(const QJsonObject& sheet)
{
    const QSet<int> hidden = HiddenColumns(sheet);
    static const QRegularExpression name(QStringLiteral("^([A-Z]+)(\\d+)$"));
    QList<QPair<int, QJsonObject>> shown;
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QRegularExpressionMatch m = name.match(it.key());
        if (m.hasMatch() && !hidden.contains(columnNumber(m.captured(1))))
            shown.append({m.captured(2).toInt(), it.value().toObject()});
    }
    return shown;
}

// The texts of a sheet's text cells.
QStringList CellTexts(const QJsonObject& sheet)
{
    QStringList texts;
    for (const auto& [row, cell] : ShownCells(sheet))
        if (cell[QStringLiteral("t")].toString() == QLatin1String("s"))
            texts << cell[QStringLiteral("v")].toString();
    return texts;
}

// The texts of a sheet's heading rows.
QStringList HeadingTexts(const QJsonObject& sheet, const QList<int>& rows)
{
    QStringList texts;
    for (const auto& [row, cell] : ShownCells(sheet)) {
        const QString text = cell[QStringLiteral("v")].toVariant().toString().trimmed();
        if (rows.contains(row) && !text.isEmpty())
            texts << text;
    }
    return texts;
}

// Runs a print command and gives the workbook it handed to the opener.
QString Printed(WiredWindow& f, const std::function<void()>& print)
{
    const int before = f.opened.size();
    print();
    EXPECT_EQ(f.opened.size(), before + 1) << f.messages().texts().join(" | ").toStdString();
    return f.opened.size() == before + 1 ? f.opened.last() : QString();
}

QString ToExcel(WiredWindow& f, ui::Answer fullSet)
{
    return Printed(f, [&] {
        f.messages().queue(fullSet);
        f.w().cmdPrint->click();
    });
}

// The forms of the demo data as the user prints them.
QList<WrittenForm> WriteEveryForm(WiredWindow& f)
{
    using mainwin::frmReports;
    const QList<int> formHeadings = {12, 13, 14};
    QList<WrittenForm> forms;

    f.chooseKind(frmReports::FinancingPlan);
    forms.append({QStringLiteral("ФР-1, план"), ToExcel(f, ui::Answer::No), formHeadings});
    f.w().cmbPart->setCurrentIndex(3);
    emit f.w().cmbPart->activated(3);
    forms.append({QStringLiteral("ФР-1, III тримесечие"), ToExcel(f, ui::Answer::No), formHeadings});
    f.w().cmbPart->setCurrentIndex(0);
    emit f.w().cmbPart->activated(0);
    f.chooseKind(frmReports::NamedDistribution);
    forms.append({QStringLiteral("ФР-2"), ToExcel(f, ui::Answer::No), formHeadings});
    f.chooseKind(frmReports::ExternalSources);
    forms.append({QStringLiteral("ФР-5"), ToExcel(f, ui::Answer::No), formHeadings});
    forms.append({QStringLiteral("пълен комплект"), ToExcel(f, ui::Answer::Yes), formHeadings});

    // The card of the demo's investment project, with its texts of several
    // lines, and its evaluation table, each printed from its window.
    // It stands in a specification directory: its row is listed with the
    // specifications' objects.
    f.chooseKind(frmReports::FinancingPlan);
    f.w().chkSpesifications->setChecked(true);
    EXPECT_TRUE(f.selectRow(0, QStringLiteral("1")));
    QString card, table;
    const bool opened = testing_support::WhenModalOpens<project_card::frmCard>(
        [&] { f.w().cmdCard->click(); },
        [&](project_card::frmCard* w) {
            w->workbookOutput().setFolder(f.outputDir.path());
            w->workbookOutput().setOpener([&](const QString& path) {
                f.opened << path;
                return true;
            });
            card = Printed(f, [&] { w->cmdPrint->click(); });
            testing_support::WhenModalOpens<project_card::frmTable>(
                [&] { w->cmdTable->click(); },
                [&](project_card::frmTable* t) {
                    table = Printed(f, [&] { t->cmdExcel->click(); });
                    t->cmdExit->click();
                });
            w->cmdEsc->click();
        });
    EXPECT_TRUE(opened);
    f.w().chkSpesifications->setChecked(false);
    forms.append({QStringLiteral("идентификационна карта"), card, {1, 2, 5}, 8});
    forms.append({QStringLiteral("таблица за оценка"), table, {1, 2}, 8});

    // A specification with long object names: the first of sub-investor
    // sofia.
    const int sofia = f.w().cmbRazp->findText(QStringLiteral("sofia"), Qt::MatchContains);
    f.w().cmbRazp->setCurrentIndex(sofia >= 0 ? sofia : 1);
    emit f.w().cmbRazp->activated(f.w().cmbRazp->currentIndex());
    EXPECT_EQ(f.state().WorkRazp, QStringLiteral("sofia"));
    f.chooseKind(frmReports::Specifications);
    f.w().selectTreeNode(f.w().tree().topNodes().front());
    f.w().TreeObjects_Click();
    forms.append({QStringLiteral("спецификация"), ToExcel(f, ui::Answer::No), formHeadings});
    return forms;
}

// What is wrong with the printed pages of one form, a line per fault.
QStringList Faults(const WrittenForm& form, const QString& pdf, const QString& work)
{
    QStringList faults;
    const QString base = QDir(work).filePath(QFileInfo(pdf).completeBaseName());
    QString error = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, base + ".html"});
    // 144 dpi: two pixels per point.
    const double pixelsPerPoint = 2;
    if (error.isEmpty())
        error = run(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                          QStringLiteral("-dSAFER"), QStringLiteral("-dFILTERTEXT"),
                                          QStringLiteral("-sDEVICE=pgmraw"), QStringLiteral("-r144"),
                                          QStringLiteral("-sOutputFile=") + base + QStringLiteral("-%d.pgm"), pdf});
    if (!error.isEmpty())
        return {error};
    const QList<Page> pages = render_test::ReadWordBoxes(readFile(base + ".html"), &error);
    if (!error.isEmpty())
        return {QStringLiteral("the words of the PDF: ") + error};

    QString readError;
    const QJsonObject book = testing_support::readXlsx(form.workbook, &readError);
    if (!readError.isEmpty())
        return {QStringLiteral("the workbook: ") + readError};
    const QJsonArray sheetNames = book[QStringLiteral("sheetnames")].toArray();
    const QJsonObject sheets = book[QStringLiteral("sheets")].toObject();
    QStringList texts;
    for (const QJsonValue& name : sheetNames)
        texts << CellTexts(sheets[name.toString()].toObject());
    for (const QString& s : render_test::MissingWords(pages, texts))
        faults << QStringLiteral("not printed: ") + s;
    // The first sheet's headings stand on the first page; those of the
    // sheets after it on some later page.
    QStringList laterHeadings;
    for (int i = 1; i < sheetNames.size(); ++i)
        laterHeadings << HeadingTexts(sheets[sheetNames[i].toString()].toObject(), form.headingRows);
    Page everyPage;
    for (int i = 0; i < pages.size(); ++i) {
        const Page& page = pages[i];
        everyPage.words << page.words;
        const QString where = QStringLiteral("page %1: ").arg(i + 1);
        if (!render_test::IsA4(page))
            faults << where + QStringLiteral("paper %1 × %2 pt, not A4").arg(page.width).arg(page.height);
        // A hundredth of a point for the rounding of the boxes.
        if (const double size = render_test::SmallestTextSize(page); size > 0 && size < form.smallestText - 0.05)
            faults << where + QStringLiteral("text printed at %1 pt, below %2 pt").arg(size, 0, 'f', 1).arg(form.smallestText);
        for (const QString& s : render_test::OverlappingWords(page))
            faults << where + QStringLiteral("overprinted ") + s;
        for (const QString& s : render_test::BrokenNumbers(page))
            faults << where + QStringLiteral("number printed as ") + s;
        render_test::Raster drawing;
        if (!render_test::ReadPgm(readFile(base + QStringLiteral("-%1.pgm").arg(i + 1)), pixelsPerPoint, &drawing,
                                  &error))
            faults << where + QStringLiteral("the drawing: ") + error;
        else
            for (const QString& s : render_test::WordsCrossedByLines(page, drawing))
                faults << where + QStringLiteral("a border through ") + s;
        if (i == 0 && !sheetNames.isEmpty())
            for (const QString& s : render_test::MissingHeadings(
                     page, HeadingTexts(sheets[sheetNames[0].toString()].toObject(), form.headingRows)))
                faults << where + QStringLiteral("heading not whole: \"") + s + QLatin1Char('"');
    }
    for (const QString& s : render_test::MissingHeadings(everyPage, laterHeadings))
        faults << QStringLiteral("a later sheet's heading not whole: \"") + s + QLatin1Char('"');
    return faults;
}

TEST(PrintedForms, LibreOfficePrintsEveryFormFitToSubmit)
{
    // The reader and the tools that look at its pages; the dependencies
    // script installs them.
    for (const QString& tool : {QStringLiteral("soffice"), QStringLiteral("pdftotext"), QStringLiteral("gs")})
        ASSERT_FALSE(QStandardPaths::findExecutable(tool).isEmpty())
            << tool.toStdString() << " is missing: run bash scripts/dependencies.sh";

    // The workbooks of both copies, kept apart by name.
    QTemporaryDir books;
    ASSERT_TRUE(books.isValid());
    QList<WrittenForm> forms;
    const auto writeForms = [&](const QString& copy, const std::function<void(WiredWindow&)>& adjust) {
        WiredWindow f;
        RaiseToNineDigits(f.folder.file(QStringLiteral("data_mrrb/Elm2026.xml")));
        adjust(f);
        ASSERT_TRUE(f.start());
        for (WrittenForm form : WriteEveryForm(f)) {
            ASSERT_FALSE(form.workbook.isEmpty()) << form.form.toStdString() << " was not written";
            const QString kept = QDir(books.path()).filePath(copy + QFileInfo(form.workbook).fileName());
            ASSERT_TRUE(QFile::copy(form.workbook, kept));
            form.form += QStringLiteral(" (") + copy + QLatin1Char(')');
            form.workbook = kept;
            forms << form;
        }
    };
    writeForms(QStringLiteral("демо"), [](WiredWindow&) {});
    writeForms(QStringLiteral("дълги текстове"), [](WiredWindow& f) {
        // Objects listed on their own in the plan forms, and in
        // specifications (8 is frozen).
        LengthenTexts(f.folder.file(QStringLiteral("data_mrrb/Elm2026.xml")),
                      {{"12", 150}, {"9", 240}, {"14", 320, true}, {"10", 150}, {"11", 240}, {"8", 320}},
                      QStringLiteral("1"));
        LengthenTexts(f.folder.file(QStringLiteral("data_sofia/Elm2026.xml")),
                      {{"13", 150}, {"14", 240}, {"3", 320, true}}, QStringLiteral("1"));
    });
    if (HasFatalFailure())
        return;
    QStringList workbooks;
    for (const WrittenForm& form : forms)
        workbooks << form.workbook;

    // One run of the reader for every workbook, with a profile of its own.
    QTemporaryDir profile, pdfs;
    ASSERT_TRUE(profile.isValid() && pdfs.isValid());
    const QString converted =
        run(QStringLiteral("soffice"),
            QStringList{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                        QStringLiteral("--outdir"), pdfs.path()} +
                workbooks,
            180000);
    ASSERT_TRUE(converted.isEmpty()) << converted.toStdString();

    // Kept for a look when asked: KALVIR_KEEP_PRINTED=<folder>.
    const QString keep = qEnvironmentVariable("KALVIR_KEEP_PRINTED");
    for (const WrittenForm& form : forms) {
        const QString pdf = QDir(pdfs.path()).filePath(QFileInfo(form.workbook).completeBaseName() + ".pdf");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            QFile::copy(pdf, QDir(keep).filePath(QFileInfo(pdf).fileName()));
            QFile::copy(form.workbook, QDir(keep).filePath(QFileInfo(form.workbook).fileName()));
        }
        ASSERT_TRUE(QFileInfo::exists(pdf)) << form.form.toStdString() << ": no PDF";
        const QStringList faults = Faults(form, pdf, pdfs.path());
        EXPECT_TRUE(faults.isEmpty()) << form.form.toStdString() << " (" << QFileInfo(form.workbook).fileName().toStdString()
                                      << "):\n  " << faults.join("\n  ").toStdString();
    }
}

} // namespace
