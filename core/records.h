#pragma once

// The record classes of an investment object and its amounts. Each is read
// from its node with LoadFromXMLNode (which runs Initialize first); only the
// object record writes itself back; amounts are written by the editors.

#include "xml_document.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

namespace core {

struct AppState;

// What the object checks look up in the structure file, taken from it once
// for a whole data file instead of a query per object: the classification's
// directories by their chain of steps, the ids of the sources and cost
// types, the card items of each value class and the strategies' ids. Valid
// while StrDoc and its cached lists stay as they were.
class StructureLookups {
public:
    explicit StructureLookups(const AppState& state);

    // The directory a chain of (name, id) steps under the classification
    // selects, the first in document order as a path would: 1 when it has a
    // `dir` child, 0 when not, -1 when there is none.
    int directoryHasSubdirectory(const QString& chainKey) const;
    // The key of a chain, one step appended at a time.
    static void appendStep(QString& key, const QString& name, const QString& id);

    bool isSource(std::int32_t id) const { return sources_.contains(QString::number(id)); }
    bool isCostType(std::int32_t id) const { return costTypes_.contains(QString::number(id)); }
    // The ids of every item of a card class element ("contentu", ...), at
    // any depth.
    const QSet<QString>& cardItems(const QString& cardClass) const;
    // Whether some `dir` of the structure's strategies has this id.
    bool isStrategy(std::int32_t id) const { return strategies_.contains(QString::number(id)); }

private:
    void addDirectories(const xml::Node& parent, const QString& parentKey);

    QHash<QString, bool> directories_;
    QSet<QString> sources_, costTypes_, strategies_;
    QHash<QString, QSet<QString>> cardItems_;
};

// One amount per cost type: a pos/src node, in a group or under total.
class clsPos {
public:
    std::int32_t ID = 0;
    std::int32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    std::int32_t Suma = 0;

    void Initialize();
    void LoadFromXMLNode(const xml::Node& CurNode);
    std::int32_t AssimaleteToPeriod(std::int16_t curPeriod) const;
    std::int64_t AssimilatedBeforePeriod(std::int16_t curPeriod) const;
};

// One amount per source of financing: a group/raz/src node.
class clsRaz {
public:
    std::int32_t ID = 0;
    QString RazType;
    std::int32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;
    std::int32_t Suma = 0;

    void Initialize();
    void LoadFromXMLNode(const xml::Node& CurNode);
    std::int32_t AssimaleteToPeriod(std::int16_t curPeriod) const;
};

// One total-estimate entry: a total/pos/src node.
class clsAllPeriod {
public:
    std::int32_t ID = 0;
    std::int32_t Suma = 0;
    std::int32_t Assimilate = 0;

    void Initialize();
    void LoadFromXMLNode(const xml::Node& CurNode);
};

// Receives an object's amounts one by one while clsElement reads them into
// its sums, each read by its record class: whoever needs them singly takes
// them from the same pass, so that they and the sums cannot disagree.
class ElementAmounts {
public:
    virtual ~ElementAmounts() = default;
    // Every total/pos/src, in document order.
    virtual void estimate(const xml::Node& src, const clsAllPeriod& amount) = 0;
    // Every group, before the amounts it holds ...
    virtual void group(const xml::Node& group) = 0;
    // ... and its pos/src and raz/src, in document order.
    virtual void cost(const xml::Node& src, const clsPos& amount) = 0;
    virtual void source(const xml::Node& src, const clsRaz& amount) = 0;
};

// What a reading of an object takes besides its members.
struct ElementReading {
    // Whether the policy id is checked against the structure's strategies.
    // Unchecked, it is the id as the file holds it: the reports, which
    // never show it, leave out that lookup per object.
    bool checkPolitics = true;
    // Receives the amounts as they are read; none when null.
    ElementAmounts* amounts = nullptr;
    // The structure's lookups to check it against; StrDoc is asked when null.
    const StructureLookups* lookups = nullptr;
};

// One investment object: an element node of the data file.
class clsElement {
public:
    explicit clsElement(const AppState& state);

    std::uint8_t Future = 0;
    std::int32_t ID = 0;
    QString StopObject;
    QString Name;
    std::int16_t Year1 = 0, Year2 = 0;
    QString Descr;
    std::int32_t Count = 0;
    QString Supplier;
    std::int32_t ImportSuma = 0;
    std::int16_t Realize = 0;
    QString SIP;
    QString Stage, Founds, Region, RegionName;
    // Sums over many amounts are kept in 64 bits so that they never wrap;
    // whoever shows or checks them reports a value beyond 32 bits.
    std::int64_t SumaRaz = 0, SumaPos = 0, Suma = 0, Assimilate = 0;
    std::int32_t ServerID = 0, EBKId = 0;
    std::int32_t Politics = 0, Functions = 0;
    std::int16_t InvestProject = 0;
    std::int32_t InvestProjectSum = 0;

    void Initialize();
    void LoadFromXMLNode(const xml::Node& CurNode) { LoadFromXMLNode(CurNode, ElementReading{}); }
    void LoadFromXMLNode(const xml::Node& CurNode, const ElementReading& reading);
    void SavetoXMLNode(xml::Node Object) const;
    // All failures of the object's checks, one line each; "" when it passes.
    // Never changes any document. Whoever checks many objects takes the
    // structure's lookups once and passes them.
    QString isCorrect(const xml::Node& oNode) const;
    QString isCorrect(const xml::Node& oNode, const StructureLookups& lookups) const;

    const AppState& state() const { return state_; }

private:
    const AppState& state_;
};

// Removes from an object's card the items that do not belong to the card
// structure of its value class. Only the package's copy is ever pruned.
void PruneCardItems(const clsElement& record, xml::Node oNode);
void PruneCardItems(const clsElement& record, xml::Node oNode, const StructureLookups& lookups);

// The card structure element ("contentu", "contentb", "contento") for a
// value as the package pruning classes it; "" for exactly 100000 or 1000000.
QString PruningCardClass(std::int64_t value);

} // namespace core
