#include "investor_fixture.h"

#include "data_files.h"
#include "package_export.h"
#include "packages.h"
#include "razp_entries.h"
#include "structure.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace fixture {

Snapshot snapshot(const QString& root)
{
    Snapshot out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo fi(path);
        const QString rel = QDir(root).relativeFilePath(path);
        if (fi.isSymLink())
            out.insert(rel, "link->" + QFile::encodeName(fi.symLinkTarget()));
        else if (fi.isDir())
            out.insert(rel, "<dir>");
        else
            out.insert(rel, QByteArray::number(int(fi.permissions()), 16) + ":" + readFile(path));
    }
    return out;
}

QStringList differences(const Snapshot& now, const Snapshot& before)
{
    QStringList out;
    for (auto it = now.begin(); it != now.end(); ++it) {
        if (!before.contains(it.key()))
            out << QStringLiteral("+ ") + it.key();
        else if (before.value(it.key()) != it.value())
            out << QStringLiteral("~ ") + it.key();
    }
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!now.contains(it.key()))
            out << QStringLiteral("- ") + it.key();
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray packageBytes(const QString& markup)
{
    return xml::toCp1251(investors::PackageDeclaration() + markup, true);
}

QByteArray resign(const QByteArray& package, const std::function<void(xml::Document&)>& mutate)
{
    xml::Document doc;
    if (!doc.loadBytes(package))
        throw std::runtime_error("the package to change does not read");
    mutate(doc);
    doc.root().setAttr(QStringLiteral("hash"), QString());
    core::SignDocument(doc);
    return packageBytes(doc.rootMarkup());
}

void DemoProgram::SetUp()
{
    ASSERT_TRUE(QFileInfo(file(QStringLiteral("kalvir.ini"))).isFile()) << "the demo program folder is missing";
    ASSERT_TRUE(state.ConfigDoc.loadFile(state.ConfigPath()));
    core::LoadStructure(state, 2026);
    setWorking(QStringLiteral("mrrb"));
    msgs.clear();
}

void DemoProgram::setWorking(const QString& id)
{
    state.WorkRazp = id;
    const xml::Node entry = investors::RazpEntryById(state.ConfigDoc, id);
    state.WorkRazpName = entry.text();
    state.sSort = entry.attr(QStringLiteral("sort")) == QLatin1String("1");
    state.DataPath = state.DataFolderFor(id);
    core::LoadDataFile(state, state.DataFilePath(state.WorkYear));
}

QString DemoProgram::exportPackageOf(const QString& id, const QString& targetFolder)
{
    const QString working = state.WorkRazp;
    const bool sort = state.sSort;
    state.WorkRazp = id;
    state.sSort = investors::RazpEntryById(state.ConfigDoc, id).attr(QStringLiteral("sort")) == QLatin1String("1");
    const QString name = investors::ProposedPackageName(state);
    const investors::ExportOutcome outcome = investors::ExportPackage(state, msgs, targetFolder, name);
    state.WorkRazp = working;
    state.sSort = sort;
    return outcome == investors::ExportOutcome::Written ? QDir(targetFolder).filePath(name) : QString();
}

xml::Node DemoProgram::entryOnDisk(const QString& id, xml::Document& holder) const
{
    holder.loadFile(state.ConfigPath());
    return investors::RazpEntryById(holder, id);
}

} // namespace fixture
