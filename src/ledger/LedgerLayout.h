#pragma once
// Placing the ledger's controls at their positions in twips (15 to a pixel), and its fonts.
#include <QFont>
#include <QFontMetrics>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace LedgerLayout {
inline int px(double twips)
{
    return int(std::lround(twips / 15.0));
}
// `scale` widens the whole layout where the fonts here run wider than the ones it was drawn for.
inline void place(QWidget* w, int left, int top, int width, int height, double scale = 1.0)
{
    w->setGeometry(px(left * scale), px(top * scale), px(width * scale), px(height * scale));
}
// How much a layout must grow so that `text` fits `widthTwips` in `font` (1 when it fits).
inline double scaleToFit(const QFont& font, const QString& text, int widthTwips)
{
    const int needed = QFontMetrics(font).horizontalAdvance(text) + 4;
    return std::max(1.0, needed / (widthTwips / 15.0));
}
// Verdana where it is installed, else DejaVu Sans.
inline QFont verdana(double points, bool bold = false)
{
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
}
