#pragma once
// Placing the ledger's controls at their positions in twips (15 to a pixel), and its fonts.
#include <QFont>
#include <QWidget>

namespace LedgerLayout {
inline int px(int twips)
{
    return (twips + 7) / 15;
}
inline void place(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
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
