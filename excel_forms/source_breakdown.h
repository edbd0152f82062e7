#pragma once

// The "Вид" texts of one object in the plan forms: for each source of
// financing, each of its types once, with its amount, as
// "[01] - 300; [02] - 50; ", read from the data document (the grid shows
// only the source's total).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace core {
struct AppState;
}

namespace xml {
class Node;
}

namespace excel_forms {

class SourceBreakdown {
public:
    // `wanted[k]`: whether source k of RazSrcList gets a breakdown column.
    SourceBreakdown(const core::AppState& state, std::vector<bool> wanted);

    // The texts of one object, one per source of RazSrcList, read from the
    // object's own amounts as its row is written; valid until the next
    // call. "" where the object has no amount of the source (the cell stays
    // unwritten) or the source is not wanted; "0" for a single entry of 0.
    // With a section shown only its group counts; for all sections each
    // type's amounts over all groups are added up. Amounts that are not
    // numbers count as 0, sums are 64-bit, and a type is told by its id, so
    // two types that share a code never lose an amount; a type the
    // structure file does not list is labelled with its own id.
    const std::vector<QString>& Texts(const QString& objectId);

private:
    struct Entry {
        QString type;
        qint64 amount;
    };
    void indexObjects();
    void read(const xml::Node& element);
    const QString& codeOf(int source, const QString& type);

    const core::AppState& state_;
    std::vector<bool> wanted_;
    QStringList sourceIds_;
    QString sectionId_; // "" for all sections
    QString quarter_;   // "" for the annual plan
    // The objects by id (a file may repeat an id: their amounts are read
    // together), found in one walk over the directories that does not
    // enter the objects.
    bool indexed_ = false;
    QHash<QString, QVector<xml::Node>> objects_;
    std::vector<QVector<Entry>> entries_; // by source, reused from object to object
    std::vector<QHash<QString, QString>> codes_; // type id -> printed code, by source
    std::vector<QString> texts_;
};

// The texts of a list of objects, read in the list's order on a thread of
// its own while the rows before them are written: reading an object's
// amounts is mostly waiting on memory. The data document must not change
// while this lives; nothing else of the state is read.
class BreakdownsAhead {
public:
    BreakdownsAhead(const core::AppState& state, std::vector<bool> wanted, QStringList objectIds);
    ~BreakdownsAhead();
    BreakdownsAhead(const BreakdownsAhead&) = delete;
    BreakdownsAhead& operator=(const BreakdownsAhead&) = delete;

    // SourceBreakdown::Texts of the list's object `index`, once read.
    const std::vector<QString>& Texts(int index);

private:
    void readAll();

    std::optional<SourceBreakdown> breakdown_; // freed by the reader when it is done
    const QStringList ids_;
    std::vector<std::vector<QString>> texts_; // by index in ids_
    // The objects read so far; the writer is woken every few objects only,
    // each wake-up costing more than reading one.
    std::atomic<int> ready_{0};
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::condition_variable readMore_;
    std::exception_ptr failure_; // under mutex_
    std::thread reader_;
};

} // namespace excel_forms
