#include "import_journal.h"

#include "app_state.h"
#include "file_reader.h"
#include "no_links.h"
#include "safe_writer.h"
#include "temporary_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr qint64 kMaxJournalBytes = 16ll * 1024 * 1024;
const QString kFileName = QStringLiteral("kalvir-import.journal");

struct Line {
    QString kind, path, kept;
};

// A path of the journal, taken only where the import writes: a name in the
// program folder, or one in its data_<id> or forexport folder.
bool isOwnPath(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    if (parts.size() == 1)
        return true;
    return parts.size() == 2 && (parts.first().startsWith(QLatin1String("data_")) || parts.first() == QLatin1String("forexport"));
}

QList<Line> parse(const QByteArray& bytes)
{
    QList<Line> lines;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QStringList f = QString::fromUtf8(raw).split(QLatin1Char('\t'));
        if (f.size() < 2 || !isOwnPath(f.at(1)))
            continue;
        Line l{f.at(0), f.at(1), f.value(2)};
        if (l.kind == QLatin1String("keep") && (!isOwnPath(l.kept) || QFileInfo(l.kept).path() != QFileInfo(l.path).path()))
            continue;
        lines << l;
    }
    return lines;
}

// The folder of a journal path, opened below the program folder through no
// link, and the name inside it.
struct Place {
    int fd = -1;
    QByteArray name;
    ~Place()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool open(const QString& base, const QString& relative, Place& place)
{
    const QFileInfo fi(QDir(base).filePath(relative));
    place.fd = io::openFolderBelow(base, fi.absolutePath());
    place.name = QFile::encodeName(fi.fileName());
    return place.fd >= 0;
}

bool exists(const Place& p, struct stat* out = nullptr)
{
    struct stat st {};
    const bool there = ::fstatat(p.fd, p.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (out)
        *out = st;
    return there;
}

// Puts one change back; false when it could not be.
bool undoLine(const QString& base, const Line& l, const QList<Line>& all, bool othersFailed)
{
    const QString abs = QDir(base).filePath(l.path);
    if (l.kind == QLatin1String("folder")) {
        Place parent;
        // Only an empty folder goes: what else is in it is not the import's.
        if (open(base, l.path, parent))
            ::unlinkat(parent.fd, parent.name.constData(), AT_REMOVEDIR);
        return true;
    }
    Place p;
    if (!open(base, l.path, p))
        return l.kind == QLatin1String("new") || l.kind == QLatin1String("backup");
    struct stat st {};
    if (l.kind == QLatin1String("keep")) {
        Place kept;
        if (!open(base, l.kept, kept) || !exists(kept))
            return true; // put back already
        const bool ok = ::renameat(kept.fd, kept.name.constData(), p.fd, p.name.constData()) == 0;
        // Two links of one file: the file was never replaced.
        if (ok && exists(kept))
            ::unlinkat(kept.fd, kept.name.constData(), 0);
        if (ok)
            ::fsync(p.fd);
        return ok;
    }
    if (l.kind == QLatin1String("new") || (l.kind == QLatin1String("backup") && !othersFailed)) {
        if (!exists(p, &st) || !S_ISREG(st.st_mode))
            return true;
        return ::unlinkat(p.fd, p.name.constData(), 0) == 0;
    }
    if (l.kind == QLatin1String("memory")) {
        // The old content lived in memory only; the data file has its
        // backup on the disk.
        for (const Line& b : all)
            if (b.kind == QLatin1String("backup") && QFileInfo(b.path).path() == QFileInfo(l.path).path()) {
                const QString backup = QDir(base).filePath(b.path);
                return io::copyFileAtomically(backup, abs, 10240, {}, base).ok();
            }
        return false;
    }
    return true;
}

} // namespace

QString ImportJournalPath(const QString& programFolder) { return QDir(programFolder).filePath(kFileName); }

ImportJournal::ImportJournal(QString programFolder) : folder_(std::move(programFolder)) {}

bool ImportJournal::add(const QString& kind, const QString& path, const QString& kept)
{
    const QDir base(folder_);
    QString line = kind + QLatin1Char('\t') + base.relativeFilePath(path);
    if (!kept.isEmpty())
        line += QLatin1Char('\t') + base.relativeFilePath(kept);
    lines_ << line;
    error_.clear();
    const io::WriteResult r =
        io::writeFileAtomically(ImportJournalPath(folder_), (lines_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), folder_);
    if (r.ok())
        return true;
    lines_.removeLast();
    error_ = r.failure == io::WriteFailure::DiskFull ? QStringLiteral("Дискът е пълен!") : r.description;
    return false;
}

bool ImportJournal::keep(const QString& path, const QString& keptAs) { return add(QStringLiteral("keep"), path, keptAs); }
bool ImportJournal::memory(const QString& path) { return add(QStringLiteral("memory"), path); }
bool ImportJournal::created(const QString& path) { return add(QStringLiteral("new"), path); }
bool ImportJournal::folder(const QString& path) { return add(QStringLiteral("folder"), path); }
bool ImportJournal::backup(const QString& path) { return add(QStringLiteral("backup"), path); }

void ImportJournal::remove()
{
    if (lines_.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(ImportJournalPath(folder_));
    ::unlink(path.constData());
    io::syncFolder(folder_);
    lines_.clear();
}

void RecoverInterruptedImport(AppState& state)
{
    const QString base = state.AppDir;
    const QString path = ImportJournalPath(base);
    if (!io::pathTaken(path))
        return;
    const io::ReadResult read = io::readRegularFile(path, kMaxJournalBytes, io::Links::Refuse);
    const QList<Line> lines = parse(read.bytes);
    QStringList failed;
    bool again = false; // something is left that a later start may put back
    // Last first; the backup, which stays when anything else fails, last of
    // all.
    QList<Line> order;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (it->kind != QLatin1String("backup"))
            order << *it;
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (it->kind == QLatin1String("backup"))
            order << *it;
    for (const Line& l : order) {
        if (undoLine(base, l, lines, !failed.isEmpty()))
            continue;
        failed << QDir::toNativeSeparators(QDir(base).filePath(l.path));
        again = again || l.kind != QLatin1String("memory");
    }
    if (failed.isEmpty()) {
        ::unlink(QFile::encodeName(path).constData());
        io::syncFolder(base);
        state.msg().info(QStringLiteral("Последният импорт на пакет с данни е прекъснат и е отменен: файловете, "
                                        "които той промени, са възстановени такива, каквито бяха преди него."));
        return;
    }
    // What stays is named, and its old content is held against every
    // clean-up; the journal stays for the next start to try again, unless
    // all that failed had its old content in memory only.
    if (!again) {
        ::unlink(QFile::encodeName(path).constData());
        io::syncFolder(base);
    }
    QStringList kept;
    for (const Line& l : lines)
        if ((l.kind == QLatin1String("keep") || l.kind == QLatin1String("backup"))) {
            const QString abs = QDir(base).filePath(l.kind == QLatin1String("keep") ? l.kept : l.path);
            if (io::isPlainFile(abs)) {
                if (l.kind == QLatin1String("keep"))
                    io::holdTemporaryName(abs);
                kept << QDir::toNativeSeparators(abs);
            }
        }
    QString text = QStringLiteral("Последният импорт на пакет с данни е прекъснат и е отменен, но следните файлове "
                                  "не можаха да бъдат възстановени:\n") +
                   failed.join(QLatin1Char('\n'));
    if (!kept.isEmpty())
        text += QStringLiteral("\nПредишното им съдържание е запазено във файловете:\n") + kept.join(QLatin1Char('\n'));
    state.msg().error(text);
}

} // namespace core
