#pragma once

// Reads a written .xlsx back with a real reader (openpyxl, run by Debian's
// /usr/bin/python3: another python3 may come first on PATH) and gives what
// read_xlsx.py prints.

#include <QJsonObject>
#include <QString>

namespace testing_support {

// `error` gets the reader's complaint when it could not read the file.
QJsonObject readXlsx(const QString& path, QString* error);

} // namespace testing_support
