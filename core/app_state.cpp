/*
 * Derives paths, the edition check and the message target from AppState's current fields at each
 * call, so a later change of AppDir, DataPath or ExeName takes effect at once.
 */
#include "app_state.h"

#include <QDir>

namespace core {

namespace {
ui::ScriptedMessages& fallbackMessages()
{
    static ui::ScriptedMessages m;
    return m;
}
} // namespace

AppState::AppState() : now([] { return QDateTime::currentDateTime(); }) {}

QString AppState::ConfigPath() const { return QDir(AppDir).filePath(ExeName + QStringLiteral(".ini")); }

QString AppState::DataFilePath(int year) const
{
    return QDir(DataPath).filePath(QStringLiteral("Elm%1.xml").arg(year));
}

QString AppState::DataFolderFor(const QString& razpId) const
{
    return QDir(AppDir).filePath(QStringLiteral("data_") + razpId);
}

bool AppState::isLimitedEdition() const
{
    // Lower-cased first, so "OVS" matches too; the whole name must match.
    const QString e = ExeName.toLower();
    return e == QLatin1String("ovs") || e == QLatin1String("ovt");
}

int AppState::currentSystemYear() const { return now().date().year(); }

// With `messages` null, all states share one fallback object.
ui::Messages& AppState::msg() const { return messages ? *messages : fallbackMessages(); }

} // namespace core
