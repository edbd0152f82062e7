#pragma once

// A printed page as the rendering test sees it: the words with their boxes
// (pdftotext -bbox-layout) and the page painted without them (Ghostscript
// with its text filtered out). Each check
// gives the faults it finds as readable lines, empty when the page is fit
// to submit.

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace render_test {

struct Word {
    QString text;
    QRectF box; // points, origin at the page's top left
};

struct Page {
    double width = 0; // points
    double height = 0;
    QList<Word> words;
};

// The pages of pdftotext's -bbox-layout output; `error` set when it does
// not parse or holds no page.
QList<Page> ReadWordBoxes(const QByteArray& xhtml, QString* error);

// A page painted in grey levels (a binary PGM, as Ghostscript writes it), with its
// scale from points to pixels.
struct Raster {
    int width = 0;
    int height = 0;
    double pixelsPerPoint = 1;
    QByteArray pixels; // one byte per pixel, 0 black .. 255 white
    bool isDark(int x, int y) const;
};
bool ReadPgm(const QByteArray& bytes, double pixelsPerPoint, Raster* out, QString* error);

// Two words whose boxes overlap by more than the leading of one wrapped
// cell: one printed over the other.
QStringList OverlappingWords(const Page& page);

// Words through whose letters a drawn line runs: a dark line, on the page
// painted without its text, that crosses the middle of the word's box and
// goes on beyond it on both sides (a cell border; no letter reaches past
// its own box).
QStringList WordsCrossedByLines(const Page& page, const Raster& drawing);

// Amounts in exponent form ("3.21E+08") and cells too narrow for their
// number ("###").
QStringList BrokenNumbers(const Page& page);

// Neither A4 portrait nor A4 landscape.
bool IsA4(const Page& page);

// The heading texts that the page does not show whole: every word of a
// heading must stand on the page as one word, or broken only after "-" or
// "/" into words that stand there.
QStringList MissingHeadings(const Page& page, const QStringList& headings);

// The words of `texts` (the texts of a workbook's cells) that the pages do
// not show, each as "word" (in "the text's start…"). Every word must stand
// on a page once for each time the texts hold it, whole or broken over
// lines: a piece that starts the word, and the rest on the next line below
// it (a long word breaks inside its cell).
QStringList MissingWords(const QList<Page>& pages, const QStringList& texts);

// The size of the smallest text on the page, in points, from the height of
// its words' boxes (ascent to descent of the forms' font); 0 without words.
double SmallestTextSize(const Page& page);

} // namespace render_test
