#pragma once

#include "messages.h"

#include <QString>

class QWidget;

namespace ui {

// Loads Qt's own Bulgarian texts (file dialogs, context menus) from
// `folder`, by default Qt's translations folder. False when the file is
// missing; then Qt keeps its English texts and nothing else changes. The
// message boxes set their button texts themselves (QtMessages).
bool installQtTranslation(const QString& folder = {});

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
