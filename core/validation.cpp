// The checks an object must pass before it leaves the installation in a
// package, and the pruning of card items on the package's copy.

#include "app_state.h"
#include "numbers.h"
#include "records.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QSet>

namespace core {

namespace {

const QString kLetters[] = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"), QStringLiteral("Г")};
const QString kCrLf = QStringLiteral("\r\n");

bool listHasId(const QList<xml::Node>& list, std::int32_t id)
{
    const QString text = QString::number(id);
    for (const xml::Node& n : list)
        if (n.attr(names::kId) == text)
            return true;
    return false;
}

bool anyAbove(std::int32_t limit, std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4)
{
    return a1 > limit || a2 > limit || a3 > limit || a4 > limit;
}

bool anyNegative(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4)
{
    return a1 < 0 || a2 < 0 || a3 < 0 || a4 < 0;
}

} // namespace

QString clsElement::isCorrect(const xml::Node& given) const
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
    {
        QString path = GetNodePath(oNode);
        const bool mapped = path.contains(QStringLiteral("/positions/"));
        path.replace(QStringLiteral("/positions/"), QStringLiteral("/nomenclatures/directories/"));
        const xml::Node dir = mapped ? state_.StrDoc.selectSingle(path) : xml::Node();
        if (dir.isNull())
            fail(QStringLiteral(" е с позиция, която липсва в ЕБК за ") + QString::number(workYear));
        else if (!dir.firstChildElement(names::kDir).isNull())
            fail(QStringLiteral(" не сложен в раздел от ЕБК на най-долно (последно в дървовидната структура) ниво от ЕБК ") +
                 QString::number(workYear) + QStringLiteral(" год."));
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
    // 5. Per section: sources and cost types.
    std::int32_t lastA4 = 0;
    for (int i = 1; i <= 4; ++i) {
        const QString L = kLetters[i - 1];
        const QString group = QStringLiteral("group[@id='%1']").arg(i);
        std::int64_t sourceTotal = 0, costTotal = 0;
        for (const xml::Node& src : oNode.select(group + QStringLiteral("/raz/src"))) {
            clsRaz r;
            r.LoadFromXMLNode(src);
            if (!listHasId(state_.RazSrcList, r.ID)) {
                fail(QStringLiteral("грешен идентификатор за вид на финансиране в група ") + L);
                break;
            }
            if (anyAbove(r.Suma, r.a1, r.a2, r.a3, r.a4))
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за "
                                    "финансиране в група ") + L);
            if (anyNegative(r.a1, r.a2, r.a3, r.a4)) {
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в разчета за "
                                    "финансиранев група ") + L);
                break;
            }
            sourceTotal += r.Suma;
        }
        for (const xml::Node& src : oNode.select(group + QStringLiteral("/pos/src"))) {
            clsPos p;
            p.LoadFromXMLNode(src);
            lastA4 = p.a4;
            if (!listHasId(state_.PosSrcList, p.ID)) {
                fail(QStringLiteral("грешен идентификатор за вид разход в група ") + L);
                break;
            }
            if (anyAbove(p.Suma, p.a1, p.a2, p.a3, p.a4))
                fail(QStringLiteral("има суми превишаващи плана за усвоено с натрупвания по тримесечия в поименния "
                                    "списък с разпределение на разходите в група ") + L);
            costTotal += p.Suma;
        }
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
    if (oNode.isNull())
        return;
    const std::int64_t v = record.InvestProject == 1 ? record.InvestProjectSum : record.Suma;
    const QString cls = PruningCardClass(v);
    if (cls.isEmpty())
        return;
    QSet<QString> allowed;
    const xml::Node content = record.state().StrDoc.selectSingle(QStringLiteral("/nomenclatures/") + cls);
    for (const xml::Node& item : content.select(QStringLiteral(".//item")))
        allowed.insert(item.attr(names::kId));
    // Collect first, remove after: never remove while walking the list.
    QList<xml::Node> doomed;
    for (const xml::Node& item : oNode.select(QStringLiteral("card/item")))
        if (!allowed.contains(item.attr(names::kId)))
            doomed.append(item);
    for (xml::Node& item : doomed)
        RemoveNode(QString(), item);
}

} // namespace core
