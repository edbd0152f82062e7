/*
 * Turns the amounts stored for an object into one text per source, listing type codes with their
 * sums. SourceBreakdown indexes the objects by id on first use, then reads and formats one object
 * per call into buffers it reuses. BreakdownsAhead runs it over a whole list on a second thread
 * and copies each result into a slot of its own. The atomic count ready_ tells the consumer which
 * slots are finished; the mutex and condition variable serve only waiting and failure.
 */
#include "source_breakdown.h"

#include "app_state.h"
#include "numbers.h"
#include "structure.h"
#include "xml_document.h"
#include "xml_names.h"

#include <algorithm>
#include <system_error>

namespace names = core::names;

namespace excel_forms {

namespace {

// Objects at any depth of the directories, in document order. An object
// holds no object, so its own subtree is not searched.
template <typename Visit>
void forEachElement(const xml::Node& node, const Visit& visit)
{
    for (xml::Node child = node.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.name() == names::kElement)
            visit(child);
        else
            forEachElement(child, visit);
    }
}

} // namespace

SourceBreakdown::SourceBreakdown(const core::AppState& state, std::vector<bool> wanted)
    : state_(state), wanted_(std::move(wanted))
{
    const int sources = int(state.RazSrcList.size());
    // Fits the flags to the source list: missing flags count as not wanted, surplus ones are
    // dropped, so the index k is valid in both.
    wanted_.resize(size_t(sources), false);
    for (const xml::Node& s : state.RazSrcList)
        sourceIds_.append(s.attr(names::kId));
    if (state.CurSection != 0)
        sectionId_ = QString::number(state.CurSection);
    // Any other WorkPart leaves quarter_ empty, and read then takes the element's text instead of
    // a quarter attribute.
    if (state.WorkPart >= 1 && state.WorkPart <= 4)
        quarter_ = *names::kQuarters[state.WorkPart - 1];
    entries_.resize(size_t(sources));
    codes_.resize(size_t(sources));
    texts_.resize(size_t(sources));
}

void SourceBreakdown::indexObjects()
{
    // Marks the walk as done even if it finds nothing, so an empty document is not searched again
    // for each object.
    indexed_ = true;
    const xml::Node root = state_.ElmDoc.root();
    if (!root.isNull())
        forEachElement(root, [&](const xml::Node& element) { objects_[element.attr(names::kId)].append(element); });
}

// The object's raz/src amounts of the wanted sources, in document order:
// each type once, with the sum over every group for all sections, or its
// first amount in the section's group.
void SourceBreakdown::read(const xml::Node& element)
{
    for (xml::Node group = element.firstChildElement(names::kGroup); !group.isNull();
         group = group.nextSiblingElement(names::kGroup)) {
        if (!sectionId_.isEmpty() && group.attr(names::kId) != sectionId_)
            continue;
        for (xml::Node raz = group.firstChildElement(names::kRaz); !raz.isNull();
             raz = raz.nextSiblingElement(names::kRaz))
            for (xml::Node src = raz.firstChildElement(names::kSrc); !src.isNull();
                 src = src.nextSiblingElement(names::kSrc)) {
                // The position in RazSrcList selects the buffer; sources outside that list are
                // skipped.
                const int k = int(sourceIds_.indexOf(src.attr(names::kId)));
                if (k < 0 || !wanted_[size_t(k)])
                    continue;
                const QString type = src.attr(names::kType);
                QVector<Entry>& list = entries_[size_t(k)];
                const auto same = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.type == type; });
                // If type 01 occurs with 100 and then 50, a single section keeps 100, while all
                // sections together give 150.
                if (same != list.end() && !sectionId_.isEmpty())
                    continue;
                // Each amount is read as 32-bit but added as 64-bit: twice 2,000,000,000 gives
                // 4,000,000,000 without overflow.
                const qint64 amount = core::ToInt32Or(quarter_.isEmpty() ? src.text() : src.attr(quarter_), 0);
                if (same != list.end())
                    same->amount += amount;
                else
                    list.append({type, amount});
            }
    }
}

const QString& SourceBreakdown::codeOf(int source, const QString& type)
{
    // Each source and type pair is looked up once and then served from the cache. A later insert
    // may invalidate the returned reference, so it should be used at once.
    QHash<QString, QString>& codes = codes_[size_t(source)];
    auto it = codes.find(type);
    if (it == codes.end()) {
        // Unknown sources and types keep their own id as the label, never
        // the code of the entry before.
        QString srcName, typeName, typeCode = type, srcCode;
        core::GetSourceInfo(state_, sourceIds_[source], type, srcName, typeName, typeCode, srcCode);
        it = codes.insert(type, typeCode);
    }
    return it.value();
}

const std::vector<QString>& SourceBreakdown::Texts(const QString& objectId)
{
    if (!indexed_)
        indexObjects();
    // Cleared before the lookup, so an unknown id returns empty texts and not those of the
    // previous object.
    for (size_t k = 0; k < texts_.size(); ++k) {
        texts_[k].clear();
        entries_[k].clear();
    }
    const auto it = objects_.constFind(objectId);
    if (it == objects_.constEnd())
        return texts_;
    for (const xml::Node& element : *it)
        read(element);
    for (size_t k = 0; k < texts_.size(); ++k) {
        const QVector<Entry>& list = entries_[k];
        // Only a lone zero is shortened to "0". Two types with zero amounts are still listed as
        // "[01] - 0; [02] - 0; ".
        if (list.size() == 1 && list.front().amount == 0) {
            texts_[k] = QStringLiteral("0");
            continue;
        }
        QString& text = texts_[k];
        for (const Entry& e : list)
            text += QLatin1Char('[') + codeOf(int(k), e.type) + QLatin1String("] - ") + QString::number(e.amount) +
                    QLatin1String("; ");
    }
    return texts_;
}

BreakdownsAhead::BreakdownsAhead(const core::AppState& state, std::vector<bool> wanted, QStringList objectIds)
    : breakdown_(std::in_place, state, std::move(wanted)), ids_(std::move(objectIds)), texts_(size_t(ids_.size()))
{
    try {
        // Started after all members exist. texts_ already has its full size, so the reader fills
        // slots without ever moving the vector under the consumer.
        reader_ = std::thread([this] { readAll(); });
    } catch (const std::system_error&) {
        readAll(); // no thread to spare: all of them now
    }
}

BreakdownsAhead::~BreakdownsAhead()
{
    // The reader checks the flag before each object, so the join waits for at most the one in
    // progress. The join is needed because destroying a joinable thread ends the program.
    stop_ = true;
    if (reader_.joinable())
        reader_.join();
}

void BreakdownsAhead::readAll()
{
    constexpr int kWakeEvery = 256;
    try {
        const int count = int(ids_.size());
        for (int i = 0; i < count && !stop_; ++i) {
            texts_[size_t(i)] = breakdown_->Texts(ids_[i]);
            // Published after the slot is written; the release pairs with the acquire in Texts, so
            // whoever sees the new count also sees the finished strings.
            ready_.store(i + 1, std::memory_order_release);
            // For 600 objects the consumer is woken at 256, 512 and 600. Taking the mutex first
            // keeps a wake-up from falling between the consumer's check and its sleep.
            if ((i + 1) % kWakeEvery == 0 || i + 1 == count) {
                const std::lock_guard<std::mutex> lock(mutex_);
                readMore_.notify_one();
            }
        }
        breakdown_.reset();
    } catch (...) {
        const std::lock_guard<std::mutex> lock(mutex_);
        failure_ = std::current_exception();
        readMore_.notify_one();
    }
}

// The index must lie within the list, since a larger one waits for a count that is never reached.
// A finished slot is not written again, so the reference holds as long as this object lives.
const std::vector<QString>& BreakdownsAhead::Texts(int index)
{
    if (ready_.load(std::memory_order_acquire) <= index) {
        std::unique_lock<std::mutex> lock(mutex_);
        readMore_.wait(lock, [&] { return ready_.load(std::memory_order_acquire) > index || failure_; });
        // A failure is rethrown only for objects the reader did not reach; those read before it
        // are still delivered.
        if (ready_.load(std::memory_order_acquire) <= index)
            std::rethrow_exception(failure_);
    }
    return texts_[size_t(index)];
}

} // namespace excel_forms
