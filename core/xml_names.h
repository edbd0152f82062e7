#pragma once

// The element and attribute names of the program's files: the data file
// (with its packages), the structure file and the configuration. Every part
// that names a node of those files takes the name from here, so a spelling
// has one home. QString constants, since the node API takes QString: a
// lookup passes a reference and builds nothing. XPath texts keep their own
// literal form.
//
// Several spellings are an element in one file and an attribute in another
// ("name", "type", "future"); each spelling has one constant.

#include <QString>

namespace core::names {

// Shared by the files.
inline const QString kId = QStringLiteral("id");
inline const QString kName = QStringLiteral("name");
inline const QString kType = QStringLiteral("type");
inline const QString kCode = QStringLiteral("code");
inline const QString kVersion = QStringLiteral("version");
inline const QString kHash = QStringLiteral("hash");
inline const QString kDir = QStringLiteral("dir");
inline const QString kItem = QStringLiteral("item");

// The data file: positions/dir/element, future/element.
inline const QString kPositions = QStringLiteral("positions");
inline const QString kMuni = QStringLiteral("muni");
inline const QString kFuture = QStringLiteral("future");
inline const QString kElement = QStringLiteral("element");
inline const QString kStop = QStringLiteral("stop");
inline const QString kSip = QStringLiteral("sip");
inline const QString kNpir = QStringLiteral("npir");
inline const QString kInvestProject = QStringLiteral("investproject");
inline const QString kServerId = QStringLiteral("serverid");
inline const QString kImportSuma = QStringLiteral("importsuma");
inline const QString kCount = QStringLiteral("count");
inline const QString kYear1 = QStringLiteral("year1");
inline const QString kYear2 = QStringLiteral("year2");
inline const QString kDescr = QStringLiteral("descr");
inline const QString kSupplier = QStringLiteral("supplier");
inline const QString kRealize = QStringLiteral("realize");
inline const QString kStage = QStringLiteral("stage");
inline const QString kFounds = QStringLiteral("founds");
inline const QString kRegion = QStringLiteral("region");
inline const QString kRegionName = QStringLiteral("regionname");
inline const QString kInvestProjectSum = QStringLiteral("investprojectsum");
inline const QString kFunctions = QStringLiteral("functions");
inline const QString kPolitics = QStringLiteral("politics");
// The amounts: total/pos/src, group/raz/src, group/pos/src.
inline const QString kTotal = QStringLiteral("total");
inline const QString kGroup = QStringLiteral("group");
inline const QString kRaz = QStringLiteral("raz");
inline const QString kPos = QStringLiteral("pos");
inline const QString kSrc = QStringLiteral("src");
inline const QString kAssimilate = QStringLiteral("assimilate");
inline const QString kA1 = QStringLiteral("a1");
inline const QString kA2 = QStringLiteral("a2");
inline const QString kA3 = QStringLiteral("a3");
inline const QString kA4 = QStringLiteral("a4");
// The four quarters' attributes, the first quarter at 0.
inline const QString* const kQuarters[] = {&kA1, &kA2, &kA3, &kA4};
// The project card (card/item) and its tables (table/item, table/docs).
inline const QString kCard = QStringLiteral("card");
inline const QString kFile = QStringLiteral("file");
inline const QString kTable = QStringLiteral("table");
inline const QString kDocs = QStringLiteral("docs");
inline const QString kValue = QStringLiteral("value");
// A package's root adds these to the data file's.
inline const QString kRazpId = QStringLiteral("razpid");
inline const QString kWorkPeriod = QStringLiteral("workperiod");

// The structure file.
inline const QString kNomenclatures = QStringLiteral("nomenclatures");
inline const QString kExternalId = QStringLiteral("externalid");
inline const QString kDirectories = QStringLiteral("directories");
inline const QString kApendixes = QStringLiteral("apendixes");
inline const QString kApendix = QStringLiteral("apendix");
inline const QString kColName = QStringLiteral("colname");
inline const QString kColTitle = QStringLiteral("coltitle");
inline const QString kContentU = QStringLiteral("contentu");
inline const QString kContentB = QStringLiteral("contentb");
inline const QString kContentO = QStringLiteral("contento");

// The configuration.
inline const QString kConfiguration = QStringLiteral("configuration");
inline const QString kWorkYear = QStringLiteral("workyear");
inline const QString kWorkPart = QStringLiteral("workpart");
inline const QString kWorkReport = QStringLiteral("workreport");
inline const QString kWorkRazp = QStringLiteral("workrazp");
inline const QString kRazpName = QStringLiteral("razpname");
inline const QString kWorkId = QStringLiteral("workid");
inline const QString kTemp = QStringLiteral("temp");
inline const QString kSort = QStringLiteral("sort");
inline const QString kDetails = QStringLiteral("details");
// An investor entry's contact persons: the name (p), telephone (t) and fax
// (f) of who prepared the forms, the head of finance and the chief accountant.
inline const QString kPCreated = QStringLiteral("pCreated");
inline const QString kTCreated = QStringLiteral("tCreated");
inline const QString kFCreated = QStringLiteral("fCreated");
inline const QString kPFsu = QStringLiteral("pFSU");
inline const QString kTFsu = QStringLiteral("tFSU");
inline const QString kFFsu = QStringLiteral("fFSU");
inline const QString kPAccount = QStringLiteral("pAccount");
inline const QString kTAccount = QStringLiteral("tAccount");
inline const QString kFAccount = QStringLiteral("fAccount");

} // namespace core::names
