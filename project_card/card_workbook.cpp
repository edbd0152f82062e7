#include "card_workbook.h"

#include "card_records.h"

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

void writeBody(Sheet& sheet, const CardTree& tree, const xml::Node& card)
{
    for (int i = 1; i < tree.nodes.size(); ++i) {
        const CardTreeNode& node = tree.nodes[i];
        const int row = i + 5;
        sheet.setCellText(row, 1, node.caption);
        sheet.setVerticalAlignment(CellRange(row, 1), VAlign::Justify);
        if (node.hasChildren) {
            const CellRange group(row, 1, row, 2);
            sheet.merge(group);
            sheet.setBold(group);
        } else {
            sheet.setCellText(row, 2, leafText(card, CardItemId(node.key)));
            sheet.setVerticalAlignment(CellRange(row, 2), VAlign::Justify);
        }
    }
    const CellRange block(5, 1, int(tree.nodes.size()) + 5, 2);
    sheet.setBorders(block, BorderStyle::Thin);
    sheet.setVerticalAlignment(block, VAlign::Justify);
}

void writePageSetup(Sheet& sheet, const QString& objectName)
{
    PageSetup& page = sheet.pageSetup();
    page.setOrientation(Orientation::Portrait);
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
