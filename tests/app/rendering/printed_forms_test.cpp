// Every form as the user's spreadsheet program prints it: the program
// writes each form from a fresh copy of the demo data, LibreOffice turns the
// workbooks into PDF, and the pages are checked for what makes a form unfit
// to hand in: words printed over words, cell borders through letters,
// amounts in exponent form or "###", paper other than A4, and headings that
// are not shown whole on the first page.

#include "printed_pages.h"
#include "../wired_window.h"

#include "app_state.h"
#include "frm_card.h"
#include "frm_table.h"
#include "report_tree.h"
#include "xlsx_reader.h"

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

int columnNumber(const QString& letters)
{
    int n = 0;
    for (const QChar ch : letters)
        n = n * 26 + (ch.unicode() - 'A' + 1);
    return n;
}

// The texts of a sheet's heading rows, less those of hidden columns.
QStringList HeadingTexts(const QJsonObject& sheet, const QList<int>& rows)
{
    QSet<int> hidden;
    const QJsonObject columns = sheet[QStringLiteral("columns")].toObject();
    for (auto it = columns.begin(); it != columns.end(); ++it)
        if (it.value()[QStringLiteral("hidden")].toBool())
            for (int c = it.value()[QStringLiteral("min")].toInt(); c <= it.value()[QStringLiteral("max")].toInt(); ++c)
                hidden.insert(c);
    static const QRegularExpression name(QStringLiteral("^([A-Z]+)(\\d+)$"));
    QStringList texts;
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const QRegularExpressionMatch m = name.match(it.key());
        const QString text = it.value()[QStringLiteral("v")].toVariant().toString().trimmed();
        if (m.hasMatch() && rows.contains(m.captured(2).toInt()) && !hidden.contains(columnNumber(m.captured(1))) &&
            !text.isEmpty())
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
    forms.append({QStringLiteral("идентификационна карта"), card, {1, 2, 5}});
    forms.append({QStringLiteral("таблица за оценка"), table, {1, 2}});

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

    WiredWindow f;
    RaiseToNineDigits(f.folder.file(QStringLiteral("data_mrrb/Elm2026.xml")));
    ASSERT_TRUE(f.start());
    const QList<WrittenForm> forms = WriteEveryForm(f);
    QStringList workbooks;
    for (const WrittenForm& form : forms) {
        ASSERT_FALSE(form.workbook.isEmpty()) << form.form.toStdString() << " was not written";
        workbooks << form.workbook;
    }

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
