#pragma once
// The calendar's drawing surface: an image that keeps its picture, addressed in twips
// (15 to a pixel), with a text colour that stays set between drawing calls.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QStaticText>
#include <cstdint>
#include <optional>

namespace Twips {
constexpr int PerPixel = 15;
// The pixel a twip position falls on (half to even).
int toPixels(double twips);
}

// A colour given as 0xBBGGRR.
QColor ColorFromBgr(std::uint32_t bgr);
// A colour of the classic 16-colour palette (0 black, 7 light grey, 8 dark grey,
// 9 light blue, 15 white, ...).
QColor PaletteColor(int index);

class CalendarSurface {
public:
    // Makes the picture `pixels` big; what was drawn is dropped.
    void resize(const QSize& pixels);
    QSize pixelSize() const { return m_image.size(); }
    const QImage& image() const { return m_image; }

    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }

    // The primitives, all in twips. Rectangles span from x, y to x + w, y + h, both edges
    // included, as do lines.
    void clear(const QColor& background);
    void fillRect(double x, double y, double w, double h, const QColor& color);
    void drawRectOutline(double x, double y, double w, double h, const QColor& color);
    void drawLine(double x1, double y1, double x2, double y2, const QColor& color);
    double textWidth(const QString& text) const;
    double textHeight(const QString& text) const;
    // The pixels that drawText(x, y, text) may change.
    QRect textPixels(double x, double y, const QString& text) const;
    // The pixels that fillRect(x, y, w, h) changes.
    static QRect rectPixels(double x, double y, double w, double h);
    // Draws the text with its top-left corner at x, y in the current text colour, without background.
    void drawText(double x, double y, const QString& text);

    // Keeps one painter on the picture for the primitives drawn while it lives (a whole
    // month is some two hundred of them); the picture is complete when it ends. With a
    // region, the primitives change the pixels of that region only.
    class Batch {
    public:
        explicit Batch(CalendarSurface& surface, const QRegion& only = QRegion());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        CalendarSurface& m_surface;
        bool m_owner;
    };
    // Inside a batch limited to a region: the primitives that follow change the pixels of
    // `part` only, a part of that region that holds all they may change there.
    void limitTo(const QRegion& part);

private:
    template <class Paint> void paint(Paint&& paint);
    void fillPixels(const QRect& pixels, const QColor& color);
    void forgetTexts();

    QImage m_image;
    QFont m_font;
    std::optional<QFontMetrics> m_metrics;
    // A month draws the same few dozen texts (day numbers, weekday names) again and again:
    // each is measured and laid out once for the font.
    struct Measure {
        double width; // twips
        QRect ink;    // pixels, from the top-left corner the text is drawn at
    };
    const Measure& measure(const QString& text) const;
    mutable QHash<QString, Measure> m_measures;
    QHash<QString, QStaticText> m_laidOut;
    QColor m_textColor = Qt::black;
    std::optional<QPainter> m_painter; // while a Batch lives
    // The pixels a limited batch may change. Fills are cut to it rectangle by rectangle,
    // which costs far less than a painter's clip of many rectangles.
    std::optional<QRegion> m_limit;
    template <class Draw> void drawLimited(const QRect& reach, Draw&& draw);
};
