#include "CalendarSurface.h"

#include "CalendarModel.h"

#include <QRect>
#include <algorithm>

int Twips::toPixels(double twips)
{
    return int(RoundHalfEven(twips / PerPixel));
}

QColor ColorFromBgr(std::uint32_t bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor PaletteColor(int index)
{
    static const QRgb colors[16] = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
    };
    return QColor(colors[index & 15]);
}

namespace {

// The pixels from one twip corner to the other, both included.
QRect pixelSpan(double x1, double y1, double x2, double y2)
{
    const int left = Twips::toPixels(std::min(x1, x2));
    const int right = Twips::toPixels(std::max(x1, x2));
    const int top = Twips::toPixels(std::min(y1, y2));
    const int bottom = Twips::toPixels(std::max(y1, y2));
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

CalendarSurface::Batch::Batch(CalendarSurface& surface, const QRegion& only) : m_surface(surface), m_owner(!surface.m_painter)
{
    if (!m_owner)
        return;
    m_surface.m_painter.emplace(&m_surface.m_image);
    if (!only.isEmpty())
        m_surface.m_limit = only;
}

CalendarSurface::Batch::~Batch()
{
    if (m_owner) {
        m_surface.m_painter.reset();
        m_surface.m_limit.reset();
    }
}

void CalendarSurface::limitTo(const QRegion& part)
{
    if (m_limit)
        m_limit = part;
}

// Draws something that changes pixels within `reach` only, clipped to the limit: no pixel
// outside it may change. Rectangle by rectangle: glyphs drawn through a clip of several
// rectangles can land outside it.
template <class Draw> void CalendarSurface::drawLimited(const QRect& reach, Draw&& draw)
{
    paint([&](QPainter& p) {
        if (!m_limit) {
            draw(p);
            return;
        }
        for (const QRect& r : *m_limit & reach) {
            p.setClipRect(r);
            draw(p);
        }
        p.setClipping(false);
    });
}

template <class Paint> void CalendarSurface::paint(Paint&& paint)
{
    if (m_painter) {
        paint(*m_painter);
        return;
    }
    QPainter p(&m_image);
    paint(p);
}

void CalendarSurface::resize(const QSize& pixels)
{
    m_painter.reset();
    m_image = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    m_image.fill(Qt::white);
    m_metrics.emplace(m_font, &m_image);
    forgetTexts();
}

void CalendarSurface::setFont(const QFont& font)
{
    m_font = font;
    // Crisp text in one colour, so that the picture has only the colours drawn.
    m_font.setStyleStrategy(QFont::NoAntialias);
    m_metrics.emplace(m_font, &m_image);
    forgetTexts();
    if (m_painter)
        m_painter->setFont(m_font);
}

void CalendarSurface::forgetTexts()
{
    m_measures.clear();
    m_laidOut.clear();
}

namespace {
// More texts than a month shows: a caller drawing texts of its own does not grow the caches without end.
constexpr qsizetype kTextsKept = 512;
}

void CalendarSurface::clear(const QColor& background)
{
    fillPixels(m_image.rect(), background);
}

void CalendarSurface::fillRect(double x, double y, double w, double h, const QColor& color)
{
    fillPixels(pixelSpan(x, y, x + w, y + h), color);
}

void CalendarSurface::fillPixels(const QRect& pixels, const QColor& color)
{
    paint([&](QPainter& p) {
        if (!m_limit) {
            p.fillRect(pixels, color);
            return;
        }
        for (const QRect& r : *m_limit)
            if (const QRect part = r & pixels; !part.isEmpty())
                p.fillRect(part, color);
    });
}

void CalendarSurface::drawRectOutline(double x, double y, double w, double h, const QColor& color)
{
    drawLine(x, y, x + w, y, color);
    drawLine(x, y + h, x + w, y + h, color);
    drawLine(x, y, x, y + h, color);
    drawLine(x + w, y, x + w, y + h, color);
}

void CalendarSurface::drawLine(double x1, double y1, double x2, double y2, const QColor& color)
{
    if (x1 == x2 || y1 == y2) {
        // Straight lines of one pixel, both end points included.
        fillPixels(pixelSpan(x1, y1, x2, y2), color);
        return;
    }
    drawLimited(pixelSpan(x1, y1, x2, y2), [&](QPainter& p) {
        p.setPen(QPen(color, 0));
        p.drawLine(Twips::toPixels(x1), Twips::toPixels(y1), Twips::toPixels(x2), Twips::toPixels(y2));
    });
}

const CalendarSurface::Measure& CalendarSurface::measure(const QString& text) const
{
    if (const auto known = m_measures.constFind(text); known != m_measures.cend())
        return *known;
    if (m_measures.size() >= kTextsKept)
        m_measures.clear();
    const int advance = m_metrics->horizontalAdvance(text);
    // The glyphs may reach past the advance (and above or below the line) by their bearings.
    const QRect ink = QRect(0, 0, advance, m_metrics->height()).united(m_metrics->boundingRect(text).translated(0, m_metrics->ascent()));
    return *m_measures.insert(text, Measure{advance * double(Twips::PerPixel), ink.adjusted(-1, -1, 1, 1)});
}

double CalendarSurface::textWidth(const QString& text) const
{
    return measure(text).width;
}

QRect CalendarSurface::textPixels(double x, double y, const QString& text) const
{
    if (text.isEmpty())
        return QRect();
    return measure(text).ink.translated(Twips::toPixels(x), Twips::toPixels(y));
}

QRect CalendarSurface::rectPixels(double x, double y, double w, double h)
{
    return pixelSpan(x, y, x + w, y + h);
}

double CalendarSurface::textHeight(const QString&) const
{
    return m_metrics->height() * double(Twips::PerPixel);
}

void CalendarSurface::drawText(double x, double y, const QString& text)
{
    if (text.isEmpty())
        return;
    auto laidOut = m_laidOut.find(text);
    if (laidOut == m_laidOut.end()) {
        if (m_laidOut.size() >= kTextsKept)
            m_laidOut.clear();
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), m_font);
        laidOut = m_laidOut.insert(text, prepared);
    }
    drawLimited(textPixels(x, y, text), [&](QPainter& p) {
        p.setFont(m_font);
        p.setPen(m_textColor);
        // Placed by its top-left corner: the first line's baseline lies the font's ascent below it.
        p.drawStaticText(QPoint(Twips::toPixels(x), Twips::toPixels(y)), *laidOut);
    });
}
