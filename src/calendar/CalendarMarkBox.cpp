/*
 * Draws the calendar's mark boxes and keeps their pictures for reuse. MarkBoxPictures looks a box
 * up by what its look depends on and, when it is not there, has a MarkBoxPainter draw it at the
 * origin of a new image. The painter remembers the last palette and the indents it measured, so
 * boxes alike in colours and font share that work. Style and palette are not part of the lookup
 * key, so the holder must call clear() when either changes.
 */
#include "CalendarMarkBox.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QStyle>

QString MarkBoxText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

MarkBoxPainter::MarkBoxPainter(QPainter& painter, const QStyle& style, const QPalette& palette)
    : m_painter(painter), m_style(style), m_base(palette)
{
    m_frame.state = QStyle::State_Sunken; // and not enabled
    m_frame.frameShape = QFrame::Panel;
    m_frame.lineWidth = 1;
    m_frame.midLineWidth = 0;
}

// A disabled box takes the disabled colours of its palette, which are the box's own.
const QPalette& MarkBoxPainter::paletteFor(const MarkBox& box)
{
    // The palette is rebuilt only when a colour differs from the previous box's. The isValid test
    // forces the first build even for a box whose own colour is invalid and so equals the unset
    // member.
    if (m_paletteText != box.textColor || m_paletteBackground != box.background || !m_paletteText.isValid()) {
        m_palette = m_base;
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            m_palette.setColor(group, QPalette::Window, box.background);
            m_palette.setColor(group, QPalette::WindowText, box.textColor);
        }
        // Lookups that name no group, such as brush(Window) in paint, now read the disabled
        // colours.
        m_palette.setCurrentColorGroup(QPalette::Disabled);
        m_paletteText = box.textColor;
        m_paletteBackground = box.background;
    }
    return m_palette;
}

// Inside its frame, a framed label without an indent of its own indents its text by half an "x".
int MarkBoxPainter::indentFor(const QFont& font)
{
    for (const auto& [known, indent] : m_indents)
        if (known == font)
            return indent;
    // Measured for the device painted on, as its resolution decides the width; an "x" 7 pixels
    // wide gives an indent of 3.
    const int indent = QFontMetrics(font, m_painter.device()).horizontalAdvance(QLatin1Char('x')) / 2;
    m_indents.emplace_back(font, indent);
    return indent;
}

void MarkBoxPainter::paint(const MarkBox& box)
{
    const QRect r = box.geometry;
    if (r.isEmpty())
        return;
    const QPalette& pal = paletteFor(box);
    // The background goes first, since it covers the whole rectangle and would wipe out the frame.
    m_painter.fillRect(r, pal.brush(QPalette::Window));
    m_frame.rect = r;
    m_frame.palette = pal;
    m_style.drawControl(QStyle::CE_ShapedFrame, &m_frame, &m_painter, nullptr);

    // The text stays inside the frame: what does not fit is cut where the frame begins.
    const int line = m_frame.lineWidth;
    const int indent = indentFor(box.font);
    // With a line of 1 and an indent of 3, left and top move in by 4 pixels, right and bottom by
    // 1.
    const QRect text = r.adjusted(line + indent, line + indent, -line, -line);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight;
    if (box.wordWrap)
        flags |= Qt::TextWordWrap;
    m_painter.setFont(box.font);
    m_style.drawItemText(&m_painter, text, flags, pal, false, box.text, QPalette::WindowText);
}

size_t qHash(const MarkBoxPictures::Key& key, size_t seed)
{
    return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.font, key.textColor, key.background, key.wordWrap);
}

// Keys store the index returned here, so fonts are only ever appended; clear() leaves the list
// alone.
int MarkBoxPictures::fontIndex(const QFont& font)
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i] == font)
            return int(i);
    m_fonts.push_back(font);
    return int(m_fonts.size() - 1);
}

void MarkBoxPictures::clear()
{
    m_pictures.clear();
    m_bytes = 0;
}

namespace {
// At 4 bytes a pixel, a box of 57 by 19 pixels takes 4332 bytes, so about 1900 of them fit.
constexpr qsizetype kPictureBytesKept = 8 * 1024 * 1024;
}

QImage MarkBoxPictures::pictureOf(const MarkBox& box, const QStyle& style, const QPalette& palette)
{
    Key key{box.text, box.geometry.size(), fontIndex(box.font), box.textColor.rgba(), box.background.rgba(), box.wordWrap};
    if (const auto known = m_pictures.constFind(key); known != m_pictures.cend())
        return *known;
    QImage picture(box.geometry.size(), QImage::Format_RGB32);
    ++m_drawn;
    {
        // The block ends the painter before the image is shared with the cache and the caller.
        QPainter p(&picture);
        MarkBox atOrigin = box;
        atOrigin.geometry.moveTopLeft(QPoint(0, 0));
        MarkBoxPainter(p, style, palette).paint(atOrigin);
    }
    // Far more than the boxes of a few months: when full, the pictures start again.
    if (m_bytes + picture.sizeInBytes() > kPictureBytesKept)
        clear();
    m_bytes += picture.sizeInBytes();
    m_pictures.insert(std::move(key), picture);
    return picture;
}
