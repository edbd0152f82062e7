#pragma once

// What the workbook layer throws when it is asked for something that would
// make a damaged file or that no spreadsheet can hold (a row beyond the
// sheet, a duplicate sheet name, an unescaped "&" in a page header). Form
// writers let it reach their driver, which reports it and drops the sheet.

#include <QString>

#include <stdexcept>

namespace workbook {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace workbook
