#pragma once

// The signature block under every form: the person who prepared it on the
// left; the head of the finance unit and the chief accountant on the
// right; the product line at the bottom right. Blank, with dotted lines to
// fill in by hand, or named, with the working sub-investor's contact
// persons.

#include <QString>

namespace xml {
class Document;
}

namespace excel_forms {

struct FormSheet;

// The nine contact values of a sub-investor's configuration entry.
struct ContactPersons {
    QString DetCreatedName, DetCreatedTel, DetCreatedFax;
    QString DetFSUName, DetFSUTel, DetFSUFax;
    QString DetAccountName, DetAccountTel, DetAccountFax;
};

// Whether the entry of the configuration's `workrazp` has `details` exactly
// "true" (stored files rely on the case: "True" prints the blank block).
// Read from the configuration in memory: it is saved on every change, and
// reading it again from disk could only lose edits.
bool DetailsEntered(const xml::Document& config);
// The contact persons of that entry; "" for what is missing, and an empty
// telephone as 20 blanks, which keeps the fax label where it is printed.
ContactPersons ReadContactPersons(const xml::Document& config);

// The three form families differ only in the column of the right half.
enum class SignatureFamily { Plan, Distribution, Specification };

// The right-hand column; the distribution's blocks first set LastCol to 13.
int SignatureColumn(FormSheet& form, SignatureFamily family);

// Both write below CurRow: the block's first row is CurRow + 5, and CurRow
// ends 4 higher than on entry.
void AddSignaturesBlank(FormSheet& form, SignatureFamily family);
void AddSignaturesNamed(FormSheet& form, SignatureFamily family, const ContactPersons& persons);

// The fixed texts, dots and blanks counted.
QString SignatureText(int n); // T1 .. T7
QString VersionLine(const QString& versionText);

} // namespace excel_forms
