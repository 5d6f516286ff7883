#pragma once
// The small text boxes that show a day's amounts and texts above the calendar's picture.
// They are described by value and painted by the calendar itself: they look like the
// framed, disabled text boxes they stand for, and a press on one is a press on the day.
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;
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

// Paints the box as a framed, disabled label of that font, text and colours draws itself:
// the background, a sunken frame one line wide, and the text from the top-left corner,
// indented by half an "x", wrapped at blanks and clipped to the inside of the frame.
// `style` and `palette` are those of the control that holds the box.
void PaintMarkBox(QPainter& painter, const MarkBox& box, const QStyle& style, const QPalette& palette);
