#include "CalendarMarkBox.h"

#include <QFontMetrics>
#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

QString MarkBoxText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return shown;
}

void PaintMarkBox(QPainter& painter, const MarkBox& box, const QStyle& style, const QPalette& palette)
{
    const QRect r = box.geometry;
    if (r.isEmpty())
        return;
    // A disabled box takes the disabled colours of its palette, which are the box's own.
    QPalette pal = palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, box.background);
        pal.setColor(group, QPalette::WindowText, box.textColor);
    }
    pal.setCurrentColorGroup(QPalette::Disabled);

    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.fillRect(r, pal.brush(QPalette::Window));

    QStyleOptionFrame frame;
    frame.rect = r;
    frame.palette = pal;
    frame.state = QStyle::State_Sunken;
    frame.frameShape = QFrame::Panel;
    frame.lineWidth = 1;
    frame.midLineWidth = 0;
    frame.fontMetrics = QFontMetrics(box.font);
    style.drawControl(QStyle::CE_ShapedFrame, &frame, &painter, nullptr);

    // Inside the frame, a framed label without an indent of its own indents its text by half an "x".
    QRect text = r.adjusted(frame.lineWidth, frame.lineWidth, -frame.lineWidth, -frame.lineWidth);
    painter.setFont(box.font);
    const int indent = QFontMetrics(box.font, painter.device()).horizontalAdvance(QLatin1Char('x')) / 2;
    text.adjust(indent, indent, 0, 0);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextForceLeftToRight;
    if (box.wordWrap)
        flags |= Qt::TextWordWrap;
    style.drawItemText(&painter, text, flags, pal, false, box.text, QPalette::WindowText);
    painter.restore();
}
