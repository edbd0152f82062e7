/*
 * Builds the signed markup of export packages. ExportOne turns one data file into a package: it
 * loads the file, drops future objects, prepares the root with BeginPackageRoot, checks and prunes
 * each object, and ends with FinishPackageRoot, which signs. BuildConsolidatedPackage wraps
 * several such signed roots in one `all` root and signs that in turn. Signing comes last in both
 * paths, because a change made to the tree afterwards would no longer match the digest.
 */
#include "packages.h"

#include "app_state.h"
#include "configuration.h"
#include "helpers.h"
#include "messages.h"
#include "razp_entries.h"
#include "records.h"
#include "structure.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>

namespace names = core::names;

namespace investors {

namespace {
PackageProgress g_silent;
// Lets ExportOne report progress without testing for null. The shared object has empty methods and
// holds no state, so sharing it between calls has no effect.
PackageProgress& orSilent(PackageProgress* p) { return p ? *p : g_silent; }
} // namespace

QString PackageDeclaration() { return QStringLiteral("<?xml version='1.0' encoding='windows-1251'?>"); }

void BeginPackageRoot(xml::Document& doc, const QString& version)
{
    // Emptying `hash` first removes the digest of an earlier signing and, on a root without the
    // attribute, gives it its place ahead of `version`.
    xml::Node root = doc.root();
    core::SetAttr(root, names::kHash, QString());
    core::SetAttr(root, names::kVersion, version);
}

QString FinishPackageRoot(xml::Document& doc, int workYear, int workPart, const QString& workid,
                          const QString& razpname, const QString& razpid)
{
    xml::Node root = doc.root();
    core::SetAttr(root, names::kWorkPeriod, qint64(workYear));
    core::SetAttr(root, names::kWorkPart, qint64(workPart));
    core::SetAttr(root, names::kWorkId, workid);
    core::SetAttr(root, names::kRazpName, razpname);
    core::SetAttr(root, names::kRazpId, razpid);
    // The identification is part of what is signed, so all five attributes must be set before this
    // call.
    return core::SignedRootMarkup(doc);
}

bool BuildConsolidatedPackage(xml::Document& out, const QStringList& memberMarkups, int workYear, int workPart,
                              QString* reason, QString* markup)
{
    // Members must be bare root markup: an XML declaration inside `all` would make the text
    // malformed. Members A and B give the declaration, then <all>, A and B each on a new line,
    // then </all>; an empty list still gives a readable, empty `all`.
    QString text = PackageDeclaration() + QStringLiteral("<all>");
    for (const QString& member : memberMarkups)
        text += QStringLiteral("\r\n") + member;
    text += QStringLiteral("</all>");
    if (!out.loadText(text)) {
        if (reason)
            *reason = out.parseError().reason;
        return false;
    }
    xml::Node root = out.root();
    core::SetAttr(root, names::kWorkPeriod, qint64(workYear));
    core::SetAttr(root, names::kWorkPart, qint64(workPart));
    core::SetAttr(root, names::kRazpName, QStringLiteral("*** ОБОБЩЕНИ ДАННИ ***"));
    core::SetAttr(root, names::kRazpId, QStringLiteral("total"));
    // The `all` root starts without attributes, so the order of these calls is the order in the
    // file, with `hash` last. In a member package BeginPackageRoot puts it before the
    // identification.
    core::SetAttr(root, names::kHash, QString());
    const QString signedMarkup = core::SignedRootMarkup(out);
    if (markup)
        *markup = signedMarkup;
    return true;
}

QString PackageKindText(int workPart)
{
    // Parts 0 and 5 have titles of their own; another number goes into the report title, so 3
    // gives "Отчет 3 тримесечие".
    if (workPart == 0)
        return QStringLiteral("Инвестиционен план");
    if (workPart == 5)
        return QStringLiteral("Средносрочна инвестиционна програма");
    return QStringLiteral("Отчет ") + QString::number(workPart) + QStringLiteral(" тримесечие");
}

QString ProposedPackageName(const core::AppState& state)
{
    // With sSort set, WorkRazp "abc", year 2024 and part 2 this gives "ovlrk_abc_2024_2.xml".
    return (state.sSort ? QStringLiteral("ovlrk_") : QStringLiteral("ovlrm_")) + state.WorkRazp + QLatin1Char('_') +
           QString::number(state.WorkYear) + QLatin1Char('_') + QString::number(state.WorkPart) +
           QStringLiteral(".xml");
}

QString PackageNameRefusal(const QString& trimmedName)
{
    if (trimmedName.isEmpty())
        return QStringLiteral("Не сте въвели име на пакета за Дрестан");
    // Stops at the first refused character and names it in the message. The dot is let through so
    // that a name can carry its ".xml" ending.
    for (const QChar c : trimmedName) {
        if (!(core::IsFolderIdCharacter(c) || c == QLatin1Char('-') || c == QLatin1Char('.')))
            return QStringLiteral("Има непозволени символи за име на пакет за Дрестан (") + QString(c) +
                   QStringLiteral(") . Използвайте само символи '-' (тире) , '0-9' и 'a-z' (латиница)");
    }
    return {};
}

bool ExportOne(core::AppState& state, ui::Messages& msg, const QString& RazpID, QString& sXMLContent,
               PackageProgress* progressOrNull)
{
    PackageProgress& progress = orSilent(progressOrNull);
    // A missing entry gives an empty name and object number 0 rather than
    // stopping: the data file is what the package carries.
    const xml::Node entry = RazpEntryById(state.ConfigDoc, RazpID);
    const QString name = entry.text();
    const QString year = QString::number(state.WorkYear);
    // Returns false itself, so a failed check can report and leave in one statement. sXMLContent
    // is assigned just before the successful return, so a refusal leaves the caller's text as it
    // was.
    const auto refuse = [&](const QString& reason) {
        msg.error(QStringLiteral("Грешка във файл с данни за инвеститор ") + name + QStringLiteral(" за ") + year +
                  QStringLiteral("\n") + reason + QStringLiteral("\n") +
                  QStringLiteral("Генерацията на пакета е прекратена"));
        return false;
    };
    // "common" has no entry of its own but is a folder id like the others.
    if (!core::IsUsableRazpEntryId(RazpID))
        return refuse(core::RefusedRazpIdText(RazpID));

    const QString path = QDir(state.DataFolderFor(RazpID)).filePath(QStringLiteral("Elm%1.xml").arg(year));
    xml::Document doc;
    if (!doc.loadFile(path))
        return refuse(doc.parseError().reason);
    // A well-formed file with another root would load without error, so the root name is checked
    // before anything is changed or signed.
    if (doc.root().name() != names::kPositions)
        return refuse(QStringLiteral("неочакван основен елемент <%1>").arg(doc.root().name()));

    for (xml::Node future : doc.root().childElements(names::kFuture))
        future.remove();
    BeginPackageRoot(doc, state.StrDoc.root().attr(names::kVersion));

    const core::StructureLookups lookups(state);
    // Selected after the future objects are removed, so an `element` inside one of them is neither
    // checked nor counted.
    const QList<xml::Node> elements = doc.select(QStringLiteral("//element"));
    // One step more than there are objects: with 3 objects the range is 4 and the loop ends at 3,
    // leaving the last step to the caller.
    progress.setRange(int(elements.size()) + 1);
    int value = 0;
    progress.setValue(value);
    for (const xml::Node& element : elements) {
        core::clsElement record(state);
        core::ElementReading reading;
        reading.lookups = &lookups;
        record.LoadFromXMLNode(element, reading);
        // Runs before the pruning, so the check sees the object with the card items it has in the
        // data file.
        const QString failures = record.isCorrect(element, lookups);
        // Only this copy loses the card items outside the object's card
        // structure; the working data keep them.
        core::PruneCardItems(record, element, lookups);
        if (!failures.isEmpty()) {
            const ui::Answer a = msg.question(
                QStringLiteral("Инвеститор ") + name + QStringLiteral("\n\n") + failures +
                    QStringLiteral("Натиснете OK за продължение с проверка на останалите обекти или Cancel за отказ "
                                   "от експорта"),
                QStringLiteral("Грешка"), ui::Buttons::OkCancel, ui::Icon::Critical, ui::Answer::Ok);
            // OK keeps the faulty object in the package and goes on to the next one; another
            // answer ends the export without a further message.
            if (a != ui::Answer::Ok)
                return false;
        }
        progress.setValue(++value);
    }

    // The import reads `workid` as digits, so an entry without a number, or a missing entry, gives
    // "0" and not an empty value.
    const QString workid = state.WorkRazp == QLatin1String("common")
                               ? QStringLiteral("0")
                               : core::ZeroIfEmpty(core::GetAttr(entry, names::kWorkId));
    sXMLContent = FinishPackageRoot(doc, state.WorkYear, state.WorkPart, workid, name, RazpID);
    return true;
}

} // namespace investors
