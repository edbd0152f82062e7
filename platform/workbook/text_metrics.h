#pragma once

// How much room a cell's text takes when the spreadsheet program shows it:
// widths and heights in points, measured with the real metrics of the
// cell's font. Calibri, the workbook's default font, is measured as its
// metric twin Carlito, Arial as Liberation Sans; a font the system lacks is
// measured as the font that Qt substitutes for it.
//
// Measuring needs the fonts of a QGuiApplication. Without one (a command
// line tool) the widths are estimated from the font size, generously, so
// that a row is rather too tall than too short.

#include "cell_format.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace workbook {

class TextMetrics {
public:
    // One set of caches for the program; measuring happens on the thread
    // that writes the workbook.
    static TextMetrics& instance();

    // The lines `text` takes in the font of `format` when it wraps within
    // `widthPt`: between words, after "-", inside a word only where the word
    // alone is wider than the width; a line feed starts a line.
    int lineCount(const QString& text, const Format& format, double widthPt);
    // The height of one line of the font in a cell, in points: its ascent
    // and descent.
    double lineHeight(const Format& format);
    // The width of the text on one line, in points.
    double width(const QString& text, const Format& format);
    // The width of a whole number as the format "0" shows it.
    double wholeNumberWidth(double value, const Format& format);
    // The widest piece of the text that may not be broken: a word, or the
    // part of a word up to and after a "-". A "/" joins ("начало/край").
    double widestWord(const QString& text, const Format& format);
    // The widest piece of the text that is a number, as an amount in a list
    // ("[01] - 300; "): digits with signs, points and the marks around them.
    double widestNumber(const QString& text, const Format& format);
    // The text cut into pieces of at most `maxLines` lines each when it
    // wraps within `widthPt`: cut where a line ends, at a line feed or
    // between words, the line feed or blank at the cut left out. One piece
    // when the text takes no more lines.
    QStringList piecesOfLines(const QString& text, const Format& format, double widthPt, int maxLines);
    // The widest of the digits 0..9 in the workbook's default font, in
    // points: the unit of a column's width.
    double maxDigitWidth();

    // Whether real fonts are measured (a QGuiApplication exists).
    static bool measuresFonts();

private:
    TextMetrics() = default;
    struct FontKey {
        QString family;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const FontKey&) const = default;
    };
    friend size_t qHash(const FontKey& k, size_t seed = 0) { return qHashMulti(seed, k.family, k.size, k.bold, k.italic); }
    static FontKey keyOf(const Format& format);

    struct LineKey {
        QString text;
        FontKey font;
        int width; // hundredths of a point
        bool operator==(const LineKey&) const = default;
    };
    friend size_t qHash(const LineKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.width); }

    // A wrapped text's widest unbreakable piece, and at most what it takes
    // on one line (-1: the layout must tell, as for a line feed or a tab);
    // in pixels of the reference size.
    struct TextFacts {
        qreal widest = 0;
        qreal widestNumber = 0;
        qreal oneLine = -1;
    };
    // A face (family, bold, italic) at the reference size, made once, with
    // what it has measured. Widths are in pixels of the reference size.
    struct Face {
        explicit Face(const QFont& f) : font(f), metrics(f) {}
        QFont font;
        QFontMetricsF metrics;
        // The width of a piece of text that may recur (a word), by the text.
        QHash<QString, qreal> widths;
        // What is known of a wrapped text, by the text.
        QHash<QString, TextFacts> texts;
        // The width of each character of a number ("-123", "12.5") on its
        // own (0: not yet measured), and whether a number's width is the
        // sum of its characters' (no kerning or ligature among them), as it
        // is in the forms' fonts; found out once per face.
        qreal numberCharWidths[128] = {};
        int numbersAdd = -1;
    };
    // The face of a format.
    Face& face(const Format& format);
    // What is known of a text in the face, each piece measured once.
    TextFacts facts(Face& face, const QString& text);
    // The width of `text` in the face: as Qt lays it out, a number's as the
    // sum of its characters where that is the same, a recurring piece's
    // from `widths` when `remember` is set.
    qreal faceWidth(Face& face, const QString& text, bool remember);
    static bool isNumberText(const QString& text);
    // Where each line of the wrapped text starts, from 0.
    QList<qsizetype> lineStarts(const QString& text, const Format& format, double widthPt);
    bool numbersAdd(Face& face);
    qreal numberCharWidth(Face& face, char16_t c);

    QHash<FontKey, std::shared_ptr<Face>> fonts_;
    Format lastFaceFormat_; // of lastFace_
    Face* lastFace_ = nullptr;
    QHash<LineKey, int> lines_;
    QHash<FontKey, double> lineHeights_;
    double maxDigit_ = 0;
};

} // namespace workbook
