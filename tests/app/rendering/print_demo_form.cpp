// Writes the financing plan ФР-1 of a fresh copy of the demo data, as
// "Към Excel" writes it for the report on the screen, and copies the
// workbook to the path given: the README's picture of a printed form
// (scripts/form-screenshot.sh) is made from it.

#include "../wired_window.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <workbook.xlsx>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app_test::WiredWindow f;
    if (!f.start()) {
        std::fprintf(stderr, "the program did not start on the demo data\n");
        return 1;
    }
    f.chooseKind(mainwin::frmReports::FinancingPlan);
    f.messages().queue(ui::Answer::No);
    f.w().cmdPrint->click();
    const QString target = QString::fromLocal8Bit(argv[1]);
    QFile::remove(target);
    if (f.opened.size() != 1 || !QFile::copy(f.opened.first(), target)) {
        std::fprintf(stderr, "no workbook: %s\n", qPrintable(f.messages().texts().join(QStringLiteral(" | "))));
        return 1;
    }
    return 0;
}
