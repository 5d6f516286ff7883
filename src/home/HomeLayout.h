#pragma once
// What the home page's two views share of its design: places given in twips, and its font.
#include <QFont>
#include <QRect>
#include <QStringList>

namespace HomeLayout {

constexpr int kTwipsPerPixel = 15;

inline QRect twips(int left, int top, int width, int height)
{
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel};
}

inline QFont verdana(double points, bool bold)
{
    QFont font(QStringList{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace HomeLayout
