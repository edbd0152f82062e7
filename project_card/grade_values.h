#pragma once

// The checks of the four values of the evaluation table: the schedule
// (item 12), the budget (item 13) and the two risk percentages (items 18
// and 19). They show their own messages, as the editor expects.

#include <QString>

namespace ui {
class Messages;
}

namespace project_card {

// The editor's text may be shortened (a percentage keeps its first three
// characters); what stays in `text` is what will be stored, trimmed.
// True when the value may be stored.
bool ValidateGradeValue(ui::Messages& msg, const QString& itemId, QString& text);

} // namespace project_card
