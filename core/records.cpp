/*
 * Fills records from the nodes of the data document and writes an element's own fields back. The
 * small records each read one src node, while clsElement::LoadFromXMLNode walks an object's
 * children once, sums the src amounts under its total and group blocks, and reports each src to
 * reading.amounts when one is given. Loading resets a record before it reads, and number texts
 * that cannot be read fall back to a default instead of failing. SavetoXMLNode leaves the summed
 * amounts out, since they come from the src nodes.
 */
#include "records.h"

#include "app_state.h"
#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <optional>

namespace core {

namespace {

// Numbers are read from the document's bytes where it holds them in one
// piece: a data file has hundreds of thousands.
std::int32_t attrNumber(const xml::Node& n, const QString& name)
{
    // The view is used only when attrInPlace succeeds; otherwise the value is fetched as a string.
    // Both ways read by the same rules, and a text that is no number or exceeds 32 bits gives 0.
    QByteArrayView bytes;
    return n.attrInPlace(name, &bytes) ? ToInt32Or(bytes, 0) : ToInt32Or(n.attr(name), 0);
}

// A year outside 16 bits, or not a number, reads as the system's year
// (asked only then: the clock is not free, and a data file has thousands).
std::int16_t yearOr(const QString& text, const AppState& state)
{
    if (const std::optional<std::int16_t> year = ToInt16(text))
        return *year;
    return static_cast<std::int16_t>(state.currentSystemYear());
}

// "0" or "" is 0; anything else its value (a value that is not a number
// counts as 0 rather than failing).
std::int32_t zeroOrValue(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("0"))
        return 0;
    return ToInt32Or(text, 0);
}

// The amount a src node's text stands for: numeric → value, else 0.
std::int32_t amountOf(const xml::Node& src)
{
    QByteArrayView bytes;
    return src.textInPlace(&bytes) ? ToInt32Or(bytes, 0) : ToInt32Or(src.text(), 0);
}

void readQuarters(const xml::Node& n, std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4)
{
    a1 = attrNumber(n, names::kA1);
    a2 = attrNumber(n, names::kA2);
    a3 = attrNumber(n, names::kA3);
    a4 = attrNumber(n, names::kA4);
}

// A period outside 1 to 4 has no quarter and gives 0.
std::int32_t quarter(std::int16_t period, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4)
{
    switch (period) {
    case 1: return a1;
    case 2: return a2;
    case 3: return a3;
    case 4: return a4;
    default: return 0;
    }
}
} // namespace

// ---------------------------------------------------------------- clsPos

void clsPos::Initialize()
{
    // An ID of -1 marks a record that was never filled; a node whose id cannot be read gives 0
    // instead.
    ID = -1;
    a1 = a2 = a3 = a4 = 0;
    Suma = 0;
}

void clsPos::LoadFromXMLNode(const xml::Node& CurNode)
{
    // The reset comes before the null test, so a record used again for a null node does not keep
    // the amounts of the previous one.
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, names::kId);
    readQuarters(CurNode, a1, a2, a3, a4);
    Suma = amountOf(CurNode);
}

std::int32_t clsPos::AssimaleteToPeriod(std::int16_t curPeriod) const { return quarter(curPeriod, a1, a2, a3, a4); }

// Sums the quarters strictly before the period: with 10, 20 and 30 in the first three, period 3
// gives 30 and period 4 gives 60. Period 1 has nothing before it and gives 0. The sum is widened
// first because two 32-bit amounts can already exceed 32 bits.
std::int64_t clsPos::AssimilatedBeforePeriod(std::int16_t curPeriod) const
{
    switch (curPeriod) {
    case 2: return a1;
    case 3: return std::int64_t(a1) + a2;
    case 4: return std::int64_t(a1) + a2 + a3;
    default: return 0;
    }
}

// ---------------------------------------------------------------- clsRaz

void clsRaz::Initialize()
{
    ID = -1;
    RazType.clear();
    a1 = a2 = a3 = a4 = 0;
    Suma = 0;
}

void clsRaz::LoadFromXMLNode(const xml::Node& CurNode)
{
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, names::kId);
    RazType = CurNode.attr(names::kType);
    readQuarters(CurNode, a1, a2, a3, a4);
    Suma = amountOf(CurNode);
}

std::int32_t clsRaz::AssimaleteToPeriod(std::int16_t curPeriod) const { return quarter(curPeriod, a1, a2, a3, a4); }

// ---------------------------------------------------------------- clsAllPeriod

void clsAllPeriod::Initialize()
{
    ID = -1;
    Suma = 0;
    Assimilate = 0;
}

void clsAllPeriod::LoadFromXMLNode(const xml::Node& CurNode)
{
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, names::kId);
    Assimilate = attrNumber(CurNode, names::kAssimilate);
    Suma = amountOf(CurNode);
}

// ---------------------------------------------------------------- clsElement

clsElement::clsElement(const AppState& state) : state_(state) {}

void clsElement::Initialize()
{
    Future = 0;
    ID = 0;
    StopObject = QStringLiteral("0");
    Name.clear();
    // These years hold only until a node is loaded: LoadFromXMLNode replaces a year it cannot read
    // with the system's year, not with WorkYear.
    Year1 = Year2 = static_cast<std::int16_t>(state_.WorkYear);
    Descr.clear();
    Count = 1;
    Supplier.clear();
    ImportSuma = 0;
    Realize = 0;
    SIP = QStringLiteral("0");
    Stage.clear();
    Founds.clear();
    Region.clear();
    RegionName.clear();
    // The load adds to these sums block by block, so they have to start from zero.
    SumaRaz = SumaPos = Suma = Assimilate = 0;
    Politics = Functions = 0;
    InvestProject = 0;
    InvestProjectSum = 0;
}

namespace {

// total/pos/src: the estimate and the amount assimilated before the year.
void readTotal(const xml::Node& total, std::int64_t& suma, std::int64_t& assimilate, ElementAmounts* amounts)
{
    // Adds to the caller's sums and never resets them, so an object with several total children
    // gets the sum of them all.
    for (xml::Node pos = total.firstChildElement(names::kPos); pos; pos = pos.nextSiblingElement(names::kPos))
        for (xml::Node src = pos.firstChildElement(names::kSrc); src; src = src.nextSiblingElement(names::kSrc)) {
            // Both branches must give the same sums. The full record is built only when there is a
            // receiver for it.
            if (amounts) {
                clsAllPeriod rec;
                rec.LoadFromXMLNode(src);
                suma += rec.Suma;
                assimilate += rec.Assimilate;
                amounts->estimate(src, rec);
            } else {
                // As the record reads them, without its id.
                suma += amountOf(src);
                assimilate += attrNumber(src, names::kAssimilate);
            }
        }
}

// group/raz/src and group/pos/src: the section's task by source and by cost type.
void readGroup(const xml::Node& group, std::int64_t& sumaRaz, std::int64_t& sumaPos, ElementAmounts* amounts)
{
    // The receiver hears of the group before any src inside it, so it can tell which group the
    // following records belong to.
    if (amounts)
        amounts->group(group);
    // The blocks are taken in document order, so raz and pos records reach the receiver mixed as
    // they stand in the group.
    for (xml::Node block = group.firstChildElement(); block; block = block.nextSiblingElement()) {
        const bool isRaz = block.hasName(names::kRaz);
        if (!isRaz && !block.hasName(names::kPos))
            continue;
        for (xml::Node src = block.firstChildElement(names::kSrc); src; src = src.nextSiblingElement(names::kSrc)) {
            if (!amounts) {
                (isRaz ? sumaRaz : sumaPos) += amountOf(src);
            } else if (isRaz) {
                clsRaz rec;
                rec.LoadFromXMLNode(src);
                sumaRaz += rec.Suma;
                amounts->source(src, rec);
            } else {
                clsPos rec;
                rec.LoadFromXMLNode(src);
                sumaPos += rec.Suma;
                amounts->cost(src, rec);
            }
        }
    }
}

} // namespace

void clsElement::LoadFromXMLNode(const xml::Node& CurNode, const ElementReading& reading)
{
    // Without this reset, loading a second node into the same element would add its amounts to
    // those of the first.
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, names::kId);
    ServerID = attrNumber(CurNode, names::kServerId);
    StopObject = CurNode.attr(names::kStop);

    // One pass over the children instead of a lookup per field; as with a
    // lookup, the first child of a name counts. Every total and every group
    // counts, as every total/pos/src and group/*/src of a selection would.
    QString year1, year2, count, importsuma, realize, ips, functions, politics;
    // The name is held by reference and the target by pointer, so whatever a row names must
    // outlive the table.
    struct Field {
        const QString& name;
        QString* target;
        bool seen;
    };
    // Text fields go straight into the members. Fields that need converting are gathered in local
    // strings first and read after the loop, so a child that is absent is treated like an empty
    // one.
    Field fields[] = {
        {names::kName, &Name, false},
        {names::kSupplier, &Supplier, false},
        {names::kDescr, &Descr, false},
        {names::kStage, &Stage, false},
        {names::kFounds, &Founds, false},
        {names::kRegion, &Region, false},
        {names::kRegionName, &RegionName, false},
        {names::kYear1, &year1, false},
        {names::kYear2, &year2, false},
        {names::kCount, &count, false},
        {names::kImportSuma, &importsuma, false},
        {names::kRealize, &realize, false},
        {names::kInvestProjectSum, &ips, false},
        {names::kFunctions, &functions, false},
        {names::kPolitics, &politics, false},
    };
    for (xml::Node child = CurNode.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (child.hasName(names::kGroup)) {
            readGroup(child, SumaRaz, SumaPos, reading.amounts);
            continue;
        }
        if (child.hasName(names::kTotal)) {
            readTotal(child, Suma, Assimilate, reading.amounts);
            continue;
        }
        for (Field& f : fields) {
            // The flag decides, not the text: an empty first child still counts, and a later one
            // of the same name is ignored.
            if (!f.seen && child.hasName(f.name)) {
                *f.target = child.text();
                f.seen = true;
                break;
            }
        }
    }

    Year1 = yearOr(year1, state_);
    Year2 = yearOr(year2, state_);
    // Not a number: the default 1. A number beyond 32 bits is no quantity
    // the object can have: 0, which the validation reports.
    Count = HasNumberForm(count) ? ToInt32Or(count, 0) : 1;
    ImportSuma = ToInt32Or(importsuma, 0);
    // Only 0 to 4 are kept, after rounding: "4,5" becomes 4, while "4,6" becomes 5 and so 0.
    Realize = ToInt16Or(realize, 0);
    if (Realize < 0 || Realize > 4)
        Realize = 0;
    // Here only the exact text "1" sets the mark. The two flags below work the other way round:
    // any text except "" and "0" sets them.
    SIP = CurNode.attr(names::kSip) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString future = CurNode.attr(names::kFuture);
    Future = (future.isEmpty() || future == QLatin1String("0")) ? 0 : 1;
    const QString ip = CurNode.attr(names::kInvestProject);
    InvestProject = (ip.isEmpty() || ip == QLatin1String("0")) ? 0 : 1;
    InvestProjectSum = zeroOrValue(ips);
    Functions = zeroOrValue(functions);
    Politics = zeroOrValue(politics);
    // A politics number that is not among the known strategies is cleared to 0, but only when the
    // reading asks for the check. With lookups at hand the answer comes from them; otherwise the
    // strategies document is searched for each object loaded.
    if (reading.checkPolitics && Politics >= 1 && reading.lookups) {
        if (!reading.lookups->isStrategy(Politics))
            Politics = 0;
    } else if (reading.checkPolitics && Politics >= 1) {
        const xml::Node strategies = state_.StrDoc.selectSingle(QStringLiteral("/nomenclatures/strategies"));
        if (strategies.selectSingle(QStringLiteral(".//dir") + IdPredicate(QString::number(Politics))).isNull())
            Politics = 0;
    }

    // This number belongs to the node that holds the object, so it depends on where the object
    // stands in the tree, and saving does not write it.
    const xml::Node parent = CurNode.parent();
    const QString parentId = parent.attr(names::kId);
    EBKId = parentId.isEmpty() ? 0 : ToInt32Or(parentId, 0);
}

// Writes into the node given and does nothing for a null one. Values go back as the load
// understood them, not as the file spelled them: a Politics cleared by the check is stored as 0.
void clsElement::SavetoXMLNode(xml::Node Object) const
{
    if (Object.isNull())
        return;
    SetAttr(Object, names::kId, ID);
    SetAttr(Object, names::kStop, StopObject);
    SetChildText(Object, names::kName, Name.trimmed());
    SetChildText(Object, names::kImportSuma, NumberText(ImportSuma));
    SetChildText(Object, names::kCount, NumberText(Count));
    // A year that could not be read at loading is stored here as the system year it was replaced
    // with.
    SetChildText(Object, names::kYear1, NumberText(Year1));
    SetChildText(Object, names::kYear2, NumberText(Year2));
    SetChildText(Object, names::kDescr, Descr.trimmed());
    SetChildText(Object, names::kSupplier, Supplier.trimmed());
    SetChildText(Object, names::kRealize, NumberText(Realize));
    SetChildText(Object, names::kStage, Stage);
    SetChildText(Object, names::kFounds, Founds);
    SetChildText(Object, names::kRegion, Region);
    SetChildText(Object, names::kRegionName, RegionName);
    SetChildText(Object, names::kInvestProjectSum, NumberText(InvestProjectSum));
    // The three flags are written in plain form, so a future attribute of "yes" comes back as "1".
    SetAttr(Object, names::kSip, SIP);
    SetAttr(Object, names::kFuture, qint64(Future));
    SetAttr(Object, names::kInvestProject, qint64(InvestProject));
    SetChildText(Object, names::kFunctions, NumberText(Functions));
    SetChildText(Object, names::kPolitics, NumberText(Politics));
}

} // namespace core
