#include "records.h"

#include "app_state.h"
#include "numbers.h"
#include "xml_tools.h"

#include <optional>

namespace core {

namespace {
const QString kId = QStringLiteral("id");

std::int32_t attrNumber(const xml::Node& n, const QString& name) { return ToInt32Or(n.attr(name), 0); }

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
std::int32_t amountOf(const xml::Node& src) { return ToInt32Or(src.text(), 0); }

void readQuarters(const xml::Node& n, std::int32_t& a1, std::int32_t& a2, std::int32_t& a3, std::int32_t& a4)
{
    a1 = attrNumber(n, QStringLiteral("a1"));
    a2 = attrNumber(n, QStringLiteral("a2"));
    a3 = attrNumber(n, QStringLiteral("a3"));
    a4 = attrNumber(n, QStringLiteral("a4"));
}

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
    ID = -1;
    a1 = a2 = a3 = a4 = 0;
    Suma = 0;
}

void clsPos::LoadFromXMLNode(const xml::Node& CurNode)
{
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, kId);
    readQuarters(CurNode, a1, a2, a3, a4);
    Suma = amountOf(CurNode);
}

std::int32_t clsPos::AssimaleteToPeriod(std::int16_t curPeriod) const { return quarter(curPeriod, a1, a2, a3, a4); }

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
    ID = attrNumber(CurNode, kId);
    RazType = CurNode.attr(QStringLiteral("type"));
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
    ID = attrNumber(CurNode, kId);
    Assimilate = attrNumber(CurNode, QStringLiteral("assimilate"));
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
    SumaRaz = SumaPos = Suma = Assimilate = 0;
    Politics = Functions = 0;
    InvestProject = 0;
    InvestProjectSum = 0;
}

namespace {

// total/pos/src: the estimate and the amount assimilated before the year.
void readTotal(const xml::Node& total, std::int64_t& suma, std::int64_t& assimilate, ElementAmounts* amounts)
{
    const QString kPos = QStringLiteral("pos");
    const QString kSrc = QStringLiteral("src");
    for (xml::Node pos = total.firstChildElement(kPos); pos; pos = pos.nextSiblingElement(kPos))
        for (xml::Node src = pos.firstChildElement(kSrc); src; src = src.nextSiblingElement(kSrc)) {
            if (amounts) {
                clsAllPeriod rec;
                rec.LoadFromXMLNode(src);
                suma += rec.Suma;
                assimilate += rec.Assimilate;
                amounts->estimate(src, rec);
            } else {
                // As the record reads them, without its id.
                suma += amountOf(src);
                assimilate += attrNumber(src, QStringLiteral("assimilate"));
            }
        }
}

// group/raz/src and group/pos/src: the section's task by source and by cost type.
void readGroup(const xml::Node& group, std::int64_t& sumaRaz, std::int64_t& sumaPos, ElementAmounts* amounts)
{
    const QString kSrc = QStringLiteral("src");
    if (amounts)
        amounts->group(group);
    for (xml::Node block = group.firstChildElement(); block; block = block.nextSiblingElement()) {
        const QString bn = block.name();
        const bool isRaz = bn == QLatin1String("raz");
        if (!isRaz && bn != QLatin1String("pos"))
            continue;
        for (xml::Node src = block.firstChildElement(kSrc); src; src = src.nextSiblingElement(kSrc)) {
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
    Initialize();
    if (CurNode.isNull())
        return;
    ID = attrNumber(CurNode, kId);
    ServerID = attrNumber(CurNode, QStringLiteral("serverid"));
    StopObject = CurNode.attr(QStringLiteral("stop"));

    // One pass over the children instead of a lookup per field; as with a
    // lookup, the first child of a name counts. Every total and every group
    // counts, as every total/pos/src and group/*/src of a selection would.
    QString year1, year2, count, importsuma, realize, ips, functions, politics;
    struct Field {
        QLatin1String name;
        QString* target;
        bool seen;
    };
    Field fields[] = {
        {QLatin1String("name"), &Name, false},
        {QLatin1String("supplier"), &Supplier, false},
        {QLatin1String("descr"), &Descr, false},
        {QLatin1String("stage"), &Stage, false},
        {QLatin1String("founds"), &Founds, false},
        {QLatin1String("region"), &Region, false},
        {QLatin1String("regionname"), &RegionName, false},
        {QLatin1String("year1"), &year1, false},
        {QLatin1String("year2"), &year2, false},
        {QLatin1String("count"), &count, false},
        {QLatin1String("importsuma"), &importsuma, false},
        {QLatin1String("realize"), &realize, false},
        {QLatin1String("investprojectsum"), &ips, false},
        {QLatin1String("functions"), &functions, false},
        {QLatin1String("politics"), &politics, false},
    };
    for (xml::Node child = CurNode.firstChildElement(); child; child = child.nextSiblingElement()) {
        const QString n = child.name();
        if (n == QLatin1String("group")) {
            readGroup(child, SumaRaz, SumaPos, reading.amounts);
            continue;
        }
        if (n == QLatin1String("total")) {
            readTotal(child, Suma, Assimilate, reading.amounts);
            continue;
        }
        for (Field& f : fields) {
            if (!f.seen && n == f.name) {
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
    Realize = ToInt16Or(realize, 0);
    if (Realize < 0 || Realize > 4)
        Realize = 0;
    SIP = CurNode.attr(QStringLiteral("sip")) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    const QString future = CurNode.attr(QStringLiteral("future"));
    Future = (future.isEmpty() || future == QLatin1String("0")) ? 0 : 1;
    const QString ip = CurNode.attr(QStringLiteral("investproject"));
    InvestProject = (ip.isEmpty() || ip == QLatin1String("0")) ? 0 : 1;
    InvestProjectSum = zeroOrValue(ips);
    Functions = zeroOrValue(functions);
    Politics = zeroOrValue(politics);
    if (reading.checkPolitics && Politics >= 1) {
        const xml::Node strategies = state_.StrDoc.selectSingle(QStringLiteral("/nomenclatures/strategies"));
        if (strategies.selectSingle(QStringLiteral(".//dir") + IdPredicate(QString::number(Politics))).isNull())
            Politics = 0;
    }

    const xml::Node parent = CurNode.parent();
    const QString parentId = parent.attr(kId);
    EBKId = parentId.isEmpty() ? 0 : ToInt32Or(parentId, 0);
}

void clsElement::SavetoXMLNode(xml::Node Object) const
{
    if (Object.isNull())
        return;
    SetAttr(Object, QStringLiteral("id"), ID);
    SetAttr(Object, QStringLiteral("stop"), StopObject);
    SetChildText(Object, QStringLiteral("name"), Name.trimmed());
    SetChildText(Object, QStringLiteral("importsuma"), NumberText(ImportSuma));
    SetChildText(Object, QStringLiteral("count"), NumberText(Count));
    SetChildText(Object, QStringLiteral("year1"), NumberText(Year1));
    SetChildText(Object, QStringLiteral("year2"), NumberText(Year2));
    SetChildText(Object, QStringLiteral("descr"), Descr.trimmed());
    SetChildText(Object, QStringLiteral("supplier"), Supplier.trimmed());
    SetChildText(Object, QStringLiteral("realize"), NumberText(Realize));
    SetChildText(Object, QStringLiteral("stage"), Stage);
    SetChildText(Object, QStringLiteral("founds"), Founds);
    SetChildText(Object, QStringLiteral("region"), Region);
    SetChildText(Object, QStringLiteral("regionname"), RegionName);
    SetChildText(Object, QStringLiteral("investprojectsum"), NumberText(InvestProjectSum));
    SetAttr(Object, QStringLiteral("sip"), SIP);
    SetAttr(Object, QStringLiteral("future"), qint64(Future));
    SetAttr(Object, QStringLiteral("investproject"), qint64(InvestProject));
    SetChildText(Object, QStringLiteral("functions"), NumberText(Functions));
    SetChildText(Object, QStringLiteral("politics"), NumberText(Politics));
}

} // namespace core
