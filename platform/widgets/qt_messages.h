#pragma once

#include "messages.h"

class QWidget;

namespace ui {

// The real message boxes. Standard buttons read OK, Cancel, Yes, No; a box
// without a title shows "Калвир".
class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer ask(const MessageBox& box) override;

private:
    QWidget* parent_;
};

} // namespace ui
