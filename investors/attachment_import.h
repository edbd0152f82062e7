#pragma once

// Which attached documents an imported package brings, decided before
// anything is written: each stored name checked, each source and target
// looked at without following links, and the overwrite questions asked.

#include <QList>
#include <QString>
#include <QStringList>

namespace core {
struct AppState;
}
namespace ui {
class Messages;
}
namespace xml {
class Document;
}

namespace investors {

struct PlannedCopy {
    QString source;
    QString target;
};

struct AttachmentPlan {
    QList<PlannedCopy> copies;
    // One object id per document that will not arrive: a refused name, a
    // missing, empty or linked source, a link at the target, or a declined
    // overwrite.
    QStringList notDelivered;
    // The program's "forexport" when it is a symbolic link (or lies outside
    // the program folder) and the package names documents: nothing may be
    // copied at all, and nothing was asked.
    QString refusedFolder;
};

// The documents of every object of the package, from "forexport" beside the
// package file into the program's "forexport".
AttachmentPlan PlanAttachments(const core::AppState& state, ui::Messages& msg, const xml::Document& package,
                               const QString& packageFolder);

// The warning for an object whose document was not delivered.
QString NotDeliveredText(const core::AppState& state, const QString& objectId);

} // namespace investors
