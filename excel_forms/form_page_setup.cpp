#include "form_page_setup.h"

#include "page_setup.h"
#include "sheet.h"

#include <algorithm>

namespace excel_forms {

QString HeaderPartText(const QString& plain)
{
    // The section code ("&R") takes two of the 255 characters.
    constexpr int kRoom = workbook::kMaxHeaderFooter - 2;
    QString out;
    int count = 0;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QString piece = plain.mid(i, 1);
        if (plain[i].isHighSurrogate() && i + 1 < plain.size() && plain[i + 1].isLowSurrogate())
            piece = plain.mid(i++, 2);
        const bool amp = piece == QLatin1String("&");
        const int cost = amp ? 2 : 1;
        if (count + cost > kRoom)
            break;
        out += amp ? QStringLiteral("&&") : piece;
        count += cost;
    }
    return out;
}

void SetUpFormPage(workbook::Sheet& sheet, const QString& rightHeader, int gridRows)
{
    workbook::PageSetup& page = sheet.pageSetup();
    page.setOrientation(workbook::Orientation::Landscape);
    // As many pages tall as the grid has rows never constrains the height:
    // the scaling comes from the width alone.
    page.setFitToPages(1, std::max(gridRows, 0));
    page.setPrintTitleRows(15, 15);
    page.setHeader(workbook::HeaderSection::Right, HeaderPartText(rightHeader));
    page.setFooter(workbook::HeaderSection::Center, QStringLiteral("Стр.&P от &N"));
    page.setFooter(workbook::HeaderSection::Right, QStringLiteral("&D"));
}

} // namespace excel_forms
