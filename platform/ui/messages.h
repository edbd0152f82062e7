#pragma once

// Every message box, question and "the program ends" of the system goes
// through this one interface. The windows show real boxes (QtMessages, in
// platform/widgets); core code and tests use it without ever blocking on a
// dialog (ScriptedMessages).

#include <QList>
#include <QString>

#include <exception>

namespace ui {

enum class Icon { None, Critical, Exclamation, Information, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageBox {
    QString text;
    QString title; // "" shows the application title "Калвир"
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    Answer defaultAnswer = Answer::Ok;
};

// Thrown (after its message was shown) where the system ends itself; main()
// catches it and leaves with a non-zero exit code. Nothing is written while
// it unwinds.
class ProgramEnd : public std::exception {
public:
    explicit ProgramEnd(QString reason) : reason_(std::move(reason)) {}
    const char* what() const noexcept override { return "program ends"; }
    const QString& reason() const { return reason_; }

private:
    QString reason_;
};

QString applicationTitle(); // "Калвир"

class Messages {
public:
    virtual ~Messages() = default;
    virtual Answer ask(const MessageBox& box) = 0;

    // Conveniences with the system's usual forms.
    void error(const QString& text, const QString& title = QStringLiteral("Грешка"));
    void warning(const QString& text, const QString& title = QStringLiteral("Внимание"));
    void info(const QString& text, const QString& title = QStringLiteral("Внимание"));
    Answer question(const QString& text, const QString& title, Buttons buttons, Icon icon = Icon::Question,
                    Answer defaultAnswer = Answer::Yes);
    // Shows the message (critical, "Грешка", OK) and ends the program.
    [[noreturn]] void endProgram(const QString& text);
    // Ends the program without a message of its own (after one was shown).
    [[noreturn]] static void endSilently(const QString& reason);
};

// Records every box and answers from a queue (default: the box's default
// answer). For tests and for runs without a display.
class ScriptedMessages : public Messages {
public:
    Answer ask(const MessageBox& box) override;

    void queue(Answer a) { answers_.append(a); }
    const QList<MessageBox>& shown() const { return shown_; }
    void clear() { shown_.clear(); answers_.clear(); }
    // The texts shown, one per box.
    QStringList texts() const;

private:
    QList<MessageBox> shown_;
    QList<Answer> answers_;
};

} // namespace ui
