#pragma once

// The process-wide documents and working state. One AppState is created in
// main() and handed to every window by reference; its members keep the
// names the system uses for them.

#include "messages.h"
#include "xml_document.h"
#include "xml_names.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace core {

struct AppState {
    AppState();

    // Documents: structure (read only), data of the working sub-investor and
    // year, configuration, and the scratch document of sort, consolidation,
    // the quarterly entry's undo and the consolidated package.
    xml::Document StrDoc;
    xml::Document ElmDoc;
    xml::Document ConfigDoc;
    xml::Document ScratchDoc;

    // Program folder, executable base name (edition and configuration name).
    QString AppDir;
    QString ExeName = QStringLiteral("kalvir");
    QString VersionText;
    QString StrFile;

    // Working state.
    int WorkYear = 0;
    int WorkPart = 0;
    QString WorkRazp;
    QString WorkRazpName;
    QString DataPath;
    int CurSection = 0;
    QString CurPath;
    // The specification report's own key ("/3#", "/3#/dir[@id='1']"): in
    // that report CurPath holds the data path, which names no
    // specification, and the tree's selection may move without a refresh.
    // "" when the specification grid shows no report.
    QString CurApendixKey;
    QString CurObjectID;
    bool DataChanged = false;
    int WizardStep = 1;
    int ChooserTarget = 0;
    QString CurRegionID;
    QString LastFunctionID;
    QString CurPoliticsID;
    bool sSort = false;
    QString sRegi1;
    QString sRegi2;
    QString colname = names::kCount;
    QString colTitle = QStringLiteral("Бр.");
    int RazpListIndex = -1;
    bool PeriodChanged = false;
    QString ExternalSrcID;

    // Cached lists of the structure file, valid until the next LoadStructure.
    QList<xml::Node> RazSrcList;
    QList<xml::Node> PosSrcList;
    qint16 PercentMin = 0;
    qint16 PercentMuni = 0;

    // Result of the last WriteXMLFile: "0" written, "1" write failed,
    // "2" the file could not be opened for writing.
    QString WriteStatus = QStringLiteral("0");

    // Seams. Every box goes through `messages`; the main window sets
    // `onStructureLoaded` to rebuild its tree; `now` gives the clock.
    ui::Messages* messages = nullptr;
    std::function<void()> onStructureLoaded;
    std::function<QDateTime()> now;

    // Derived names.
    QString ConfigPath() const;               // AppDir/<ExeName>.ini
    QString DataFilePath(int year) const;     // DataPath/Elm<year>.xml
    QString DataFolderFor(const QString& razpId) const; // AppDir/data_<id>
    bool isLimitedEdition() const;            // "ovs" or "ovt"
    int currentSystemYear() const;
    ui::Messages& msg() const;
};

} // namespace core
