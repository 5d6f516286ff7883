#pragma once
// The small text boxes that show a day's amounts and texts above the calendar's picture.
// They are described by value and painted by the calendar itself: they look like the
// framed, disabled text boxes they stand for, and a press on one is a press on the day.
#include <QHash>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStyleOptionFrame>
#include <vector>

class QPainter;
class QStyle;

struct MarkBox {
    QString text;            // as shown: lines end in "\n"
    QRect geometry;          // pixels, in the control's coordinates
    QFont font;
    bool wordWrap = true;    // long lines break at blanks; what does not fit is cut at the box's edge
    QColor textColor = Qt::black;
    QColor background = Qt::white;
    int stacking = 0;        // a box made later lies above the boxes made before it
};

// The box's text from the line breaks that the ledger hands in ("\r\n").
QString MarkBoxText(const QString& text);

// Paints boxes as framed, disabled labels of their font, text and colours draw themselves:
// the background, a sunken frame one line wide, and the text from the top-left corner,
// indented by half an "x", wrapped at blanks and cut at the inside of the frame. One painter
// serves the boxes of one paint, so that what they share is worked out once.
class MarkBoxPainter {
public:
    // `style` and `palette` are those of the control that holds the boxes.
    MarkBoxPainter(QPainter& painter, const QStyle& style, const QPalette& palette);
    void paint(const MarkBox& box);

private:
    const QPalette& paletteFor(const MarkBox& box);
    int indentFor(const QFont& font);

    QPainter& m_painter;
    const QStyle& m_style;
    QPalette m_base;
    QPalette m_palette;
    QColor m_paletteText, m_paletteBackground; // what m_palette was made for
    QStyleOptionFrame m_frame;
    std::vector<std::pair<QFont, int>> m_indents;
};

// The pictures of the boxes shown lately. A month refresh makes its boxes anew, and most of
// them look as before (a day's amount changed, or the month was shown a moment ago): those
// are copied instead of being drawn again.
class MarkBoxPictures {
public:
    // The box drawn at its own size, as MarkBoxPainter draws it.
    QImage pictureOf(const MarkBox& box, const QStyle& style, const QPalette& palette);
    // A change of style or palette draws every box anew.
    void clear();
    // How many pictures have been drawn so far.
    int drawn() const { return m_drawn; }

    // What a box's picture depends on (its place aside).
    struct Key {
        QString text;
        QSize size;
        int font; // index into the fonts met
        QRgb textColor, background;
        bool wordWrap;
        bool operator==(const Key& other) const = default;
    };

private:
    int fontIndex(const QFont& font);

    QHash<Key, QImage> m_pictures;
    qsizetype m_bytes = 0;
    int m_drawn = 0;
    std::vector<QFont> m_fonts; // a calendar has two
};

size_t qHash(const MarkBoxPictures::Key& key, size_t seed = 0);
