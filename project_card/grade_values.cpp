/*
 * Checks the text typed for one value and, when it is accepted, leaves it trimmed and ready to be
 * stored. ValidateGradeValue picks one check by item id, and that check shows its own message
 * before refusing. The percentage check also shortens the caller's text, even when it then refuses
 * it, so the caller has to show the text again.
 */
#include "grade_values.h"

#include "messages.h"
#include "numbers.h"

#include <limits>

namespace project_card {

namespace {

bool fitsInt32(std::int64_t v)
{
    return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

bool validSchedule(ui::Messages& msg, const QString& text)
{
    const QString t = text.trimmed();
    // The length is counted after trimming: 80 characters pass, 81 are refused.
    if (t.isEmpty() || t.size() > 80) {
        msg.error(QStringLiteral("Не сте въвели стойност за полето 'Изчислен времеви график'"));
        return false;
    }
    return true;
}

bool validBudget(ui::Messages& msg, const QString& text)
{
    const QString t = text.trimmed();
    const auto value = core::ParseNumber(t);
    // "00" and "0.3" round to 0 as well; a fractional or negative budget that
    // rounds to another whole number is kept as typed.
    if (t == QLatin1String("0") || !value || (t.size() > 1 && *value == 0) || !fitsInt32(*value)) {
        msg.error(QStringLiteral("Не сте въвели положителна целочислена стойност за полето 'Изчислен бюджет'"));
        return false;
    }
    return true;
}

bool validPercent(ui::Messages& msg, const QString& itemId, QString& text)
{
    const QString message =
        itemId == QLatin1String("18")
            ? QStringLiteral("Не сте въвели коректна стойност за процент за полето 'Оценка на риска на продължителността'")
            : QStringLiteral("Не сте въвели коректна стойност за процент за полето 'Оценка на риска на бюджета на проекта'");
    // The cut comes before trimming and parsing, so "1000" is checked as "100" and accepted.
    if (text.size() > 3)
        text = text.left(3);
    const auto value = core::ParseNumber(text.trimmed());
    const bool inRange = value && *value >= 0 && *value <= 100;
    if (!inRange)
        msg.error(message);
    // An empty editor is told twice, once by each step.
    if (text.isEmpty()) {
        msg.error(message);
        return false;
    }
    return inRange;
}

} // namespace

bool ValidateGradeValue(ui::Messages& msg, const QString& itemId, QString& text)
{
    bool ok = true;
    if (itemId == QLatin1String("12"))
        ok = validSchedule(msg, text);
    else if (itemId == QLatin1String("13"))
        ok = validBudget(msg, text);
    else if (itemId == QLatin1String("18") || itemId == QLatin1String("19"))
        ok = validPercent(msg, itemId, text);
    // Refused text is not trimmed. An id without a check of its own is accepted and only trimmed.
    if (ok)
        text = text.trimmed();
    return ok;
}

} // namespace project_card
