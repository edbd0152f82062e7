#pragma once

// What the fills look up in the structure file, gathered in one pass per
// fill so that no directory or amount costs a query of its own.

#include "xml_document.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace core {
struct AppState;
}

namespace report_grids {

// Position (0-based) of the first entry of a list whose `id` is an amount's
// id. The lookups compare the amount record's id, written as decimal text,
// with the entry's text exactly: an entry whose id is no such text ("01",
// " 1") matches no amount.
class IdPositions {
public:
    IdPositions() = default;
    explicit IdPositions(const QList<xml::Node>& list);
    int size() const { return size_; }
    // -1 when no entry has that id.
    int indexOf(std::int32_t id) const
    {
        for (const auto& [entry, position] : positions_)
            if (entry == id)
                return position;
        return -1;
    }

private:
    std::vector<std::pair<std::int32_t, int>> positions_; // first of each id, list order
    int size_ = 0;
};

// The amount id a text stands for when it is the decimal text of one.
std::optional<std::int32_t> CanonicalId(const QString& text);

struct ApendixInfo {
    QString id;
    QString name;
    QString code;
    QString colname;  // "" when absent
    QString coltitle; // "" when absent
    QStringList chains; // its directory chains ("1-12"), in file order
};

class StructureIndex {
public:
    explicit StructureIndex(const core::AppState& state);

    // Whether the structure file has its classification at all.
    bool hasDirectories() const { return hasDirectories_; }
    // The directory a chain of ids names, each a child of the one before,
    // from the top of the classification; null when there is none.
    const QString* directoryName(const QStringList& chain) const;
    // The first directory with that id anywhere in the classification.
    const QString* directoryNameById(const QString& id) const;

    // The specification that lists a directory chain ("1-12"); null when
    // the directory is no specification directory.
    const ApendixInfo* specificationOf(const QString& chainKey) const;
    const ApendixInfo* apendix(const QString& id) const;
    const QList<ApendixInfo>& apendixes() const { return apendixes_; }

    const IdPositions& sources() const { return sources_; }
    const IdPositions& costTypes() const { return costTypes_; }

private:
    bool hasDirectories_ = false;
    QHash<QString, QString> byChain_;
    QHash<QString, QString> byId_;
    QList<ApendixInfo> apendixes_;
    QHash<QString, int> apendixById_;
    QHash<QString, int> specificationByKey_;
    IdPositions sources_;
    IdPositions costTypes_;
};

// "1-12" for directory 12 below directory 1: how specifications name a chain.
QString ChainKey(const QStringList& chain);

} // namespace report_grids
