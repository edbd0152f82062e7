/*
 * Decides whether an object may be deleted, deletes it, and tells from a grid row's first cell
 * what the row stands for. DeleteObject does not ask DeleteRefusal itself, so a caller has to do
 * that first.
 */
#include "object_commands.h"

#include "app_state.h"
#include "numbers.h"
#include "xml_names.h"
#include "xml_tools.h"

namespace core {

QString DeleteRefusal(const AppState& state, const QString& id)
{
    const xml::Node e = FindObject(state.ElmDoc, id);
    // The SIP mark is tested first, so an object in both lists gets the SIP text.
    if (e.attr(names::kSip) == QLatin1String("1"))
        return QStringLiteral("Обект номер ") + id +
               QStringLiteral(" е предложен за СИП и не може да бъде изтрит. Ако желаете обекта да бъде изтрит - първо "
                              "го изтрийте от списъка с предложенията за СИП");
    if (e.attr(names::kNpir) == QLatin1String("1"))
        return QStringLiteral("Обект номер ") + id +
               QStringLiteral(" е предложен за НПИР и не може да бъде изтрит. Ако желаете обекта да бъде изтрит - първо "
                              "го изтрийте от списъка с предложенията за НПИР");
    return {};
}

bool DeleteObject(AppState& state, const QString& id)
{
    return RemoveAndPrune(FindObject(state.ElmDoc, id));
}

// Signs and fractions pass as well, as ParseNumber reads them: "2,5" counts like "17".
bool IsObjectRowKey(const QString& firstCell) { return IsNumeric(firstCell) && !firstCell.trimmed().isEmpty(); }

bool IsSpecificationRowKey(const QString& firstCell) { return firstCell.trimmed() == QLatin1String("#"); }

} // namespace core
