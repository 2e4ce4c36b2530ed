#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

// What a scan was read as: its pages, each with the words on it, their boxes
// on the page image and how sure the recognizer was of each, and one text of
// them all in which every word keeps its place.
namespace scan {

// A part of the scan's text, in UTF-16 units.
struct TextSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype end() const { return start + length; }
    bool overlaps(const TextSpan& other) const {
        return start < other.end() && other.start < end();
    }
};

struct ScanWord {
    QString text;           // as recognized
    QRect box;              // on its page's image, in pixels
    float confidence = 100; // 0 to 100; a PDF's own text is certain
    int page = 1;           // counted from 1
    int line = 1;           // the line on its page, counted from 1
    TextSpan span;          // in ScanText::text
};

struct ScanPage {
    QImage image; // as rendered or read; the words' boxes are on it
    int dotsPerInch = 300;
    bool textLayer = false; // its words are a PDF's own text, not recognized
};

struct ScanText {
    QString path;
    QVector<ScanPage> pages;
    QVector<ScanWord> words; // in reading order
    QString text;            // the words, a space between two on a line, a line end after each line
};

// Joins the words of a page after another into the text, giving each its
// span: a space between two words of a line, a line end after every line.
void appendWords(ScanText& scan, QVector<ScanWord> words);

} // namespace scan
