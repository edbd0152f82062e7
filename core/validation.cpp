// The checks an object must pass before it leaves the installation in a
// package, and the pruning of card items on the package's copy.

#include "app_state.h"
#include "numbers.h"
#include "records.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace core {

namespace {

const QString kLetters[] = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("Г")};
const QString kCrLf = QStringLiteral("\r\n");

bool anyAbove(std::int32_t limit, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4)
{
    return a1 > limit || a2 > limit || a3 > limit || a4 > limit;
}

bool anyNegative(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4)
{
    return a1 < 0 || a2 < 0 || a3 < 0 || a4 < 0;
}

// Keys of the directory chains: XML allows neither separator in a name or value.
const QChar kNameEnd(0x01);
const QChar kStepEnd(0x02);
const QString kMappedStep = QStringLiteral("/positions/");

// The structure's directory that the object's own path selects, by the
// chain of its ancestors up to `positions`: 1 a branch, 0 a leaf, -1 none.
// An id holding "/positions/" is the one case where the path's text and its
// steps part (the text is mapped, not the steps): that path is selected as
// written.
int classificationOf(const xml::Node& oNode, const StructureLookups& lookups, const AppState& state)
{
    QList<xml::Node> chain;
    xml::Node stop;
    for (xml::Node a = oNode.parent(); a; a = a.parent()) {
        const QString name = a.name();
        if (name == names::kPositions || name == names::kFuture) {
            stop = a;
            break;
        }
        if (a.attr(names::kId).contains(kMappedStep)) {
            QString path = GetNodePath(oNode);
            path.replace(kMappedStep, QStringLiteral("/nomenclatures/directories/"));
            const xml::Node dir = state.StrDoc.selectSingle(path);
            return dir.isNull() ? -1 : dir.firstChildElement(names::kDir).isNull() ? 0 : 1;
        }
        // A prefixed name is no step a path could take.
        if (name.contains(QLatin1Char(':')))
            return -1;
        chain.prepend(a);
    }
    // Directly under the root, among the future objects or outside both,
    // the path has no step in the classification.
    if (chain.isEmpty() || stop.isNull() || stop.name() != names::kPositions)
        return -1;
    QString key;
    for (const xml::Node& step : chain)
        StructureLookups::appendStep(key, step.name(), step.attr(names::kId));
    return lookups.directoryHasSubdirectory(key);
}

} // namespace

StructureLookups::StructureLookups(const AppState& state)
{
    for (const xml::Node& src : state.RazSrcList)
        sources_.insert(src.attr(names::kId));
    for (const xml::Node& src : state.PosSrcList)
        costTypes_.insert(src.attr(names::kId));
    const xml::Node root = state.StrDoc.root();
    if (root.isNull() || root.name() != names::kNomenclatures)
        return;
    // Every element under the classification that a path of id steps can
    // reach, by its chain; walked in document order, so that the first of
    // a chain listed twice is the one kept, as a selection gives it.
    for (xml::Node d = root.firstChildElement(names::kDirectories); d; d = d.nextSiblingElement(names::kDirectories))
        addDirectories(d, QString());
    for (const QString& cls : {names::kContentU, names::kContentB, names::kContentO}) {
        QSet<QString>& ids = cardItems_[cls];
        for (const xml::Node& item : root.firstChildElement(cls).select(QStringLiteral(".//item")))
            ids.insert(item.attr(names::kId));
    }
    for (const xml::Node& dir : root.firstChildElement(QStringLiteral("strategies")).select(QStringLiteral(".//dir")))
        strategies_.insert(dir.attr(names::kId));
}

void StructureLookups::addDirectories(const xml::Node& parent, const QString& parentKey)
{
    for (xml::Node c = parent.firstChildElement(); c; c = c.nextSiblingElement()) {
        if (!c.hasAttr(names::kId))
            continue; // no id step selects it, nor anything below it
        QString key = parentKey;
        appendStep(key, c.name(), c.attr(names::kId));
        if (!directories_.contains(key))
            directories_.insert(key, !c.firstChildElement(names::kDir).isNull());
        addDirectories(c, key);
    }
}

void StructureLookups::appendStep(QString& key, const QString& name, const QString& id)
{
    key += name;
    key += kNameEnd;
    key += id;
    key += kStepEnd;
}

int StructureLookups::directoryHasSubdirectory(const QString& chainKey) const
{
    const auto it = directories_.constFind(chainKey);
    return it == directories_.constEnd() ? -1 : *it ? 1 : 0;
}

const QSet<QString>& StructureLookups::cardItems(const QString& cardClass) const
{
    static const QSet<QString> none;
    const auto it = cardItems_.constFind(cardClass);
    return it == cardItems_.constEnd() ? none : *it;
}

QString clsElement::isCorrect(const xml::Node& given) const { return isCorrect(given, StructureLookups(state_)); }

QString clsElement::isCorrect(const xml::Node& given, const StructureLookups& lookups) const
{
    xml::Node oNode = given;
    if (oNode.isNull()) {
        oNode = FindObject(state_.ElmDoc, QString::number(ID));
        if (oNode.isNull())
            return QStringLiteral("Обекта не е открит");
    }

    const QString P = QStringLiteral("Обект [") + QString::number(ID) + QStringLiteral("] ");
    const int workYear = state_.WorkYear;
    QString out;
    auto fail = [&](const QString& text) { out += P + text + kCrLf; };

    // 1. Classification: the object must sit under a leaf directory of this
    // year's classification. Only the directory its own path selects is
    // looked at, so that a municipality or a policy with the same id cannot
    // make a leaf look like a branch.
    switch (classificationOf(oNode, lookups, state_)) {
    case -1: fail(QStringLiteral(" е с позиция, която липсва в ЕБК за ") + QString::number(workYear)); break;
    case 1:
        fail(QStringLiteral(" не сложен в раздел от ЕБК на най-долно (последно в дървовидната структура) ниво от ЕБК ") +
             QString::number(workYear) + QStringLiteral(" год."));
        break;
    default: break;
    }
    // 2.
    if (StopObject != QLatin1String("1") && Suma < 1)
        fail(QStringLiteral("лоша сметна стойност на обекта!"));
    // 3.
    if (Year1 >= workYear && Assimilate > 0)
        fail(QStringLiteral("има  превишена стойност за усвоена сума в предходни години!"));
    // 4.
    if (Assimilate + SumaRaz == Suma && Year2 > workYear)
        fail(QStringLiteral("Сметната стойност на обекта е равна на годишната задача плюс усвоеното до момента, а "
                            "годината на завършване е по-голяма от текущата!"));
    // 5. Per section: sources and cost types, in document order, from the
    // object's own groups of that section.
    std::int32_t lastA4 = 0;
    const QList<xml::Node> groups = oNode.childElements(names::kGroup);
    // Calls f(src) for every src of the blocks of that name in the section's
    // groups, until f gives false.
    const auto eachSrc = [&groups](const QString& section, const QString& block, const auto& f) {
        for (const xml::Node& g : groups) {
            if (g.attr(names::kId) != section)
                continue;
            for (xml::Node b = g.firstChildElement(block); b; b = b.nextSiblingElement(block))
                for (xml::Node src = b.firstChildElement(names::kSrc); src; src = src.nextSiblingElement(names::kSrc))
                    if (!f(src))
                        return;
        }
    };
    for (int i = 1; i <= 4; ++i) {
        const QString L = kLetters[i - 1];
        const QString section = QString::number(i);
        std::int64_t sourceTotal = 0, costTotal = 0;
        eachSrc(section, names::kRaz, [&](const xml::Node& src) {
            clsRaz r;
            r.LoadFromXMLNode(src);
            if (!lookups.isSource(r.ID)) {
                fail(QStringLiteral("грешен идентификатор за вид на финансиране в група ") + L);
                return false;
            }
            if (anyAbove(r.Suma, r.a1, r.a2, r.a3, r.a4))
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за "
                                    "финансиране в група ") + L);
            if (anyNegative(r.a1, r.a2, r.a3, r.a4)) {
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за "
                                    "финансиранев група ") + L);
                return false;
            }
            sourceTotal += r.Suma;
            return true;
        });
        eachSrc(section, names::kPos, [&](const xml::Node& src) {
            clsPos p;
            p.LoadFromXMLNode(src);
            lastA4 = p.a4;
            if (!lookups.isCostType(p.ID)) {
                fail(QStringLiteral("грешен идентификатор за вид разход в група ") + L);
                return false;
            }
            if (anyAbove(p.Suma, p.a1, p.a2, p.a3, p.a4))
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в поименния "
                                    "списък с разпределение на разходите в група ") + L);
            costTotal += p.Suma;
            return true;
        });
        if (costTotal != sourceTotal)
            fail(QStringLiteral("има разлики в годишните задачи като разпределение на разходите и задача по източници "
                                "на финансиране (") + NumberText(costTotal) + QStringLiteral(" и ") +
                 NumberText(sourceTotal) + QStringLiteral(") в група ") + L);
    }
    // 6.-9.
    if (ImportSuma > SumaRaz)
        fail(QStringLiteral("импортоемкостта надвишава годишната задача!"));
    if (Count < 1)
        fail(QStringLiteral("лоша стойност за количество!"));
    if (Year2 < Year1)
        fail(QStringLiteral("Началната година не може да е > от крайната"));
    if (workYear < Year1 || workYear > Year2)
        fail(QStringLiteral("не е в обработвания период!"));
    // 10.
    if (SumaPos != SumaRaz)
        fail(QStringLiteral("има разлики в годишните задачи като разпределение на разходите и задача по източници на "
                            "финансиране (") + NumberText(SumaPos) + QStringLiteral(" и ") + NumberText(SumaRaz) +
             QStringLiteral(")"));
    else if (StopObject == QLatin1String("1") && SumaPos > 0)
        fail(QStringLiteral("е въведена стойност за финансиране на замразен обект"));
    // 11.
    if (StopObject != QLatin1String("1") && SumaPos == 0)
        fail(QStringLiteral("Лошо зададена сума годишна задача (") + NumberText(SumaPos) + QStringLiteral(")"));
    // 12. (the a4 of the last cost type read above, as the authority checks it)
    if (Year2 == workYear && Assimilate + SumaRaz + lastA4 < Suma)
        fail(QStringLiteral("Годината е крайна за обекта, а има неусвоени суми от сметната стойност"));
    // 13.
    if (InvestProject == 1 && InvestProjectSum < Suma)
        fail(QStringLiteral(" Общата сметната стойност на инвестиционния проект е по-малка от сметната стойност на "
                            "обекта."));
    // 14. is PruneCardItems, applied to the package's copy only.
    // 15., 16.
    if (Functions == 0)
        fail(QStringLiteral(" Не е въведена стойност за групи по ЕБК!"));
    if (Region.isEmpty())
        fail(QStringLiteral(" Не е въведена община, към която принадлежи обекта!!!"));
    return out;
}

QString PruningCardClass(std::int64_t v)
{
    if (v < 100000)
        return names::kContentU;
    if (v > 100000 && v < 1000000)
        return names::kContentB;
    if (v > 1000000)
        return names::kContentO;
    return {};
}

void PruneCardItems(const clsElement& record, xml::Node oNode)
{
    PruneCardItems(record, oNode, StructureLookups(record.state()));
}

void PruneCardItems(const clsElement& record, xml::Node oNode, const StructureLookups& lookups)
{
    if (oNode.isNull())
        return;
    const std::int64_t v = record.InvestProject == 1 ? record.InvestProjectSum : record.Suma;
    const QString cls = PruningCardClass(v);
    if (cls.isEmpty())
        return;
    const QSet<QString>& allowed = lookups.cardItems(cls);
    // Collect first, remove after: never remove while walking the list.
    QList<xml::Node> doomed;
    for (xml::Node card = oNode.firstChildElement(names::kCard); card; card = card.nextSiblingElement(names::kCard))
        for (xml::Node item = card.firstChildElement(names::kItem); item; item = item.nextSiblingElement(names::kItem))
            if (!allowed.contains(item.attr(names::kId)))
                doomed.append(item);
    for (xml::Node& item : doomed)
        RemoveNode(QString(), item);
}

} // namespace core
