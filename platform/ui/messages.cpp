/*
 * The helpers build a box and pass it to the virtual ask(), so the subclass decides how it is
 * shown and answered.
 */
#include "messages.h"

#include <QStringList>

namespace ui {

QString applicationTitle() { return QStringLiteral("Калвир"); }

void Messages::error(const QString& text, const QString& title)
{
    ask({text, title, Icon::Critical, Buttons::Ok, Answer::Ok});
}

void Messages::warning(const QString& text, const QString& title)
{
    ask({text, title, Icon::Exclamation, Buttons::Ok, Answer::Ok});
}

void Messages::info(const QString& text, const QString& title)
{
    ask({text, title, Icon::Information, Buttons::Ok, Answer::Ok});
}

Answer Messages::question(const QString& text, const QString& title, Buttons buttons, Icon icon,
                          Answer defaultAnswer)
{
    return ask({text, title, icon, buttons, defaultAnswer});
}

void Messages::endProgram(const QString& text)
{
    // Shown before the throw, so ask() has returned by the time unwinding starts.
    error(text);
    throw ProgramEnd(text);
}

void Messages::endSilently(const QString& reason) { throw ProgramEnd(reason); }

Answer ScriptedMessages::ask(const MessageBox& box)
{
    shown_.append(box);
    // A box takes the oldest queued answer without a check against its buttons, even when the
    // caller drops the result: with only Yes queued, error() uses it up and a following question()
    // gets its default.
    if (!answers_.isEmpty())
        return answers_.takeFirst();
    return box.defaultAnswer;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const auto& b : shown_)
        out << b.text;
    return out;
}

} // namespace ui
