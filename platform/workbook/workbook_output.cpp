/*
 * Turns an in-memory workbook into a new .xlsx file and, on request, passes its path to an opener.
 * Saving cleans the suggested name, writes the workbook once to a temporary file, then commits
 * that file under the first name that is not taken. Failures come back as text in the result,
 * whose status stays Failed until a commit succeeds, so opening is attempted only for a saved
 * file.
 */
#include "workbook_output.h"

#include "safe_writer.h"
#include "xlsx_writer.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrl>


namespace workbook {

namespace {

// Counted in bytes because file systems commonly limit a name to 255 of them; 200 plus " (9999)"
// and ".xlsx" comes to 212.
constexpr int kMaxBaseBytes = 200;
constexpr int kMaxCopies = 9999;
const QString kSuffix = QStringLiteral(".xlsx");

QString writeError(const QString& path, const QString& why)
{
    return QStringLiteral("Грешка при запис на файл %1\n%2").arg(QDir::toNativeSeparators(path), why);
}

// Adds whole code points until the next one would pass the limit, so no character is split. With a
// limit of 5, three Cyrillic letters of 2 bytes each are cut to two, 4 bytes.
QString cutToBytes(const QString& s, int maxBytes)
{
    QString out;
    int bytes = 0;
    const QList<uint> ucs = s.toUcs4();
    for (const uint u : ucs) {
        const char32_t c = char32_t(u);
        const QString ch = QString::fromUcs4(&c, 1);
        const int n = int(ch.toUtf8().size());
        if (bytes + n > maxBytes)
            break;
        out += ch;
        bytes += n;
    }
    return out;
}

} // namespace

WorkbookOutput::WorkbookOutput() : folder_(defaultFolder()), opener_(&WorkbookOutput::openWithDesktop) {}

QString WorkbookOutput::defaultFolder()
{
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        return {};
    return docs + QStringLiteral("/Калвир");
}

bool WorkbookOutput::openWithDesktop(const QString& path)
{
    // QDesktopServices needs the platform of a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString WorkbookOutput::sanitizeFileName(const QString& name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        // The format category takes in invisible characters such as zero-width joiners and
        // direction marks, which could make two different names look alike.
        const bool control = ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format
            || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
        out += (control || forbidden.contains(ch)) ? QChar(u'_') : ch;
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    // Comes after the trimming, so a dot behind leading blanks is caught too: " .a/b. " ends as
    // "_a_b".
    if (out.startsWith(QLatin1Char('.')))
        out[0] = u'_';
    // The cut can expose a blank or a dot that stood inside the name, so the end is trimmed again.
    out = cutToBytes(out, kMaxBaseBytes).trimmed();
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    if (out.isEmpty())
        out = QStringLiteral("Калвир");
    return out;
}

QString WorkbookOutput::baseName(const QStringList& parts)
{
    QStringList kept;
    for (const QString& p : parts) {
        // Tested before sanitising, which would turn a blank part into the fallback name and put
        // that into the result.
        if (!p.trimmed().isEmpty())
            kept.append(sanitizeFileName(p));
    }
    // The second pass applies the byte limit to the joined name: two parts of 150 bytes make 301
    // with the "_" and are cut to 200.
    return sanitizeFileName(kept.join(QLatin1Char('_')));
}

OutputResult WorkbookOutput::save(const Workbook& book, const QString& base) const
{
    OutputResult result;
    // Set before the first check, so failed results carry the notices as well.
    result.notices = book.notices();
    if (folder_.isEmpty()) {
        result.error = QStringLiteral("Не е известна папка за записване на файла");
        return result;
    }
    const QString folder = QDir::cleanPath(QDir(folder_).absolutePath());
    const QString name = sanitizeFileName(base);
    const QString wanted = folder + QLatin1Char('/') + name + kSuffix;
    // Checked before the folder is made, so a workbook without sheets creates no directory.
    if (book.sheetCount() == 0) {
        result.error = writeError(wanted, QStringLiteral("Работната книга няма листове"));
        return result;
    }
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("Папката %1 не може да бъде създадена").arg(QDir::toNativeSeparators(folder));
        return result;
    }

    // Written under the writers' one temporary form, locked while it is
    // written, so that what a kill leaves is cleared as theirs is; then
    // renamed without ever replacing a file.
    io::AtomicFile file(wanted, QString(), io::AtomicFile::Mode::New);
    io::WriteResult r = file.open();
    if (!r.ok()) {
        result.error = writeError(wanted, r.description);
        return result;
    }
    const XlsxResult written = writeXlsx(book, file.temporaryPath(), XlsxOptions{folder});
    if (!written.ok()) {
        result.error = writeError(wanted, written.error);
        return result;
    }

    // A taken name costs only another commit of the same temporary file, not another write; any
    // other failure ends the search. Letting the commit detect the clash leaves no gap between a
    // check and the rename.
    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString target = n == 1 ? wanted : folder + QLatin1Char('/') + name + QStringLiteral(" (%1)").arg(n) + kSuffix;
        r = file.commit(QFileInfo(target).fileName());
        if (r.failure == io::WriteFailure::NameTaken)
            continue;
        if (!r.ok()) {
            result.error = writeError(target, r.description);
            return result;
        }
        result.status = OutputResult::Status::NotOpened;
        result.path = target;
        return result;
    }
    result.error = writeError(wanted, QStringLiteral("Всички имена до \"%1 (%2)%3\" са заети").arg(name).arg(kMaxCopies).arg(kSuffix));
    return result;
}

OutputResult WorkbookOutput::saveAndOpen(const Workbook& book, const QString& base) const
{
    OutputResult result = save(book, base);
    // A missing opener or one that returns false leaves the status at NotOpened, and the file
    // still counts as saved.
    if (result.saved() && opener_ && opener_(result.path))
        result.status = OutputResult::Status::Opened;
    return result;
}

} // namespace workbook
