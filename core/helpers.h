#pragma once

// Small routines used across the program.

#include <QString>

namespace ui {
class Messages;
enum class Answer;
}

namespace core {

// How often `searched` occurs in `text`, left to right, without overlaps.
int CountOccurrences(const QString& text, const QString& searched);

// Copies a file; with `prompt`, asks before replacing an existing target.
// False for a missing or empty source, a refused question or any failure;
// the target is replaced atomically, so a failed copy leaves it as it was.
// With `confinedTo`, the target's folder is opened from that folder without
// following a link and a linked source is refused (io::copyFileAtomically).
bool CopyFileWithPrompt(ui::Messages& msg, const QString& src, const QString& dst, bool prompt,
                        const QString& confinedTo = QString());

// The question before a file at `target` is replaced: Ok or Cancel.
ui::Answer AskOverwrite(ui::Messages& msg, const QString& target);

// An ordinary file: not a folder, not hidden (a name beginning with ".").
bool FileExists(const QString& path);

// Latin transliteration of one character (folder ids from display names).
QString TranslitChar(QChar ch);

// Spreadsheet column letters: 1 → "A", 27 → "AA", 703 → "AAA".
QString ExcelColumnName(int n);

// "0" for the empty text, the value unchanged otherwise.
QString ZeroIfEmpty(const QString& value);

// A character of a folder id: [0-9a-z_] (a package name also takes '-' and '.').
bool IsFolderIdCharacter(QChar c);

// Sub-investor folder ids: [0-9a-z_], 1 to 15 characters. Checked wherever
// an id becomes a path, also for ids read from the configuration.
bool IsValidRazpId(const QString& id);

} // namespace core
