#pragma once

// What the main window's object commands do to the data, without windows:
// the refusal of a delete and the delete itself.

#include <QString>

namespace core {

struct AppState;

// "" when the object may be deleted; otherwise the refusal text (an object
// proposed for the SIP or the NPIR list cannot be deleted).
QString DeleteRefusal(const AppState& state, const QString& id);

// Removes the object and every directory it leaves empty. False when there
// is no such object.
bool DeleteObject(AppState& state, const QString& id);

// The text of a grid's first cell names an object when it is a number.
bool IsObjectRowKey(const QString& firstCell);
bool IsSpecificationRowKey(const QString& firstCell);

} // namespace core
