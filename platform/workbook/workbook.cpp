/*
 * Keeps an ordered list of sheets, the rules for their names and the index of the active sheet.
 * Adding and renaming go through checkNewName, which throws Error before the list or a name
 * changes. Names compare without regard to case throughout, so lookup and the duplicate check
 * agree. A negative active_ means no sheet is active, and the methods that add or remove sheets
 * adjust it as positions shift.
 */
#include "workbook.h"

#include "workbook_error.h"

namespace workbook {

namespace {

const QString kForbidden = QStringLiteral("[]:*?/\\");

// Counts code points, not UTF-16 units: a character stored as a surrogate pair counts once.
qsizetype characterCount(const QString& s) { return s.toUcs4().size(); }

} // namespace

// Returns the first problem found, or nullopt for an acceptable name. Whether another sheet
// already has the name is left to checkNewName.
std::optional<QString> sheetNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("Името на лист не може да бъде празно");
    if (characterCount(name) > kMaxSheetName)
        return QStringLiteral("Името на лист \"%1\" е по-дълго от %2 знака").arg(name).arg(kMaxSheetName);
    for (const QChar ch : name) {
        if (kForbidden.contains(ch) || ch.category() == QChar::Other_Control)
            return QStringLiteral("Името на лист \"%1\" съдържа забранен знак").arg(name);
    }
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("Името на лист \"%1\" не може да започва или завършва с апостроф").arg(name);
    // The comparison folds case, so "HISTORY" is refused too.
    if (sameSheetName(name, QStringLiteral("History")))
        return QStringLiteral("Името на лист \"%1\" е запазено").arg(name);
    return std::nullopt;
}

bool sameSheetName(const QString& a, const QString& b)
{
    // Full Unicode case folding: the spreadsheet treats "Лист" and "лист" as
    // one name, where a plain ASCII comparison would not.
    return a.toCaseFolded() == b.toCaseFolded();
}

Sheet& Workbook::sheet(int index)
{
    if (index < 0 || index >= sheetCount())
        throw Error(QStringLiteral("Няма лист с номер %1").arg(index + 1));
    return *sheets_[size_t(index)];
}

const Sheet& Workbook::sheet(int index) const { return const_cast<Workbook*>(this)->sheet(index); }

int Workbook::indexOf(const QString& name) const
{
    for (int i = 0; i < sheetCount(); ++i) {
        if (sameSheetName(sheets_[size_t(i)]->name(), name))
            return i;
    }
    return -1;
}

Sheet* Workbook::findSheet(const QString& name)
{
    const int i = indexOf(name);
    return i < 0 ? nullptr : sheets_[size_t(i)].get();
}

const Sheet* Workbook::findSheet(const QString& name) const { return const_cast<Workbook*>(this)->findSheet(name); }

QStringList Workbook::sheetNames() const
{
    QStringList names;
    for (const auto& s : sheets_)
        names.append(s->name());
    return names;
}

// `except` is the index of a sheet that may already hold the name: renaming sheet 0 from "Лист" to
// "лист" finds index 0 and passes. -1 exempts none.
void Workbook::checkNewName(const QString& name, int except) const
{
    if (const auto problem = sheetNameProblem(name))
        throw Error(*problem);
    const int i = indexOf(name);
    if (i >= 0 && i != except)
        throw Error(QStringLiteral("Лист с име \"%1\" вече има").arg(name));
}

// The index is not checked here, so callers must pass 0 to sheetCount(). They also update active_
// themselves.
Sheet& Workbook::insertAt(int index, const QString& name)
{
    checkNewName(name, -1);
    sheets_.insert(sheets_.begin() + index, std::make_unique<Sheet>(name));
    return *sheets_[size_t(index)];
}

Sheet& Workbook::addSheet(const QString& name)
{
    Sheet& s = insertAt(sheetCount(), name);
    if (active_ < 0)
        active_ = 0;
    return s;
}

Sheet& Workbook::insertSheetBeforeActive(const QString& name)
{
    const int at = active_ < 0 ? 0 : active_;
    Sheet& s = insertAt(at, name);
    // The new sheet takes the active position; the one that was active moves to at + 1.
    active_ = at;
    return s;
}

void Workbook::removeSheet(int index)
{
    sheet(index); // range check
    sheets_.erase(sheets_.begin() + index);
    // With three sheets and active_ 2, removing sheet 0 gives 1, still the same sheet, and
    // removing sheet 2 gives 1, its left neighbour. With active_ 1, removing sheet 1 leaves 1, now
    // the sheet that followed.
    if (sheets_.empty())
        active_ = -1;
    else if (index < active_ || active_ >= sheetCount())
        --active_;
}

void Workbook::renameSheet(int index, const QString& name)
{
    Sheet& s = sheet(index);
    checkNewName(name, index);
    s.rename(name);
}

Sheet* Workbook::activeSheet() { return active_ < 0 ? nullptr : sheets_[size_t(active_)].get(); }

void Workbook::setActiveSheet(int index)
{
    sheet(index); // range check
    active_ = index;
}

namespace {

// Cuts by code points, so a surrogate pair is never split.
QString leftCharacters(const QString& s, qsizetype n)
{
    const QList<uint> ucs = s.toUcs4();
    if (ucs.size() <= n)
        return s;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(ucs.constData()), n);
}

} // namespace

QString Workbook::uniqueSheetName(const QString& wanted) const
{
    QString base;
    for (const QChar ch : wanted)
        base += (kForbidden.contains(ch) || ch.category() == QChar::Other_Control) ? QChar(u'_') : ch;
    while (base.startsWith(QLatin1Char('\'')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\'')))
        base.chop(1);
    if (base.isEmpty() || sameSheetName(base, QStringLiteral("History")))
        base = QStringLiteral("Лист");
    base = leftCharacters(base, kMaxSheetName);
    QString name = base;
    // The name is checked again because the cut to length can leave an apostrophe at the end,
    // which the suffix then hides. Each try shortens `base` anew, so suffixes don't pile up: with
    // "Лист" and "Лист (2)" taken, the result is "Лист (3)".
    for (int n = 2; indexOf(name) >= 0 || sheetNameProblem(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = leftCharacters(base, kMaxSheetName - suffix.size()) + suffix;
    }
    return name;
}

QStringList Workbook::notices() const
{
    QStringList all;
    for (const auto& s : sheets_)
        all += s->notices();
    return all;
}

} // namespace workbook
