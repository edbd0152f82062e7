#pragma once

// The configuration's sub-investor entries (`razpname`): reading them, the
// rules of their folder ids, the checks of the register's save, and the
// contact buffer that the contact persons window fills.

#include "xml_document.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace investors {

// `pCreated` … `fAccount`, in the order an entry carries them.
const QStringList& ContactAttributes();
constexpr int kContactCount = 9;

// The nine contact values with `DetailsEntered`. `bSaved` true: the buffer
// holds nothing accepted or cleared since the register loaded or last saved,
// so the stored values of the entry hold.
struct ContactBuffer {
    std::array<QString, kContactCount> values;
    bool DetailsEntered = false;
    bool bSaved = true;

    // The nine values of an entry ("" for a missing entry or attribute).
    void takeValuesFrom(const xml::Node& entry);
};

QList<xml::Node> RazpEntries(const xml::Document& config);
xml::Node RazpEntryById(const xml::Document& config, const QString& id);
// The list text: the name, marked when the entry takes no part in the
// consolidated data.
QString RazpListText(const xml::Node& entry);

// The folder id proposed for a display name, one transliterated character
// after the other.
QString ProposeFolderId(const QString& name);

// The id of an entry as a folder name is built from it: trimmed and in lower
// case (a hand-edited configuration may hold capitals). Check it with
// core::IsUsableRazpEntryId before use.
QString RegisterIdOf(const xml::Node& entry);

// What the register's edit fields hold.
struct RazpForm {
    QString name;
    QString id;
    bool temp = true;
    bool muni = false;
};

enum class RazpField { None, Name, Id };
struct RazpRefusal {
    QString text;
    RazpField field = RazpField::None;
    bool selectAll = true; // select the field's whole text, or only focus it
};

// Step 1 of the save: the name trimmed, the id trimmed and in lower case.
void NormaliseRazpForm(RazpForm& form);
// The checks of the save, stopping at the first that fails. `editIndex` is
// the position of the entry being edited, -1 for a new one.
std::optional<RazpRefusal> CheckRazpForm(const xml::Document& config, const RazpForm& form, int editIndex);

} // namespace investors
