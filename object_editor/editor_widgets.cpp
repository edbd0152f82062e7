/*
 * Implements the editors' input controls, which mostly separate what the user does from what the
 * program or the window system does. Focus reasons decide whether an amount box reports entering
 * and leaving, typed text is limited apart from text set by code, and a classifier box merges tag
 * and text changes into one signal.
 */
#include "editor_widgets.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QTimer>

namespace object_editor {

bool IsUserFocusMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void LimitTypedLength(QLineEdit* box, int limit)
{
    // textEdited fires for the user's edits only, so the setText() below does not come back here.
    // With limit 9, typing 0 after the 12 of 123456789 gives 120345678 with the caret at 3: the
    // last character is dropped.
    QObject::connect(box, &QLineEdit::textEdited, box, [box, limit](const QString& text) {
        if (text.size() <= limit)
            return;
        const int cursor = std::min(box->cursorPosition(), limit);
        box->setText(text.left(limit));
        box->setCursorPosition(cursor);
    });
}

AmountBox::AmountBox(QWidget* parent, int maxLength) : QLineEdit(parent)
{
    if (maxLength > 0)
        LimitTypedLength(this, maxLength);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void AmountBox::refocusSelected()
{
    // Set before setFocus(), which may deliver the focus event at once; that event clears the
    // flag, so a flag still set on a focused box means no event came.
    selectOnFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    if (hasFocus() && selectOnFocus_) {
        // It had the focus already: no focus event will come.
        selectOnFocus_ = false;
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
}

void AmountBox::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Handled before the reason check below, because focus returning with the reactivated window
    // is no user move but must still select the text.
    if (selectOnFocus_) {
        // Queued: the line edit places its caret after the focus event.
        selectOnFocus_ = false;
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
    if (!IsUserFocusMove(e->reason()))
        return;
    enteredText_ = text();
    emit entered();
}

void AmountBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    if (IsUserFocusMove(e->reason()))
        emit left();
}

ClassifierBox::ClassifierBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QLineEdit::textChanged, this, &ClassifierBox::changed);
}

void ClassifierBox::setTag(const QString& tag)
{
    if (tag == tag_)
        return;
    tag_ = tag;
    emit changed();
}

void ClassifierBox::setChoice(const QString& tag, const QString& text)
{
    const bool same = tag == tag_ && text == this->text();
    tag_ = tag;
    if (same)
        return;
    {
        // Without the block textChanged would relay a first changed signal and the emit below
        // would send a second.
        const QSignalBlocker block(this);
        setText(text);
    }
    emit changed();
}

StepLabel::StepLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    restyle();
}

void StepLabel::setValid(bool valid)
{
    valid_ = valid;
    restyle();
}

void StepLabel::setCurrent(bool current)
{
    current_ = current;
    restyle();
}

QColor StepLabel::textColor() const { return valid_ ? QColor(0, 0, 0) : QColor(230, 0, 0); }

void StepLabel::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, textColor());
    p.setColor(QPalette::Window, current_ ? QColor(240, 240, 240) : parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                                                                 : QColor(240, 240, 240));
    setPalette(p);
}

void StepLabel::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit clicked();
}

void SectionBox::nextCheckState()
{
    // Skipping the base call leaves the tick in place and toggled unsent.
    if (isChecked() && allowUntick && !allowUntick())
        return;
    QCheckBox::nextCheckState();
}

} // namespace object_editor
