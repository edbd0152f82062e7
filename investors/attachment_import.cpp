#include "attachment_import.h"

#include "app_state.h"
#include "attachments.h"
#include "messages.h"
#include "xml_document.h"
#include "xml_tools.h"

#include <QDir>
#include <QFileInfo>

namespace investors {

namespace {

// A package made in the program folder itself carries the program's own
// "forexport": nothing to copy, nothing to ask.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

bool confirmOverwrite(ui::Messages& msg, const QString& target)
{
    return msg.question(QStringLiteral("Файлът ") + target +
                            QStringLiteral(" съществува на указаната дестинация. Потвърдете презапис!"),
                        QStringLiteral("Внимание"), ui::Buttons::OkCancel, ui::Icon::Exclamation,
                        ui::Answer::Ok) == ui::Answer::Ok;
}

} // namespace

AttachmentPlan PlanAttachments(const core::AppState& state, ui::Messages& msg, const xml::Document& package,
                               const QString& packageFolder)
{
    AttachmentPlan plan;
    const QString sourceFolder = FindSubfolder(packageFolder, QStringLiteral("forexport"));
    const QString targetFolder = QDir(state.AppDir).filePath(QStringLiteral("forexport"));
    QStringList planned;
    for (const xml::Node& element : package.select(QStringLiteral("//element"))) {
        const QString id = core::GetAttr(element, QStringLiteral("id"));
        for (const QString& name : AttachmentNames(element)) {
            const QString source = sourceFolder.isEmpty() ? QString() : AttachmentPathIn(sourceFolder, name);
            const QString target = AttachmentPathIn(targetFolder, name);
            // No link is followed at either end; an empty file is no document.
            const bool usable = !source.isEmpty() && !target.isEmpty() && IsPlainFile(source) &&
                                QFileInfo(source).size() > 0 && (!PathTaken(target) || IsPlainFile(target));
            if (!usable) {
                plan.notDelivered << id;
                continue;
            }
            if (planned.contains(target) || sameFile(source, target))
                continue;
            if (PathTaken(target) && !confirmOverwrite(msg, target)) {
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
           QDir(state.AppDir).filePath(QStringLiteral("forexport")) + QLatin1Char('/');
}

} // namespace investors
