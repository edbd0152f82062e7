// The page checks on small made-up pages: what they must find and what
// they must let pass, so that the rendering test fails for real faults only.

#include "printed_pages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace render_test;

namespace {

Word word(const QString& text, double x, double y, double w, double h = 13.4)
{
    return {text, QRectF(x, y, w, h)};
}

Page pageOf(const QList<Word>& words)
{
    Page p;
    p.width = 841.89;
    p.height = 595.28;
    p.words = words;
    return p;
}

// A white page of 100 × 60 points at one pixel per point.
Raster whitePage()
{
    Raster r;
    r.width = 100;
    r.height = 60;
    r.pixels = QByteArray(r.width * r.height, char(255));
    return r;
}

void drawHorizontal(Raster& r, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        r.pixels[y * r.width + x] = 0;
}

void drawVertical(Raster& r, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        r.pixels[y * r.width + x] = 0;
}

} // namespace

TEST(PrintedPages, WordsPrintedOverWordsButNotTheLinesOfOneCell)
{
    struct Case {
        const char* what;
        QList<Word> words;
        bool fault;
    };
    const QList<Case> cases = {
        {"apart", {word("Брой", 10, 10, 30), word("Вид", 50, 10, 20)}, false},
        // Ascent and descent of two lines of one wrapped cell touch.
        {"two lines of one cell", {word("Годишна", 10, 10, 40), word("задача", 10, 23, 40)}, false},
        {"a heading over the column numbers", {word("бюджет", 10, 10, 40), word("7", 20, 13, 6)}, true},
        {"a line run into the next row", {word("банкети", 10, 10, 40), word("12,4", 30, 13.5, 20)}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!OverlappingWords(pageOf(c.words)).isEmpty(), c.fault) << c.what;
}

TEST(PrintedPages, BordersThroughLettersNotBesideThem)
{
    const Word w = word("Годишна", 20, 20, 40, 14); // x 20..60, y 20..34
    struct Case {
        const char* what;
        std::function<void(Raster&)> draw;
        bool fault;
    };
    const QList<Case> cases = {
        {"nothing drawn", [](Raster&) {}, false},
        {"the cell's borders around the word", [](Raster& r) {
             drawHorizontal(r, 18, 5, 95);
             drawHorizontal(r, 36, 5, 95);
             drawVertical(r, 17, 5, 55);
             drawVertical(r, 63, 5, 55);
         }, false},
        {"a border along the top of the box", [](Raster& r) { drawHorizontal(r, 21, 5, 95); }, false},
        {"a border through the middle", [](Raster& r) { drawHorizontal(r, 27, 5, 95); }, true},
        {"a column border through the letters", [](Raster& r) { drawVertical(r, 40, 5, 55); }, true},
        {"a short stroke inside the box only", [](Raster& r) { drawHorizontal(r, 27, 25, 55); }, false},
    };
    for (const Case& c : cases) {
        Raster r = whitePage();
        c.draw(r);
        EXPECT_EQ(!WordsCrossedByLines(pageOf({w}), r).isEmpty(), c.fault) << c.what;
    }
}

TEST(PrintedPages, NumbersPaperAndHeadings)
{
    EXPECT_EQ(BrokenNumbers(pageOf({word("3.21E+08", 0, 0, 30), word("2,1E+07", 0, 20, 30), word("###", 0, 40, 10),
                                    word("321153000", 0, 60, 30), word("III-861", 0, 80, 30)}))
                  .size(),
              3);

    Page paper = pageOf({}); // A4 landscape
    EXPECT_TRUE(IsA4(paper));
    std::swap(paper.width, paper.height);
    EXPECT_TRUE(IsA4(paper));
    paper.width = 792; // Letter
    paper.height = 612;
    EXPECT_FALSE(IsA4(paper));

    const Page shown = pageOf({word("Републик", 0, 0, 30), word("ански", 0, 14, 30), word("бюджет", 0, 28, 30),
                               word("Год.начало/", 40, 0, 30), word("край", 40, 14, 30), word("Обща", 80, 0, 30),
                               word("ст-ст", 80, 14, 30), word("Изпълнител/доставчик", 120, 0, 60)});
    EXPECT_EQ(MissingHeadings(shown, {"Републикански бюджет", "Год.начало/край", "Обща ст-ст", "Изпълнител/доставчик",
                                      "Община"}),
              (QStringList{"Републикански бюджет", "Община"}));
}

TEST(PrintedPages, EveryWordOfTheCellsOnThePages)
{
    // A name broken over two lines of its cell, a word broken inside its
    // column, and a caption that lost its last word at the cell's edge.
    const Page first = pageOf({word("Основен", 0, 0, 40), word("ремонт", 45, 0, 40), word("на", 0, 14, 10),
                               word("сграда", 15, 14, 40), word("ТърговскоДру", 200, 0, 60), word("жество", 200, 14, 40),
                               word("Ремонти", 300, 0, 40), word("и", 345, 0, 5), word("ремонт", 300, 40, 40)});
    const Page second = pageOf({word("Ремонти", 0, 0, 40)});
    EXPECT_TRUE(MissingWords({first}, {"Основен ремонт на сграда", "ТърговскоДружество"}).isEmpty());
    EXPECT_EQ(MissingWords({first, second}, {"Ремонти и строителство", "Ремонти"}).size(), 1);
    // A word held twice needs two places; a piece on a line above is no
    // continuation.
    EXPECT_EQ(MissingWords({first}, {"ремонт ремонт ремонт"}).size(), 1);
    // The end of a broken word that an earlier whole word took: that word
    // takes another place of its text.
    const Page shared = pageOf({word("и", 0, 14, 5), word("общ.Раковск", 0, 0, 50), word("и", 100, 0, 5)});
    EXPECT_TRUE(MissingWords({shared}, {"и", "общ.Раковски"}).isEmpty());
    EXPECT_EQ(MissingWords({shared}, {"и", "и", "общ.Раковски"}).size(), 1);
    EXPECT_EQ(MissingWords({pageOf({word("жество", 0, 0, 40), word("ТърговскоДру", 0, 14, 60)})},
                           {"ТърговскоДружество"})
                  .size(),
              1);
}

TEST(PrintedPages, TheSmallestTextOfAPage)
{
    EXPECT_EQ(SmallestTextSize(pageOf({})), 0);
    EXPECT_NEAR(SmallestTextSize(pageOf({word("голям", 0, 0, 40, 13), word("малък", 0, 20, 40, 6.5)})), 5, 0.01);
}
