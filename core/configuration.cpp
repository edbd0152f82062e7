/*
 * Settles the working year, quarter, report and sub-investor from text stored in ConfigDoc, and
 * writes the settled period, report and folder id back into that document in memory.
 * LoadConfiguration comes first, since the Settle functions read the root it leaves.
 * SettleWorkPeriod has to precede SettleWorkRazp, whose consolidated item shows WorkYear, and
 * SetWorkDataFolder follows because it derives DataPath from the chosen WorkRazp. Unusable values
 * are replaced by defaults rather than stopping the start-up. Saving the document is left to the
 * caller.
 */
#include "configuration.h"

#include "app_state.h"
#include "helpers.h"
#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

#include <QDir>

#include <algorithm>

namespace core {

namespace {

const QString kDefaultRazpName = QStringLiteral("Неустановен");
const QString kDefaultRazpId = QStringLiteral("system");
const QString kTotal = QStringLiteral("total");
const QString kCommon = QStringLiteral("common");

// A well-formed file whose root is not `configuration` has no parse error
// of its own; it is reported with this code.
constexpr int kWrongRootCode = 1;

// The value of a stored text when it is a number within [lo, hi].
std::optional<int> numberIn(const QString& text, int lo, int hi)
{
    const auto v = ParseNumber(text);
    // The bounds are tested before the narrowing cast, so a number too large for int is refused
    // instead of being cut to some other value.
    if (!v || *v < lo || *v > hi)
        return std::nullopt;
    return static_cast<int>(*v);
}

} // namespace

QString ConfigErrorText(int code, const QString& path)
{
    return QStringLiteral("Грешка ") + QString::number(code) + QStringLiteral(" във файл ") +
           QDir::toNativeSeparators(path) + QStringLiteral(" за системна конфигурация на програмата!") +
           QStringLiteral("\n") + QStringLiteral("Обърнете се към дистибутора на програмата");
}

void LoadConfiguration(AppState& state)
{
    const QString path = state.ConfigPath();
    if (!state.ConfigDoc.loadFile(path)) {
        // A load can fail without a parse code of its own; code 0 is then shown as 1, so that the
        // message does not report error 0.
        const int code = state.ConfigDoc.parseError().code;
        state.msg().endProgram(ConfigErrorText(code != 0 ? code : kWrongRootCode, path));
    }
    if (state.ConfigDoc.root().name() != names::kConfiguration) {
        // The foreign tree is dropped before the message, so it cannot be taken for the
        // configuration.
        state.ConfigDoc.clear();
        state.msg().endProgram(ConfigErrorText(kWrongRootCode, path));
    }
}

int ValidWorkYear(const QString& stored, int systemYear)
{
    // The length is tested on the raw text: "02014" gives the system year although its value is in
    // range, while "2100" passes here and is refused by the range.
    if (stored.size() != 4)
        return systemYear;
    return numberIn(stored, 1900, 2099).value_or(systemYear);
}

int ValidWorkPart(const QString& stored)
{
    // One character exactly, so "02" gives 0 just as "5" does; 0 means the annual plan, not a
    // quarter.
    if (stored.size() != 1)
        return 0;
    return numberIn(stored, 0, 4).value_or(0);
}

QString ValidWorkReport(const QString& stored)
{
    // Surrounding blanks are forgiven here, unlike in the year and the quarter: " 3 " gives "3",
    // while "7" is out of range and gives "0".
    const QString t = stored.trimmed();
    if (t.isEmpty() || t.size() > 2)
        return QStringLiteral("0");
    // Normalised ("02" → "2"): the report selector compares the text.
    return NumberText(numberIn(t, 0, 3).value_or(0));
}

void SettleWorkPeriod(AppState& state)
{
    xml::Node root = state.ConfigDoc.root();
    state.WorkYear = ValidWorkYear(GetChildText(root, names::kWorkYear), state.currentSystemYear());
    SetChildText(root, names::kWorkYear, NumberText(state.WorkYear));
    state.WorkPart = ValidWorkPart(GetChildText(root, names::kWorkPart));
    SetChildText(root, names::kWorkPart, NumberText(state.WorkPart));
}

QString SettleWorkReport(AppState& state)
{
    xml::Node root = state.ConfigDoc.root();
    const QString kind = ValidWorkReport(GetChildText(root, names::kWorkReport));
    SetChildText(root, names::kWorkReport, kind);
    return kind;
}

// "total" passes the register's rule but marks the consolidated view in WorkRazp; an entry with
// that id would be selected in place of the consolidated item.
bool IsUsableRazpEntryId(const QString& id) { return IsValidRazpId(id) && id != kTotal; }

QString RefusedRazpIdText(const QString& id)
{
    // The limits quoted to the user mirror IsValidRazpId and have to change together with it.
    return QStringLiteral("Идентификаторът на подинвеститор \"") + id +
           QStringLiteral("\" в конфигурацията е невалиден и не може да се използва за папка с данни. "
                          "Разрешени са от 1 до 15 знака: малки латински букви, цифри и \"_\".");
}

QString ConsolidatedItemText(int year)
{
    return QStringLiteral("*** ОБОБЩЕНИ ДАННИ ") + NumberText(year) + QStringLiteral("г. ***");
}

// With fewer than two entries the entry itself decides and the stored `workrazp` is not read. With
// several, `workrazp` is settled first, then one pass over the entries builds the rows and finds
// the matching one.
RazpSelector SettleWorkRazp(AppState& state)
{
    RazpSelector out;
    xml::Node root = state.ConfigDoc.root();
    const QList<xml::Node> entries = root.childElements(names::kRazpName);

    if (entries.size() < 2) {
        // A null node stands in for a missing entry, so that no entry and an entry without text
        // take the same path to the default.
        const xml::Node first = entries.isEmpty() ? xml::Node() : entries.first();
        const QString name = first.text();
        if (!name.isEmpty()) {
            const QString id = first.attr(names::kId);
            if (IsUsableRazpEntryId(id)) {
                state.WorkRazpName = name;
                state.WorkRazp = id;
            } else {
                // The entry stays as the user or a package left it; only
                // the working folder falls back to the default one.
                state.msg().error(RefusedRazpIdText(id));
                state.WorkRazpName = kDefaultRazpName;
                state.WorkRazp = kDefaultRazpId;
            }
        } else {
            state.WorkRazpName = kDefaultRazpName;
            state.WorkRazp = kDefaultRazpId;
            xml::Node entry = SetChildText(root, names::kRazpName, kDefaultRazpName);
            SetAttr(entry, names::kId, kDefaultRazpId);
            SetAttr(entry, names::kWorkId, QStringLiteral("0"));
            // "0" is the flag counted further down as taking part, so this entry joins the
            // consolidation once others are added.
            SetAttr(entry, names::kTemp, QStringLiteral("0"));
        }
        // The row shows the settled name, not the entry's text, so after a refused id the selector
        // agrees with the folder in use.
        out.items << state.WorkRazpName;
        out.selected = 0;
        return out;
    }

    const QString w = GetChildText(root, names::kWorkRazp);
    const xml::Node named = w.isEmpty() ? xml::Node() : root.selectSingle(names::kRazpName + IdPredicate(w));
    // Stays empty unless a row matches below; the consolidated view therefore has no name in
    // MainCaption.
    state.WorkRazpName.clear();
    if (w.isEmpty()) {
        state.WorkRazp = kTotal;
    } else if (w == kCommon) {
        state.WorkRazp = kCommon;
    } else if (!named) {
        // An id that no longer has an entry falls back without a message. A stored "total" with no
        // entry of that id lands here too and needs no test of its own.
        state.WorkRazp = kTotal;
    } else if (!IsUsableRazpEntryId(w)) {
        state.msg().error(RefusedRazpIdText(w));
        state.WorkRazp = kTotal;
    } else {
        state.WorkRazp = w;
    }

    int consolidated = 0;
    for (int i = 0; i < entries.size(); ++i) {
        const xml::Node& e = entries[i];
        const QString id = e.attr(names::kId);
        const bool usable = IsUsableRazpEntryId(id);
        const QString temp = e.attr(names::kTemp);
        // Unusable entries get a row as well, which keeps the row number equal to the entry's
        // index; skipping one would shift `selected`.
        out.items << (temp == QLatin1String("1") ? e.text() + QStringLiteral(" (не участва в обобщение)") : e.text());
        // Only an entry marked "0" takes part, as in the merge itself (an
        // entry without the flag is left out of both). An entry whose id
        // cannot be a folder never takes part: its data could not be read
        // without building a path from that id.
        if (usable && temp == QLatin1String("0"))
            ++consolidated;
        // With duplicate ids the first entry wins, and the name and the row come from that same
        // entry.
        if (usable && out.selected < 0 && id == state.WorkRazp) {
            state.WorkRazpName = e.text();
            out.selected = i;
        }
    }
    // Added after the loop so that it is the last row. Entries flagged "0", "0" and "1" give a
    // count of 2 and four rows, and "total" selects row 3. With fewer than two participants there
    // is no such row, and "total" leaves `selected` at -1.
    if (consolidated > 1) {
        out.items << ConsolidatedItemText(state.WorkYear);
        out.hasConsolidated = true;
        if (state.WorkRazp == kTotal)
            out.selected = out.items.size() - 1;
    }
    return out;
}

void SetWorkDataFolder(AppState& state)
{
    // DataFolderFor and the "data_" name given to mkdir have to mean the same folder, or the files
    // would go to a folder that was not created here.
    state.DataPath = state.DataFolderFor(state.WorkRazp);
    // An existing folder is fine; a folder that cannot be made shows up at
    // the first write into it, with that path in the message.
    QDir(state.AppDir).mkdir(QStringLiteral("data_") + state.WorkRazp);
    SetChildText(state.ConfigDoc.root(), names::kWorkRazp, state.WorkRazp);
}

std::optional<std::vector<std::optional<int>>> ReadColumnWidths(const xml::Document& config, const QString& gridKey,
                                                                 int columns)
{
    const xml::Node element = config.root().firstChildElement(gridKey);
    if (!element)
        return std::nullopt;
    // A negative count gives an empty list; converted to an unsigned size it would ask for an
    // enormous one.
    std::vector<std::optional<int>> widths(columns > 0 ? columns : 0);
    for (int i = 0; i < columns; ++i) {
        // A missing `col<i>` reads as empty text and stays nullopt, as "-5" does; "0" is kept as a
        // width and "45000" becomes 30000.
        const auto v = ParseNumber(element.firstChildElement(QStringLiteral("col") + QString::number(i)).text());
        if (v && *v >= 0)
            widths[i] = static_cast<int>(std::min<std::int64_t>(*v, kMaxColumnWidth));
    }
    return widths;
}

void StoreColumnWidths(xml::Document& config, const QString& gridKey, const std::vector<int>& widths)
{
    xml::Node root = config.root();
    xml::Node element = root.firstChildElement(gridKey);
    if (!element)
        element = AppendElement(root, gridKey, QString());
    // Elements beyond the given widths are left as they stand, so a shorter list does not erase
    // the remaining columns.
    for (std::size_t i = 0; i < widths.size(); ++i)
        SetChildText(element, QStringLiteral("col") + QString::number(i), NumberText(widths[i]));
}

QString MainCaption(const AppState& state)
{
    const QString head = QStringLiteral("Калвир ") + state.VersionText + QLatin1Char(' ') + state.WorkRazpName;
    if (state.WorkPart != 0)
        return head + QStringLiteral(" - текущ период ") + NumberText(state.WorkYear) +
               QStringLiteral(" тримесечие ") + NumberText(state.WorkPart);
    return head + QStringLiteral(" - актуален годишен план ") + NumberText(state.WorkYear);
}

} // namespace core
