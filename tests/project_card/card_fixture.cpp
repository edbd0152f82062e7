/*
 * Sets up a throwaway program folder for a test, loads one investor's structure and data into it,
 * and opens the card or table window on a chosen object. The file opener, the file chooser and the
 * workbook output are replaced by lambdas that record their calls in the fixture's fields and
 * answer from them. A test therefore sets chosen or openerSucceeds before it acts, and reads the
 * counters and lists afterwards. Changes can be checked in two places: element() reads the
 * document in memory, diskElement() and diskBytes() read the file.
 */
#include "card_fixture.h"

#include "data_files.h"
#include "structure.h"
#include "widget_tools.h"
#include "xml_tools.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <stdexcept>

namespace card_tests {

// ts is built on the path of folder, and state and msg are references into ts, so the members must
// stay declared in that order.
CardFixture::CardFixture(const QString& razp) : ts(folder.path()), state(ts.state), msg(ts.messages)
{
    state.WorkRazp = razp;
    state.DataPath = state.DataFolderFor(razp);
    core::LoadStructure(state, state.WorkYear);
    core::LoadDataFile(state, dataFile());
    // Boxes shown while loading are dropped, so a test counts only its own.
    msg.clear();
    // This opener is shared by the process and captures this, which is why the destructor has to
    // replace it.
    ui::setFileOpener([this](const QString& path) {
        opened << path;
        return openerSucceeds;
    });
    workbookFolder = QDir(outside_.path()).filePath(QStringLiteral("documents"));
    // The folder exists, so that a name leading out of it would reach the sentinel.
    QDir().mkpath(forexport());
    QFile sentinelFile(sentinel());
    if (!sentinelFile.open(QIODevice::WriteOnly) || sentinelFile.write("keep") != 4)
        throw std::runtime_error("sentinel");
}

CardFixture::~CardFixture()
{
    // No test may ever reach the desktop's programs.
    ui::setFileOpener([](const QString&) { return false; });
}

QString CardFixture::dataFile() const { return state.DataFilePath(state.WorkYear); }

QByteArray CardFixture::diskBytes() const
{
    QFile f(dataFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

xml::Node CardFixture::diskElement(const QString& objectId)
{
    // Loads the file afresh on each call into the one disk_, so read what you need from an element
    // before asking for another.
    if (!disk_.loadFile(dataFile()))
        return {};
    return core::FindObject(disk_, objectId);
}

xml::Node CardFixture::element(const QString& objectId) const
{
    return core::FindObject(state.ElmDoc, objectId);
}

void CardFixture::finishLikeCaller()
{
    if (state.DataChanged)
        core::SaveDataFile(state);
    else
        core::LoadDataFile(state, dataFile());
}

void CardFixture::configure(project_card::frmCard& card)
{
    card.setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) {
        ++chooserCalls;
        return chosen;
    });
    card.workbookOutput().setFolder(workbookFolder);
    card.workbookOutput().setOpener([this](const QString& path) {
        workbooksOpened << path;
        return true;
    });
}

void CardFixture::configure(project_card::frmTable& table)
{
    table.setFileChooser([this](QWidget*, const QString&, const QString&, const QString&) {
        ++chooserCalls;
        return chosen;
    });
    table.workbookOutput().setFolder(workbookFolder);
    table.workbookOutput().setOpener([this](const QString& path) {
        workbooksOpened << path;
        return true;
    });
}

std::unique_ptr<project_card::frmCard> CardFixture::openCard(const QString& objectId)
{
    // The window is given only state and msg, so the object has to be chosen in state before it is
    // built.
    state.CurObjectID = objectId;
    auto card = std::make_unique<project_card::frmCard>(state, msg);
    configure(*card);
    return card;
}

std::unique_ptr<project_card::frmTable> CardFixture::openTable(const QString& objectId)
{
    state.CurObjectID = objectId;
    auto table = std::make_unique<project_card::frmTable>(state, msg);
    configure(*table);
    return table;
}

QString CardFixture::pickedFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(outside_.path()).filePath(QStringLiteral("picked/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("picked file");
    return path;
}

QString CardFixture::forexport(const QString& name) const
{
    const QString dir = QDir(folder.path()).filePath(QStringLiteral("forexport"));
    // Without a name the result is the folder itself.
    return name.isEmpty() ? dir : QDir(dir).filePath(name);
}

QString CardFixture::sentinel() const { return QDir(folder.path()).filePath(QStringLiteral("x")); }

bool selectNode(project_card::frmCard& card, const QString& key)
{
    // Stops at the first node in tree order, so a repeated key selects its earliest node.
    for (QTreeWidgetItemIterator it(card.treeCard); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toString() == key) {
            card.treeCard->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

} // namespace card_tests
