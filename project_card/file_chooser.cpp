#include "file_chooser.h"

#include <QFileDialog>
#include <QStringList>

namespace project_card {

namespace {

QString entry(const char* title, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& e : extensions)
        patterns << QStringLiteral("*.") + e;
    for (const QString& e : extensions)
        patterns << QStringLiteral("*.") + e.toUpper();
    return QString::fromUtf8(title) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString anyFile() { return QStringLiteral("All files (*)"); }

} // namespace

QString ChooseExistingFile(QWidget* parent, const QString& title, const QString& filter, const QString& lastPath)
{
    return QFileDialog::getOpenFileName(parent, title, lastPath, filter);
}

QString CardFileFilter()
{
    return QStringList{entry("Excell files", {QStringLiteral("xls")}), entry("Word files", {QStringLiteral("doc")}),
                       entry("Picture Files", {QStringLiteral("jpg")}), entry("Meta files", {QStringLiteral("wmf")}),
                       entry("HTML files", {QStringLiteral("html"), QStringLiteral("htm")}), anyFile()}
        .join(QStringLiteral(";;"));
}

QString TableFileFilter()
{
    return QStringList{entry("Excell files", {QStringLiteral("xls")}), entry("Word files", {QStringLiteral("doc")}),
                       entry("Picture Files", {QStringLiteral("jpg")}),
                       entry("HTML files", {QStringLiteral("html"), QStringLiteral("htm")}), anyFile()}
        .join(QStringLiteral(";;"));
}

} // namespace project_card
