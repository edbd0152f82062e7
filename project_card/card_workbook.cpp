#include "card_workbook.h"

#include "card_records.h"
#include "print_layout.h"

#include <vector>

namespace project_card {

using namespace workbook;

QString CardPrintFailureText()
{
    return QStringLiteral("Грешка при създаване на обект Електронна таблица Excell при печат на карта!");
}

QString HeaderText(const QString& text)
{
    // "&R" comes before the text in the composed header.
    const int room = kMaxHeaderFooter - 2;
    QString escaped = escapeAmp(text);
    if (escaped.size() <= room)
        return escaped;
    escaped.truncate(room);
    int amps = 0;
    for (int i = int(escaped.size()) - 1; i >= 0 && escaped[i] == QLatin1Char('&'); --i)
        ++amps;
    if (amps % 2 == 1 || escaped.back().isHighSurrogate())
        escaped.chop(1);
    return escaped;
}

namespace {

void writeHeader(Sheet& sheet)
{
    sheet.setColumnWidth(1, 50);
    sheet.setColumnWidth(2, 50);
    const auto title = [&](int row, const QString& text) {
        sheet.setCellText(row, 1, text);
        const CellRange range(row, 1, row, 2);
        sheet.merge(range);
        sheet.setHorizontalAlignment(range, HAlign::CenterAcross);
        sheet.setBold(range);
    };
    title(1, QStringLiteral("ИДЕНТИФИКАЦИОННА КАРТА"));
    title(2, QStringLiteral("на инвестиционен проект"));
    sheet.setCellText(5, 1, QStringLiteral("Характер на необходимата информация"));
    sheet.setCellText(5, 2, QStringLiteral("Описание"));
    sheet.setBold(CellRange(5, 1, 5, 2));
}

// Every record of the item (texts and document names), each with its line
// breaks and followed by one blank.
QString leafText(const xml::Node& card, const QString& itemId)
{
    QString out;
    for (const xml::Node& record : CardItemRecords(card, itemId))
        out += FileTextToLines(record.text()) + QLatin1Char(' ');
    return out;
}

// One item: the caption in A, its text in B. A text taller than a row may
// be goes on in the rows below, with the caption merged down beside them and
// no line between them; the rows the item takes.
int writeItem(Sheet& sheet, int row, const QString& caption, const QString& text)
{
    sheet.setCellText(row, 1, caption);
    const QStringList pieces = textPiecesForRows(sheet, 2, 2, text, sheet.format(row, 2));
    const int last = row + int(pieces.size()) - 1;
    for (int r = row; r <= last; ++r)
        sheet.setCellText(r, 2, pieces[r - row]);
    if (last > row)
        sheet.merge(CellRange(row, 1, last, 1));
    return last - row + 1;
}

// Rows from 6 on, the block ruled down to one row past the last item.
void writeBody(Sheet& sheet, const CardTree& tree, const xml::Node& card)
{
    int row = 6;
    std::vector<CellRange> continued; // the text cells of items over several rows
    for (int i = 1; i < tree.nodes.size(); ++i) {
        const CardTreeNode& node = tree.nodes[i];
        if (node.hasChildren) {
            sheet.setCellText(row, 1, node.caption);
            const CellRange group(row, 1, row, 2);
            sheet.merge(group);
            sheet.setBold(group);
            ++row;
            continue;
        }
        const int rows = writeItem(sheet, row, node.caption, leafText(card, CardItemId(node.key)));
        if (rows > 1)
            continued.emplace_back(row, 2, row + rows - 1, 2);
        row += rows;
    }
    const CellRange block(5, 1, row, 2);
    sheet.setBorders(block, BorderStyle::Thin);
    sheet.setVerticalAlignment(block, VAlign::Justify);
    // An item over several rows is ruled as one.
    for (const CellRange& text : continued)
        sheet.setBorder(text, Edge::InsideHorizontal, BorderStyle::None);
}

void writePageSetup(Sheet& sheet, const QString& objectName)
{
    PageSetup& page = sheet.pageSetup();
    page.setOrientation(Orientation::Portrait);
    // Two pages tall while that keeps the scale of one page wide; the
    // fitting lets a longer card take the pages it needs at that scale.
    page.setFitToPages(1, 2);
    // The column headings repeat on every page: a card item row would not
    // make sense there.
    page.setPrintTitleRows(5, 5);
    page.setHeader(HeaderSection::Right, HeaderText(objectName.trimmed()));
    page.setFooter(HeaderSection::Right, QStringLiteral("&D"));
    page.setFooter(HeaderSection::Center, QStringLiteral("Стр.&P от &N"));
}

} // namespace

Workbook BuildCardWorkbook(const CardTree& tree, const xml::Node& card, const QString& objectName)
{
    Workbook book;
    Sheet& sheet = book.addSheet(QStringLiteral("Карта"));
    writeHeader(sheet);
    writeBody(sheet, tree, card);
    writePageSetup(sheet, objectName);
    return book;
}

} // namespace project_card
