#pragma once

// A temporary copy of the demo program folder with one sub-investor's data
// loaded, scripted message boxes, a recording file opener and chooser, and
// the windows of the card opened on it.

#include "app_state.h"
#include "frm_card.h"
#include "frm_table.h"
#include "test_support.h"
#include "xml_document.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace card_tests {

class CardFixture {
public:
    explicit CardFixture(const QString& razp = QStringLiteral("sofia"));
    ~CardFixture();

    testing_support::TempProgramFolder folder;
    testing_support::TestState ts;
    core::AppState& state;
    ui::ScriptedMessages& msg;

    // Paths handed to the desktop's opener, and its answer.
    QStringList opened;
    bool openerSucceeds = true;
    // What the file chooser answers ("" = cancelled), and how often it was asked.
    QString chosen;
    int chooserCalls = 0;
    // Workbooks written by "Печат", and the ones handed to their opener.
    QString workbookFolder;
    QStringList workbooksOpened;

    QString dataFile() const;
    QByteArray diskBytes() const;
    // The object's element in a fresh load of the data file on disk.
    xml::Node diskElement(const QString& objectId);
    xml::Node element(const QString& objectId) const; // in ElmDoc
    // What the caller does after the card: save when DataChanged, else reload.
    void finishLikeCaller();

    std::unique_ptr<project_card::frmCard> openCard(const QString& objectId);
    std::unique_ptr<project_card::frmTable> openTable(const QString& objectId);
    void configure(project_card::frmCard& card);
    void configure(project_card::frmTable& table);

    // A file the user picks, in a folder outside the program folder.
    QString pickedFile(const QString& name, const QByteArray& bytes = QByteArrayLiteral("document"));
    QString forexport(const QString& name = QString()) const;
    // A file outside forexport that no hostile name may reach.
    QString sentinel() const;

private:
    QTemporaryDir outside_;
    xml::Document disk_;
};

// Makes the tree's node with that key the current one, as a click does.
bool selectNode(project_card::frmCard& card, const QString& key);

} // namespace card_tests
