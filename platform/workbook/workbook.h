#pragma once

// A workbook held in memory: its sheets, in order, with one active sheet.
// Sheet names follow the spreadsheet's rules and are unique regardless of
// case, Cyrillic included ("лист" and "ЛИСТ" are the same name).

#include "sheet.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace workbook {

inline constexpr int kMaxSheetName = 31;

// nullopt when the name is a valid sheet name, else why not: empty, longer
// than 31 characters, one of []:*?/\ or a control character, an apostrophe
// at either end, or the reserved "History".
std::optional<QString> sheetNameProblem(const QString& name);
// Whether two names count as the same sheet name.
bool sameSheetName(const QString& a, const QString& b);

class Workbook {
public:
    Workbook() = default;
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    int sheetCount() const { return int(sheets_.size()); }
    Sheet& sheet(int index);
    const Sheet& sheet(int index) const;
    // -1 when no sheet has the name.
    int indexOf(const QString& name) const;
    Sheet* findSheet(const QString& name);
    const Sheet* findSheet(const QString& name) const;
    QStringList sheetNames() const;

    // Appends a sheet; the first sheet of a workbook becomes the active one.
    // Throws Error for an invalid or duplicate name.
    Sheet& addSheet(const QString& name);
    // Inserts a sheet in front of the active sheet and makes it active, as a
    // spreadsheet adds a worksheet: sheets added one after another stand in
    // the reverse order of adding. Throws Error for an invalid or duplicate
    // name.
    Sheet& insertSheetBeforeActive(const QString& name);
    void removeSheet(int index);
    void renameSheet(int index, const QString& name);

    // -1 for a workbook without sheets.
    int activeSheetIndex() const { return active_; }
    Sheet* activeSheet();
    void setActiveSheet(int index);

    // A valid name not yet used, made from `wanted`: forbidden characters
    // become "_", it is cut to 31 characters, and " (2)", " (3)" … is added
    // on a clash.
    QString uniqueSheetName(const QString& wanted) const;

    // The notices of every sheet (texts cut to the cell limit).
    QStringList notices() const;

private:
    void checkNewName(const QString& name, int except) const;
    Sheet& insertAt(int index, const QString& name);

    std::vector<std::unique_ptr<Sheet>> sheets_;
    int active_ = -1;
};

} // namespace workbook
