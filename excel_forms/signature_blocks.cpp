/*
 * Writes the signature block below a form's body, either with dotted lines or with the contact
 * persons of the working configuration entry. The caller asks DetailsEntered which variant
 * applies; both variants only fill a set of texts, and one shared routine places them. Positions
 * come from the form's CurRow and LastCol, so the body must be finished first, and both values may
 * be changed here.
 */
#include "signature_blocks.h"

#include "app_state.h"
#include "form_sheet.h"
#include "xml_document.h"
#include "xml_names.h"

#include <algorithm>

namespace names = core::names;

namespace excel_forms {

namespace {

QString dots(int n) { return QString(n, QLatin1Char('.')); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Two steps: workrazp holds the id of the current entry, and the razpname with that id is the
// entry itself. The result is a null node when none matches.
xml::Node workingEntry(const xml::Document& config)
{
    const QString id = config.selectSingle(QStringLiteral("/configuration/workrazp")).text();
    return config.selectSingle(QStringLiteral("/configuration/razpname[@id=") + xml::quoteLiteral(id) +
                               QStringLiteral("]"));
}

// The rows of the block relative to R = CurRow + 4.
struct BlockTexts {
    // The number in a name is the row offset from R: left4 goes to row R + 4 in column 2, right10
    // to row R + 10 in the right-hand column.
    QString left1, left2, left4;
    QString right1, right2, right4, right7, right8, right10;
};

// With CurRow = 40, R is 44: the first texts stand in row 45, the version line in row 56, and rows
// 39 to 56 are kept together, provided 39 is not above the first body row.
void writeBlock(FormSheet& form, SignatureFamily family, const BlockTexts& t)
{
    // For the distribution family this call also changes form.LastCol.
    const int C = SignatureColumn(form, family);
    const int R = form.CurRow + 4;
    workbook::Sheet& s = form.sheet;
    // The block never stands on a page without the last row of the body.
    s.pageSetup().keepTogether(std::max(form.CurRow - 1, kFirstBodyRow), R + 12);
    // Moved only now, because the page-break range above needs the last body row. CurRow stops at
    // R, 12 rows above the end of the block.
    form.CurRow = R;
    PutText(s, R + 1, 2, t.left1, true);
    PutText(s, R + 2, 2, t.left2);
    PutText(s, R + 4, 2, t.left4, true);
    PutText(s, R + 1, C, t.right1, true);
    PutText(s, R + 2, C, t.right2);
    PutText(s, R + 4, C, t.right4, true);
    PutText(s, R + 7, C, t.right7, true);
    PutText(s, R + 8, C, t.right8);
    PutText(s, R + 10, C, t.right10, true);
    PutText(s, R + 12, C, VersionLine(form.state.VersionText), true);
}

QString phoneLine(const QString& tel, const QString& fax)
{
    return QStringLiteral("Тел. за контакт: ") + tel + QStringLiteral("  Факс: ") + fax;
}

} // namespace

// Texts 1 to 3 fill the left half and 4 to 7 the right one. Captions 2 and 5 go in the row beneath
// a name line, their leading blanks shifting them to the right. Any other number gives an empty
// string.
QString SignatureText(int n)
{
    switch (n) {
    case 1: return QStringLiteral("Изготвил:") + dots(68);
    case 2: return blanks(28) + QStringLiteral("(име, фамилия, подпис)");
    case 3: return QStringLiteral("Тел. за контакт:") + dots(24) + QStringLiteral(" Факс:") + dots(24);
    case 4: return QStringLiteral("Ръководител на ФСУ:") + dots(68);
    case 5: return blanks(51) + QStringLiteral("(име, фамилия, подпис)");
    case 6: return QStringLiteral("Тел. за контакт:") + dots(35) + QStringLiteral(" Факс:") + dots(35);
    case 7: return QStringLiteral("Гл.счетоводител:") + dots(76);
    default: return {};
    }
}

QString VersionLine(const QString& versionText) { return QStringLiteral("Калвир ") + versionText; }

bool DetailsEntered(const xml::Document& config)
{
    const xml::Node entry = workingEntry(config);
    // Without a matching entry the answer is false, which leads to the blank block.
    return !entry.isNull() && entry.attr(names::kDetails) == QLatin1String("true");
}

ContactPersons ReadContactPersons(const xml::Document& config)
{
    const xml::Node e = workingEntry(config);
    // Only telephones are padded: the fax number ends its line, so nothing after it could shift.
    auto tel = [&](const QString& name) {
        const QString t = e.attr(name);
        return t.isEmpty() ? blanks(20) : t;
    };
    ContactPersons p;
    p.DetCreatedName = e.attr(names::kPCreated);
    p.DetCreatedTel = tel(names::kTCreated);
    p.DetCreatedFax = e.attr(names::kFCreated);
    p.DetFSUName = e.attr(names::kPFsu);
    p.DetFSUTel = tel(names::kTFsu);
    p.DetFSUFax = e.attr(names::kFFsu);
    p.DetAccountName = e.attr(names::kPAccount);
    p.DetAccountTel = tel(names::kTAccount);
    p.DetAccountFax = e.attr(names::kFAccount);
    return p;
}

int SignatureColumn(FormSheet& form, SignatureFamily family)
{
    switch (family) {
    // LastCol 12 gives column 6; LastCol 8 would give 2 and is raised to 3.
    case SignatureFamily::Plan:
        // With one source or none LastCol − 6 falls on or before column 2,
        // where the right half would overwrite the left one.
        return std::max(form.LastCol - 6, 3);
    case SignatureFamily::Distribution:
        // Fixes the column at 13 − 5 = 8, however many sources the form has.
        form.LastCol = 13;
        return form.LastCol - 5;
    case SignatureFamily::Specification:
        return form.LastCol - 4;
    }
    // Reached only with a value outside the enumeration.
    return 3;
}

void AddSignaturesBlank(FormSheet& form, SignatureFamily family)
{
    BlockTexts t;
    t.left1 = SignatureText(1);
    t.left2 = SignatureText(2);
    t.left4 = SignatureText(3);
    t.right1 = SignatureText(4);
    t.right2 = SignatureText(5);
    t.right4 = SignatureText(6);
    t.right7 = SignatureText(7);
    // The chief accountant's rows reuse the caption and telephone texts of the unit head above.
    t.right8 = SignatureText(5);
    t.right10 = SignatureText(6);
    writeBlock(form, family, t);
}

void AddSignaturesNamed(FormSheet& form, SignatureFamily family, const ContactPersons& p)
{
    BlockTexts t;
    // The name takes the place of the dots, while the captions beneath stay those of the blank
    // block.
    t.left1 = QStringLiteral("Изготвил:   ") + p.DetCreatedName;
    t.left2 = SignatureText(2);
    t.left4 = phoneLine(p.DetCreatedTel, p.DetCreatedFax);
    t.right1 = QStringLiteral("Ръководител на ФСУ:   ") + p.DetFSUName;
    t.right2 = SignatureText(5);
    t.right4 = phoneLine(p.DetFSUTel, p.DetFSUFax);
    t.right7 = QStringLiteral("Гл.счетоводител:   ") + p.DetAccountName;
    t.right8 = SignatureText(5);
    t.right10 = phoneLine(p.DetAccountTel, p.DetAccountFax);
    writeBlock(form, family, t);
}

} // namespace excel_forms
