#pragma once

// The "Вид" text of one object and one source of financing in the plan
// forms: each type of the source once, with its amount, as
// "[01] - 300; [02] - 50; ", read from the data document (the grid shows
// only the source's total).

#include <QHash>
#include <QString>
#include <QVector>

namespace core {
struct AppState;
}

namespace xml {
class Node;
}

namespace excel_forms {

class SourceBreakdown {
public:
    explicit SourceBreakdown(const core::AppState& state);

    // "" when the object has no amount of the source (the cell stays
    // unwritten); "0" for a single entry of 0. With a section shown only
    // its group counts; for all sections each type's amounts over all
    // groups are added up. Amounts that are not numbers count as 0, sums
    // are 64-bit, and a type is told by its id, so two types that share a
    // code never lose an amount; a type the structure file does not list is
    // labelled with its own id.
    QString Text(const QString& objectId, const xml::Node& source) const;

private:
    // One raz/src amount of an object, as the period reads it.
    struct Entry {
        QString section; // the group's id as written
        QString sourceId;
        QString type;
        qint64 amount;
    };
    void index() const;

    const core::AppState& state_;
    // Every object's amounts by object id, gathered in one pass over the
    // document on first use rather than searched per object and source.
    mutable bool indexed_ = false;
    mutable QHash<QString, QVector<Entry>> entries_;
};

} // namespace excel_forms
