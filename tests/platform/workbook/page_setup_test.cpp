// Page setup, and the page header and footer texts a spreadsheet accepts.

#include "page_setup.h"
#include "workbook_error.h"

#include <gtest/gtest.h>

using namespace workbook;

// Checks PageSetup on its own, with no sheet behind it: header and footer texts with their &
// codes, then orientation, paper, page fitting, title rows and margins. Setters check a value
// before storing it, so a refused one throws Error and the tests then read the old value back.
TEST(HeaderFooter, CodesAndAmpersands)
{
    // An & must start a known code or be doubled. &L, &C and &R are refused inside a part because
    // composed() writes those marks itself. "&\"Arial" lacks its closing quote, "&KFF00" has four
    // of six colour digits, and "&p" shows that case matters.
    const std::pair<const char*, bool> cases[] = {
        {"Приложение ФР-1", true},
        {"Приложение ФР-1Б", true},
        {"Стр.&P от &N", true},
        {"&D", true},
        {"&T &F &A &Z", true},
        {"&B&I&U&S&E&X&Y", true},
        {"A && B", true},
        {"&12Голям", true},
        {"&\"Arial,Bold\"Текст", true},
        {"&KFF0000червено", true},
        {"A & B", false},
        {"Край &", false},
        {"&Lляво", false},
        {"&Cсредата", false},
        {"&Rдясно", false},
        {"&G", false},
        {"&\"Arial", false},
        {"&KFF00", false},
        {"&p", false},
    };
    for (const auto& [text, ok] : cases) {
        PageSetup p;
        const QString t = QString::fromUtf8(text);
        if (ok) {
            EXPECT_NO_THROW(p.setHeader(HeaderSection::Right, t)) << text;
            EXPECT_EQ(p.header().right, t) << text;
        } else {
            EXPECT_THROW(p.setFooter(HeaderSection::Center, t), Error) << text;
            EXPECT_TRUE(p.footer().isEmpty()) << text;
        }
    }
}

TEST(HeaderFooter, EscapeAmpMakesAnyTextSafe)
{
    // Every & is doubled on its own, so an existing && becomes &&&&. Escape a raw name once only;
    // a second pass would double it again.
    const QString name = QStringLiteral("Строй & Ремонт && Ко");
    EXPECT_EQ(escapeAmp(name), QStringLiteral("Строй && Ремонт &&&& Ко"));
    PageSetup p;
    EXPECT_NO_THROW(p.setHeader(HeaderSection::Left, escapeAmp(name)));
}

TEST(HeaderFooter, LimitOf255CharactersOfTheComposedText)
{
    PageSetup p;
    // "&R" + 253 Cyrillic letters is 255 characters (but 508 bytes).
    const QString fits(253, QChar(u'Д'));
    EXPECT_NO_THROW(p.setHeader(HeaderSection::Right, fits));
    EXPECT_EQ(p.header().composed().size(), 255);
    EXPECT_THROW(p.setHeader(HeaderSection::Right, fits + QChar(u'Д')), Error);
    EXPECT_EQ(p.header().right, fits) << "a refused text leaves the old one";
    // The parts count together.
    EXPECT_THROW(p.setHeader(HeaderSection::Left, QStringLiteral("x")), Error);

    p.setFooter(HeaderFooter{QStringLiteral("а"), QStringLiteral("Стр.&P от &N"), QStringLiteral("&D")});
    EXPECT_EQ(p.footer().composed(), QStringLiteral("&Lа&CСтр.&P от &N&R&D"));
}

TEST(PageSetupValues, StoredAndChecked)
{
    PageSetup p;
    EXPECT_EQ(p.orientation(), Orientation::Portrait);
    EXPECT_FALSE(p.fitToPages());
    p.setOrientation(Orientation::Landscape);
    p.setPaperSize(Paper::A4);
    // Too many pages are lowered to kMaxFitPages without an error, whereas a negative count
    // throws.
    p.setFitToPages(1, 40000); // a grid's row count may pass the limit
    ASSERT_TRUE(p.fitToPages());
    EXPECT_EQ(p.fitToPages()->wide, 1);
    EXPECT_EQ(p.fitToPages()->tall, kMaxFitPages);
    EXPECT_THROW(p.setFitToPages(-1, 1), Error);

    p.setPrintTitleRows(QStringLiteral("$15:$15"));
    ASSERT_TRUE(p.printTitleRows());
    EXPECT_EQ(p.printTitleRows()->first, 15);
    EXPECT_EQ(p.printTitleRows()->last, 15);
    // Rows given in reverse are swapped, so first is never after last here.
    p.setPrintTitleRows(QStringLiteral("14:13"));
    EXPECT_EQ(p.printTitleRows()->first, 13);
    EXPECT_EQ(p.printTitleRows()->last, 14);
    // Both ends must be given, as rows without column letters, counted from 1.
    for (const char* bad : {"", "$15", "A15:A15", "0:1", "$15:$"})
        EXPECT_THROW(p.setPrintTitleRows(QString::fromLatin1(bad)), Error) << bad;

    Margins m;
    m.left = 0.25;
    m.top = 1.5;
    p.setMargins(m);
    EXPECT_EQ(p.margins(), m);
    // m is the test's own copy; p keeps the margins stored earlier, so left is still 0.25 after
    // the throw.
    m.left = -1;
    EXPECT_THROW(p.setMargins(m), Error);
    EXPECT_EQ(p.margins().left, 0.25);

    p.setCenterHorizontally(true);
    EXPECT_TRUE(p.centerHorizontally());
    EXPECT_THROW(p.setPaperSize(256), Error);
    EXPECT_EQ(p.paperSize(), int(Paper::A4));
}
