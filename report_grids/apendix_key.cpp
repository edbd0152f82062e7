/*
 * Splits a key at its first "#" and walks the steps after it from left to right, writing to the
 * outputs once the whole text has parsed.
 */
#include "apendix_key.h"

namespace report_grids {

bool ParseApendixKey(const QString& key, QString* apendixId, QStringList* chain)
{
    const int hash = key.indexOf(QLatin1Char('#'));
    // The "#" needs index 1 or more, after the slash; "/#" passes with an empty id.
    if (!key.startsWith(QLatin1Char('/')) || hash < 1)
        return false;
    QStringList ids;
    QStringView rest = QStringView(key).mid(hash + 1);
    const QLatin1String open("/dir[@id=");
    while (!rest.isEmpty()) {
        // Each step holds its id as a quoted literal, in either quote.
        if (!rest.startsWith(open) || rest.size() < open.size() + 3)
            return false;
        // The size test above leaves room for two quotes and "]", so this read stays in range.
        const QChar quote = rest.at(open.size());
        if (quote != QLatin1Char('\'') && quote != QLatin1Char('"'))
            return false;
        const qsizetype close = rest.indexOf(quote, open.size() + 1);
        if (close < 0 || close + 1 >= rest.size() || rest.at(close + 1) != QLatin1Char(']'))
            return false;
        ids << rest.mid(open.size() + 1, close - open.size() - 1).toString();
        rest = rest.mid(close + 2);
    }
    if (apendixId)
        *apendixId = key.mid(1, hash - 1);
    if (chain)
        *chain = ids;
    return true;
}

} // namespace report_grids
