#pragma once

// "Детайли": the contact persons of the register entry being edited. The
// window edits only the register's contact buffer; the register's save
// writes it into the entry.

#include "fixed_dialog.h"

#include <array>

class QLineEdit;

namespace core {
struct AppState;
}

namespace investors {

struct ContactBuffer;

class frmDetails : public FixedDialog {
    Q_OBJECT
public:
    // The stored values come from the configuration in memory: reading the
    // file again would drop what an import raised in this session.
    frmDetails(const core::AppState& state, ContactBuffer& buffer, const QString& sSelectedRazp,
               QWidget* parent = nullptr);

    // txtCreatedName, txtCreatedTel, txtCreatedFax, txtFSUName, … in the
    // order of the buffer.
    std::array<QLineEdit*, 9> fields{};
    QLineEdit* txtCreatedName() const { return fields[0]; }
    QPushButton* cmdAccept = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void accept() override; // "Потвърди"
    void clear();           // "Изчисти"

    ContactBuffer& buffer_;
};

} // namespace investors
