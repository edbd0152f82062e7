/*
 * Offers independent routines that keep no state between calls: counting, file copying with a
 * question, transliteration, column letters and folder-id checks. CopyFileWithPrompt goes through
 * FileExists and AskOverwrite before it hands over to the atomic copy. TranslitChar can return
 * characters that a folder id may not hold, such as capital Latin letters, so an id built from it
 * still has to pass IsValidRazpId.
 */
#include "helpers.h"

#include "messages.h"
#include "safe_writer.h"
#include "xml_document.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace core {

int CountOccurrences(const QString& text, const QString& searched)
{
    // An empty text is found at every position without moving `from` forward, so the loop would
    // not end.
    if (searched.isEmpty())
        return 0;
    int count = 0;
    int from = 0;
    while (true) {
        const int at = text.indexOf(searched, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        ++count;
        // Continuing behind the whole match prevents overlaps: "aa" occurs twice in "aaaa", not
        // three times.
        from = at + searched.size();
    }
    return count;
}

bool CopyFileWithPrompt(ui::Messages& msg, const QString& src, const QString& dst, bool prompt,
                        const QString& confinedTo)
{
    if (!FileExists(src))
        return false;
    if (prompt && FileExists(dst) && AskOverwrite(msg, dst) == ui::Answer::Cancel)
        return false;
    // An empty source is refused, so it cannot replace a target that has content.
    if (QFileInfo(src).size() == 0)
        return false;
    // Let the window repaint during long copies, but take no user input:
    // a click on the open dialog must not start another command meanwhile.
    const auto yield = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    return io::copyFileAtomically(src, dst, 10240, yield, confinedTo).ok();
}

ui::Answer AskOverwrite(ui::Messages& msg, const QString& target)
{
    return msg.question(QStringLiteral("Файлът ") + target +
                            QStringLiteral(" съществува на указаната дестинация. Потвърдете презапис!"),
                        QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Exclamation, ui::Answer::Ok);
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile() && !fi.fileName().startsWith(QLatin1Char('.'));
}

QString TranslitChar(QChar ch)
{
    static const char* const table[32] = {"a", "b", "v", "g", "d", "e", "j", "z", "i", "j", "k",
                                          "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "h",
                                          "c", "ch", "sh", "sht", "u", nullptr, "y", nullptr, "u", "ia"};
    const unsigned char code = xml::cp1251Code(ch.unicode());
    const bool cyrillic = code >= 0xC0 && ch.unicode() >= 0x0410 && ch.unicode() <= 0x044F;
    // Other characters pass unchanged, capitals included, while white space is trimmed away to an
    // empty text.
    if (!cyrillic)
        return QString(ch).trimmed();
    // Capitals start at 0xC0 and small letters at 0xE0, so both cases share one row of 32: "Ш"
    // (0xD8) and "ш" (0xF8) both give index 24, "sh".
    const int index = (code >= 0xE0 ? code - 0xE0 : code - 0xC0);
    const char* latin = table[index];
    if (!latin)
        return QString(ch); // ы, э: not in the table
    return QString::fromLatin1(latin);
}

QString ExcelColumnName(int n)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (n < 1)
        return {};
    QString out;
    while (n > 26) {
        const int r = n % 26;
        // There is no zero digit: a remainder of 0 stands for Z, and one is taken back from the
        // quotient. 52 gives Z, then 52 / 26 - 1 = 1, hence "AZ"; 703 leaves 27, then 1, hence
        // "AAA".
        if (r == 0) {
            out.prepend(QLatin1Char('Z'));
            n = n / 26 - 1;
        } else {
            out.prepend(QLatin1Char(letters[r - 1]));
            n = n / 26;
        }
    }
    out.prepend(QLatin1Char(letters[n - 1]));
    return out;
}

QString ZeroIfEmpty(const QString& value) { return value.isEmpty() ? QStringLiteral("0") : value; }

bool IsFolderIdCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Plain code ranges rather than Qt's letter tests, which would also accept Cyrillic. Dots and
    // separators fail too, so an id stays a single folder name.
    return (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

bool IsValidRazpId(const QString& id)
{
    if (id.isEmpty() || id.size() > 15)
        return false;
    for (const QChar c : id)
        if (!IsFolderIdCharacter(c))
            return false;
    return true;
}

} // namespace core
