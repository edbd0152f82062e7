#pragma once

// What the two package targets share: a temporary copy of the demo program
// folder loaded as the program loads it (mrrb working, 2026), a folder
// outside it for the package and its "forexport", and a way to put the
// program folder back exactly as it was after each input.

#include "app_state.h"
#include "data_files.h"
#include "messages.h"
#include "packages.h"
#include "structure.h"
#include "xml_document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <cstdlib>

namespace fuzzing {

// Relative path → bytes of every file below a folder ("<dir>" for a folder).
using Files = QMap<QString, QByteArray>;

inline Files filesIn(const QString& root)
{
    Files out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi = it.fileInfo();
        QFile f(path);
        out.insert(QDir(root).relativeFilePath(path),
                   fi.isSymLink() ? QByteArray("<link>")
                   : fi.isDir()   ? QByteArray("<dir>")
                   : f.open(QIODevice::ReadOnly) ? f.readAll()
                                                 : QByteArray("<unreadable>"));
    }
    return out;
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

struct PackageFolder {
    QTemporaryDir dir;     // the program folder
    QTemporaryDir outside; // the package's folder
    ui::Messages* messages = nullptr;
    core::AppState state;
    Files initial;

    explicit PackageFolder(ui::Messages& msg) : messages(&msg)
    {
        const QDir demo(QStringLiteral(KALVIR_DEMO_DIR));
        for (const QString& rel : filesIn(demo.path()).keys())
            if (QFileInfo(demo.filePath(rel)).isFile())
                writeBytes(QDir(dir.path()).filePath(rel), filesIn(demo.path()).value(rel));
        initial = filesIn(dir.path());
        state.messages = messages;
        state.AppDir = dir.path();
        state.WorkYear = 2026;
        state.WorkRazp = QStringLiteral("mrrb");
        state.DataPath = state.DataFolderFor(state.WorkRazp);
        reload();
    }

    void reload()
    {
        state.ConfigDoc.loadFile(state.ConfigPath());
        core::LoadStructure(state, 2026);
        core::LoadDataFile(state, state.DataFilePath(2026));
        state.DataChanged = false;
        state.WorkPart = 0;
    }

    // Every file and folder back as it was at the start, and the state
    // read again from them.
    void restore()
    {
        const Files now = filesIn(dir.path());
        for (auto it = now.end(); it != now.begin();) {
            --it;
            if (initial.contains(it.key()))
                continue;
            const QString path = QDir(dir.path()).filePath(it.key());
            if (it.value() == "<dir>")
                QDir().rmdir(path);
            else
                QFile::remove(path);
        }
        for (auto it = initial.begin(); it != initial.end(); ++it)
            if (it.value() != "<dir>" && now.value(it.key()) != it.value())
                writeBytes(QDir(dir.path()).filePath(it.key()), it.value());
        reload();
    }

    QString packagePath() const { return QDir(outside.path()).filePath(QStringLiteral("package.xml")); }
};

// With KALVIR_FUZZ_SEED=<file> set, writes the package of sofia exported by
// the program (changed by `change` first) to that file and exits: the seed
// of the corpus.
template <typename Change>
void writeSeedAndExitIfAsked(PackageFolder& f, Change change)
{
    const char* seed = std::getenv("KALVIR_FUZZ_SEED");
    if (!seed)
        return;
    QString markup;
    if (!investors::ExportOne(f.state, *f.messages, QStringLiteral("sofia"), markup))
        std::exit(1);
    xml::Document doc;
    if (!doc.loadText(investors::PackageDeclaration() + markup))
        std::exit(1);
    change(doc);
    QFile out(QString::fromLocal8Bit(seed));
    if (!out.open(QIODevice::WriteOnly) || out.write(doc.toBytes()) <= 0)
        std::exit(1);
    std::exit(0);
}

} // namespace fuzzing
