/*
 * Runs a Python script on a workbook file and parses the JSON it prints; a failed run or parse
 * gives an empty object and a message in error, which success clears.
 */
#include "xlsx_reader.h"

#include <QJsonDocument>
#include <QProcess>

namespace testing_support {

QJsonObject readXlsx(const QString& path, QString* error)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KALVIR_READ_XLSX_SCRIPT), path});
    // Also false when the interpreter could not be started.
    if (!p.waitForFinished(60000)) {
        *error = QStringLiteral("/usr/bin/python3 did not finish: ") + p.errorString();
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(p.readAllStandardOutput(), &pe);
    if (pe.error != QJsonParseError::NoError) {
        *error = pe.errorString();
        return {};
    }
    error->clear();
    return doc.object();
}

} // namespace testing_support
