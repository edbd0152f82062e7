/*
 * Sorts the documents named by a package's objects into those to copy and those that will not
 * arrive, without copying anything itself. PlanAttachments checks the target folder first, then
 * resolves each name at both ends, tests the files and only then asks about overwriting.
 * NotDeliveredText words the warning for one id from notDelivered.
 */
#include "attachment_import.h"

#include "app_state.h"
#include "attachment_names.h"
#include "attachments.h"
#include "helpers.h"
#include "messages.h"
#include "xml_document.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QFileInfo>

namespace names = core::names;

namespace investors {

namespace {

// A package made in the program folder itself carries the program's own
// "forexport": nothing to copy, nothing to ask.
bool sameFile(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a missing file, so without the empty test two missing files
    // would count as the same.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

AttachmentPlan PlanAttachments(const core::AppState& state, ui::Messages& msg, const xml::Document& package,
                               const QString& packageFolder)
{
    AttachmentPlan plan;
    // Empty when the package has no such folder; every name then ends in notDelivered.
    const QString sourceFolder = FindSubfolder(packageFolder, QStringLiteral("forexport"));
    const QString targetFolder = core::ForExportFolder(state);
    const QList<xml::Node> elements = package.select(QStringLiteral("//element"));
    // A package that names no documents still gets an ordinary, empty plan here.
    if (!core::IsOwnFolder(state, targetFolder)) {
        for (const xml::Node& element : elements)
            if (!AttachmentNames(element).isEmpty()) {
                plan.refusedFolder = targetFolder;
                return plan;
            }
    }
    // Targets already accepted: two objects naming one document give one copy and one question.
    QStringList planned;
    for (const xml::Node& element : elements) {
        const QString id = core::GetAttr(element, names::kId);
        for (const QString& name : AttachmentNames(element)) {
            // A refused name or a link at either end leaves its path empty;
            // an empty file is no document.
            const QString source =
                sourceFolder.isEmpty() ? QString() : core::CheckedAttachmentPath(sourceFolder, name).path;
            const QString target = core::CheckedAttachmentPath(targetFolder, name).path;
            const bool usable = !source.isEmpty() && !target.isEmpty() && IsPlainFile(source) &&
                                QFileInfo(source).size() > 0 && (!PathTaken(target) || IsPlainFile(target));
            if (!usable) {
                plan.notDelivered << id;
                continue;
            }
            // Has to come before the question, or the user would be asked to overwrite a file with
            // itself.
            if (planned.contains(target) || sameFile(source, target))
                continue;
            if (PathTaken(target) && core::AskOverwrite(msg, target) != ui::Answer::Ok) {
                plan.notDelivered << id;
                continue;
            }
            planned << target;
            plan.copies.append({source, target});
        }
    }
    return plan;
}

QString NotDeliveredText(const core::AppState& state, const QString& objectId)
{
    return QStringLiteral("За обект ") + objectId +
           QStringLiteral(" има посочен файл, в данните за инвестиционни предложения, който не е доставен с пакета! "
                          "Можете да копирате файла на ръка в директория ") +
           core::ForExportFolder(state) + QLatin1Char('/');
}

} // namespace investors
