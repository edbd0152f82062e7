/*
 * Checks the input of the wizard's three steps and returns the messages to show, an empty result
 * meaning that the check passed. The functions keep no state: steps 1 and 2 are judged from the
 * values passed in, while step 3 also reads the amounts stored in the element. For that,
 * SumFieldsAll() first condenses the element into rows per cost type, which most of the money
 * rules then compare. Rules do not stop at the first failure, so one call can return several
 * messages.
 */
#include "step_validation.h"

#include "numbers.h"
#include "records.h"
#include "texts.h"
#include "xml_names.h"

namespace names = core::names;

namespace object_editor {

namespace {

// Each message begins with its step's prefix, so messages of different steps can stand in one list
// and still be told apart.
const QString kStep1 = QStringLiteral("Стъпка 1: ");
const QString kStep2 = QStringLiteral("Стъпка 2: ");
const QString kStep3 = QStringLiteral("Стъпка 3: ");

// A year box holds a year only as four digits; anything else (a sign, a
// fraction, letters) fails the format check and counts as 0.
bool IsYearText(const QString& text)
{
    if (text.size() != 4)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A whole number as the boxes take it: optional minus and digits, 32 bits.
bool WholeValue(const QString& text, std::int64_t* out)
{
    // Parsed as 32 bits, then widened for comparison with the 64-bit sums. When parsing fails,
    // *out keeps its old value.
    std::int32_t v = 0;
    if (core::ParseAmount(text, true, &v) != core::AmountError::None)
        return false;
    *out = v;
    return true;
}

// Collects the entries of every group carrying this section's id and of every matching block in
// it, so amounts spread over several groups are all counted. The id is compared as text. The
// result is empty when the section is absent.
QList<xml::Node> SectionNodes(const xml::Node& element, int section, const QString& block)
{
    QList<xml::Node> out;
    const QString id = QString::number(section);
    for (const xml::Node& g : element.childElements(names::kGroup)) {
        if (g.attr(names::kId) != id)
            continue;
        for (const xml::Node& b : g.childElements(block))
            out += b.childElements(names::kSrc);
    }
    return out;
}

// No entries give 0, the same as entries that cancel out or are all zero; a caller that must tell
// these apart has to test the list itself, as CheckStep3() does.
std::int64_t SumPos(const QList<xml::Node>& nodes)
{
    std::int64_t sum = 0;
    core::clsPos p;
    for (const xml::Node& n : nodes) {
        p.LoadFromXMLNode(n);
        sum += p.Suma;
    }
    return sum;
}

// The counterpart of SumPos() for financing entries; the two sums are compared per section at the
// end of CheckStep3().
std::int64_t SumRaz(const QList<xml::Node>& nodes)
{
    std::int64_t sum = 0;
    core::clsRaz r;
    for (const xml::Node& n : nodes) {
        r.LoadFromXMLNode(n);
        sum += r.Suma;
    }
    return sum;
}

} // namespace

// "2024" gives 2024, while "99" and "-202" give 0. Callers that need to distinguish a malformed
// year from a low one test the format separately.
int YearValue(const QString& text) { return IsYearText(text) ? text.toInt() : 0; }

// Puts the line break before each message, so the text begins with one: "a" and "b" become
// "\na\nb". An empty list gives an empty string.
QString CollectedText(const QStringList& messages)
{
    QString out;
    for (const QString& m : messages)
        out += QLatin1Char('\n') + m;
    return out;
}

// Only a node without children is accepted, since an object belongs to a lowest-level section.
QStringList CheckStep1(bool nodeSelected, bool selectedHasChildren)
{
    if (!nodeSelected || selectedHasChildren)
        return {kStep1 + QStringLiteral("Не е избран раздел от последно ниво за обект/проект")};
    return {};
}

QStringList CheckStep2(const Step2Fields& f, int workYear)
{
    QStringList out;
    // Cleared by a failure in the name, the quantity, or the format or range of either year. Later
    // rules pass false for inFirstSix and leave it alone.
    bool firstSixPassed = true;
    const auto fail = [&](const QString& text, bool inFirstSix = true) {
        out << kStep2 + text;
        if (inFirstSix)
            firstSixPassed = false;
    };

    if (f.name.trimmed().isEmpty())
        fail(QStringLiteral("Не сте въвели име на обект/проект"));
    // The quantity is stored as a whole number, so only a whole number >= 0
    // passes (a fraction would be rounded silently on save).
    std::int32_t count = 0;
    if (core::ParseAmount(f.count, false, &count) != core::AmountError::None)
        fail(QStringLiteral("Грешна стойност за количество. Въведете цифрова (целочислена) стойност!"));

    // A malformed year takes part in the comparisons below as 0. With work year 2024, an end year
    // of "20x5" therefore yields its format message and, for an object that is not future, the
    // period message too.
    const int y1 = YearValue(f.year1);
    const int y2 = YearValue(f.year2);
    if (!IsYearText(f.year1))
        fail(QStringLiteral("Грешна стойност за начална година"));
    else if (y1 < 1900)
        fail(QStringLiteral("Началната година трябва да е > 1900"));
    if (!IsYearText(f.year2))
        fail(QStringLiteral("Грешна стойност за крайна година"));
    else if (y2 < workYear)
        fail(QStringLiteral("Крайната година трябва да е >= на работния период ") + QString::number(workYear));

    // Compared only when everything above passed, because a year replaced by 0 would make the
    // order meaningless. Equal years are accepted.
    if (firstSixPassed && y1 > y2)
        fail(QStringLiteral("Началната година не може да е > от крайната"), false);
    // The work year must lie within the period, both ends included. For 2024, the years 2020 to
    // 2026 pass and 2025 to 2026 fail.
    if (!f.future && (y2 < workYear || y1 > workYear))
        fail(QStringLiteral("Периодът за изграждане на обекта/проекта не е в текущата обработвана година ") +
                 QString::number(workYear),
             false);
    // A future object must begin after the work year; one beginning in that year is refused.
    if (f.future && !(y1 > workYear))
        fail(QStringLiteral("Периодът за изграждане на обекта не е предстоящ. Обектът не може да бъде посочен като "
                            "предстоящ!"),
             false);
    // "0" counts as no selection, like an empty tag.
    const QString fn = f.functionsTag.trimmed();
    if (fn.isEmpty() || fn == QLatin1String("0"))
        fail(QStringLiteral("Полето 'Функции и групи по ЕБК' е задължително!"), false);
    return out;
}

// Kept apart from CheckStep2(), so a caller that wants the region checked has to call it as well.
// It returns one message, or an empty string when a region is set.
QString RegionCheck(const QString& regionTag)
{
    if (regionTag.isEmpty())
        return kStep2 + QStringLiteral("не е въведена община, към която принадлежи обекта!");
    return {};
}

// Builds four rows of amounts: indexes 1 to 4 are the cost types and 5 is their total. Estimate
// and assimilated come from the element's totals, annual from its groups.
AmountRows SumFieldsAll(const xml::Node& element)
{
    AmountRows r;
    AmountRows::Row estimate{}, assimilated{}, annual{};
    core::clsAllPeriod total;
    for (const xml::Node& t : element.childElements(names::kTotal))
        for (const xml::Node& p : t.childElements(names::kPos))
            for (const xml::Node& s : p.childElements(names::kSrc)) {
                total.LoadFromXMLNode(s);
                // Other ids are skipped; they have no box and could index outside the row.
                if (total.ID >= 1 && total.ID <= 4) {
                    // As the boxes are filled one entry after another, a
                    // second entry of a cost type replaces the first.
                    estimate[total.ID] = total.Suma;
                    assimilated[total.ID] = total.Assimilate;
                }
            }
    core::clsPos pos;
    for (const xml::Node& g : element.childElements(names::kGroup))
        for (const xml::Node& p : g.childElements(names::kPos))
            for (const xml::Node& s : p.childElements(names::kSrc)) {
                pos.LoadFromXMLNode(s);
                // Added up, unlike the totals above, because the same cost type may occur in
                // several sections and each holds a share of the year's amount.
                if (pos.ID >= 1 && pos.ID <= 4)
                    annual[pos.ID] += pos.Suma;
            }
    for (int i = 1; i <= 4; ++i) {
        // Taken from the raw values, before negatives are raised to 0 in the other rows, so
        // overspending stays visible: estimate 100, assimilated 30 and annual 90 leave -20.
        r.remainder[i] = estimate[i] - assimilated[i] - annual[i];
        r.estimate[i] = std::max<std::int64_t>(estimate[i], 0);
        r.assimilated[i] = std::max<std::int64_t>(assimilated[i], 0);
        r.annual[i] = std::max<std::int64_t>(annual[i], 0);
        r.estimate[5] += r.estimate[i];
        r.assimilated[5] += r.assimilated[i];
        r.annual[5] += r.annual[i];
        r.remainder[5] += r.remainder[i];
    }
    return r;
}

// The amounts are read from the element passed in, so edits have to be stored there before the
// call. The fields supply the years, the flags, the ticked sections and the two amounts typed as
// text.
QStringList CheckStep3(const Step3Fields& f, const xml::Node& element, int workYear)
{
    QStringList out;
    const auto fail = [&](const QString& text) { out << kStep3 + text; };
    const AmountRows rows = SumFieldsAll(element);
    const QString workYearText = QString::number(workYear);
    const int y2 = YearValue(f.year2);

    // 1
    if (!f.future && rows.estimate[5] == rows.assimilated[5] + rows.annual[5] && y2 > workYear)
        fail(QStringLiteral("Сметната стойност на обекта е равна на годишната задача плюс усвоеното до момента, а "
                            "годината на завършване е по-голяма от текущата!"));
    // 2
    std::int64_t import = 0;
    // Text that is no whole number gets its own message. A number has to lie between 0 and the
    // year's total, both included: with a total of 500, 500 passes and 501 fails.
    if (WholeValue(f.importSuma.trimmed(), &import)) {
        if (import > rows.annual[5] || import < 0)
            fail(QStringLiteral("Грешна стойност за импортоемкост. Въведете цифрова (целочислена) стойност >= 0 и по "
                                "малка от сумите на годишните задачи!"));
    } else {
        fail(QStringLiteral("Грешна стойност за импортоемкост. Въведете цифрова (целочислена) стойност >= 0!"));
    }
    // 5, 6
    if (rows.estimate[5] == 0)
        fail(QStringLiteral("Лоша сметна стойност на обекта"));
    // Equal totals pass: the estimate may already be used up by earlier years.
    if (rows.estimate[5] < rows.assimilated[5])
        fail(QStringLiteral("Сметната стойност на обекта не може да е по-малка от усвоеното в предходни години"));
    // 7
    if (!f.stop && !f.future) {
        // Stopped and future objects skip this whole block, so they may have no amount for the
        // year.
        if (rows.annual[5] == 0)
            fail(QStringLiteral("Не сте въвели годишна задача за обекта"));
        // The end year decides which rule applies to the remainders: in the work year they must be
        // exactly 0, otherwise it is enough that they are not negative.
        if (f.year2 != workYearText) {
            for (int i = 1; i <= 4; ++i) {
                if (rows.annual[i] < 0 || rows.remainder[i] < 0) {
                    fail(QStringLiteral("Не може да има отрицателни годишни или остатъчни суми. Проверете сметни "
                                        "стойности, усвоено предходни години и разпределението по разделите на "
                                        "обекта"));
                    // One message covers all cost types, so the loop ends at the first that fails.
                    break;
                }
                if (rows.estimate[i] < rows.annual[i] + rows.remainder[i]) {
                    fail(QStringLiteral("Общото разпределение по видове разходи не съвпада от сумата на "
                                        "разпредленията по групите"));
                    break;
                }
            }
        } else {
            for (int i = 1; i <= 4; ++i)
                if (rows.remainder[i] != 0) {
                    // Tested per cost type, not on the total: remainders of 20 and -20 add up to 0
                    // and would hide each other.
                    fail(QStringLiteral("Годината е крайна за обекта - остатъците по разпределенията трябва да с 0лв. "
                                        "Променете общата сметната стойност на обекта, крайната година или годишното "
                                        "разпределение в групите А/Б/В или Г, в които обекта попада."));
                    break;
                }
        }
    }
    // 8
    if (f.year1 == workYearText)
        for (int i = 1; i <= 4; ++i)
            if (rows.assimilated[i] != 0) {
                fail(QStringLiteral("Годината е начална за обекта и не може да има усвоено от предходни години"));
                break;
            }
    // 9
    for (int s = 1; s <= 4; ++s) {
        // An unticked section may be empty, so it is not asked for amounts here.
        if (!f.sectionTicked[s])
            continue;
        // Missing entries and entries adding up to 0 are separate cases with their own messages;
        // the first test keeps a section from getting both.
        const QList<xml::Node> pos = SectionNodes(element, s, names::kPos);
        if (pos.isEmpty())
            fail(QStringLiteral("Маркирали сте, че обекта поапда в раздел ") + texts::sectionLetter(s) +
                 QStringLiteral(", но не сте въвели коректно годишната задача по него"));
        else if (SumPos(pos) == 0)
            fail(QStringLiteral("Маркирали сте, че обекта влиза в раздел ") + texts::sectionLetter(s) +
                 QStringLiteral(", но не сте въвели котектно годишната задача по него"));
    }
    // 10
    std::int64_t invest = 0;
    if (WholeValue(f.investSum.trimmed(), &invest)) {
        // The number must parse for every object, but it is compared with the estimate only when
        // the element is marked as an investment project.
        if (element.attr(names::kInvestProject) == QLatin1String("1") && invest < rows.estimate[5])
            fail(QStringLiteral("Общата сметна стойност за инвестиционния проект е по-малка от сметната стойност на "
                                "обекта!"));
    } else {
        fail(QStringLiteral("Грешна стойност за сметна стойност на инвестиционен проект. Въведете цифрова "
                            "(целочислена) стойност >= 0!"));
    }
    // 11
    if (!f.future)
        for (int s = 1; s <= 4; ++s)
            if (SumPos(SectionNodes(element, s, names::kPos)) !=
                SumRaz(SectionNodes(element, s, names::kRaz)))
                fail(QStringLiteral("Сумите за годишната задача по източници на финансиране и разпределение на "
                                    "разходите не съвпадат за раздел ") +
                     texts::sectionLetter(s));
    // The comparison of costs with sources just above covers all four sections, ticked or not, so
    // amounts left in an unticked section still count. A section with neither compares 0 with 0
    // and passes.
    return out;
}

} // namespace object_editor
