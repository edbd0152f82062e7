#include "workbook_output.h"

#include "no_links.h"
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

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace workbook {

namespace {

constexpr int kMaxBaseBytes = 200;
constexpr int kMaxCopies = 9999;
const QString kSuffix = QStringLiteral(".xlsx");

QString systemText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString writeError(const QString& path, const QString& why)
{
    return QStringLiteral("Грешка при запис на файл %1\n%2").arg(QDir::toNativeSeparators(path), why);
}

// Renames without ever replacing an existing file: EEXIST when `to` exists.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails on an
    // existing name just as well.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // Neither (some removable media): check, then rename. The gap between
    // the two is the best such a file system allows.
    if (io::pathTaken(QFile::decodeName(to)))
        return EEXIST;
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// Makes sure the written bytes are on the disk before the file is shown
// under its name: a full disk can surface only here.
int syncFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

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
        const bool control = ch.category() == QChar::Other_Control || ch.category() == QChar::Other_Format
            || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
        out += (control || forbidden.contains(ch)) ? QChar(u'_') : ch;
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    if (out.startsWith(QLatin1Char('.')))
        out[0] = u'_';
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
        if (!p.trimmed().isEmpty())
            kept.append(sanitizeFileName(p));
    }
    return sanitizeFileName(kept.join(QLatin1Char('_')));
}

OutputResult WorkbookOutput::save(const Workbook& book, const QString& base) const
{
    OutputResult result;
    result.notices = book.notices();
    if (folder_.isEmpty()) {
        result.error = QStringLiteral("Не е известна папка за записване на файла");
        return result;
    }
    const QString folder = QDir::cleanPath(QDir(folder_).absolutePath());
    const QString name = sanitizeFileName(base);
    const QString wanted = folder + QLatin1Char('/') + name + kSuffix;
    if (book.sheetCount() == 0) {
        result.error = writeError(wanted, QStringLiteral("Работната книга няма листове"));
        return result;
    }
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        result.error = QStringLiteral("Папката %1 не може да бъде създадена").arg(QDir::toNativeSeparators(folder));
        return result;
    }

    // A hidden name that the other writers' temporary files share, so that a
    // crash leaves a file recognisable as one.
    QByteArray temp = QFile::encodeName(folder + QStringLiteral("/.") + name + kSuffix) + ".XXXXXX.kalvir-tmp";
    const int fd = ::mkostemps(temp.data(), 11, O_CLOEXEC);
    if (fd < 0) {
        result.error = writeError(wanted, systemText(errno));
        return result;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    struct TempRemover {
        QByteArray path;
        ~TempRemover()
        {
            if (!path.isEmpty())
                ::unlink(path.constData());
        }
    } remover{temp};

    const XlsxResult written = writeXlsx(book, QFile::decodeName(temp), XlsxOptions{folder});
    if (!written.ok()) {
        result.error = writeError(wanted, written.error);
        return result;
    }
    if (const int err = syncFile(temp)) {
        result.error = writeError(wanted, systemText(err));
        return result;
    }

    for (int n = 1; n <= kMaxCopies; ++n) {
        const QString target = n == 1 ? wanted : folder + QLatin1Char('/') + name + QStringLiteral(" (%1)").arg(n) + kSuffix;
        const int err = renameNoReplace(temp, QFile::encodeName(target));
        if (err == EEXIST)
            continue;
        if (err != 0) {
            result.error = writeError(target, systemText(err));
            return result;
        }
        remover.path.clear();
        io::syncFolder(folder);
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
    if (result.saved() && opener_ && opener_(result.path))
        result.status = OutputResult::Status::Opened;
    return result;
}

} // namespace workbook
