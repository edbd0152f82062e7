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
    // The widest piece of the text that may not be broken: a word, or the
    // part of a word up to and after a "-". A "/" joins ("начало/край").
    double widestWord(const QString& text, const Format& format);
    // The widest of the digits 0..9 in the workbook's default font, in
    // points: the unit of a column's width.
    double maxDigitWidth();

    // Whether real fonts are measured (a QGuiApplication exists).
    static bool measuresFonts();

private:
    TextMetrics() = default;
    struct FontKey {
        QString family;
        double size;
        bool bold;
        bool italic;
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

    struct Measured {
        QFont font;
        QFontMetricsF metrics;
    };
    // The font of a format at the reference size, made once.
    const Measured& measured(const Format& format);

    QHash<FontKey, std::shared_ptr<Measured>> fonts_;
    QHash<LineKey, int> lines_;
    QHash<FontKey, double> lineHeights_;
    double maxDigit_ = 0;
};

} // namespace workbook
