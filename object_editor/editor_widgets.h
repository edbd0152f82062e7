#pragma once

// Small controls of the object editors.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>

namespace object_editor {

// Keeps what the user types or pastes to `limit` characters. Values the
// program puts into the box are shown whole, so that a longer value read
// from a file is never cut down and saved cut.
void LimitTypedLength(QLineEdit* box, int limit);

// An amount box: at most `maxLength` typed characters, right-aligned. It reports
// entering and leaving by the user's focus moves only: a message box or
// another window taking the focus is not a "leave", so nothing re-enters
// around the boxes the handlers show.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr, int maxLength = 9);
    // The text the box held when it was entered (before a "0" was emptied).
    QString enteredText() const { return enteredText_; }
    // After a refused value: the focus comes back with the whole text
    // selected, so that what the user types replaces it. The selection waits
    // for the focus, which a window gets back from a message box only when
    // the window system activates it again.
    void refocusSelected();

signals:
    void entered();
    void left();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    QString enteredText_;
    bool selectOnFocus_ = false;
};

// A read-only box filled by a classifier chooser: the display text, with the
// chosen id in its tag. `changed` follows both.
class ClassifierBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ClassifierBox(QWidget* parent = nullptr);
    QString tag() const { return tag_; }
    void setTag(const QString& tag);
    // The chooser's result: the id and the text together.
    void setChoice(const QString& tag, const QString& text);

signals:
    void changed();

private:
    QString tag_;
};

// The step indicators "[1]".."[3]": clickable, red for a failing step.
class StepLabel : public QLabel {
    Q_OBJECT
public:
    StepLabel(const QString& text, QWidget* parent = nullptr);
    void setValid(bool valid);
    void setCurrent(bool current);
    bool isValid() const { return valid_; }
    QColor textColor() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    void restyle();
    bool valid_ = true;
    bool current_ = false;
};

// A section box whose unticking by the user can be refused: `allowUntick`
// is asked first (programmatic changes are not asked).
class SectionBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;
    std::function<bool()> allowUntick;

protected:
    void nextCheckState() override;
};

// Whether a focus move is the user's own (and not a window or popup
// taking the focus for a moment).
bool IsUserFocusMove(Qt::FocusReason reason);

} // namespace object_editor
