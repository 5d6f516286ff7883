#pragma once
// What the calendar's painting, its mark boxes and its screen changes share: the twips of
// the cell looks and the marks, and the corners of the cells.
#include "CalendarModel.h"
#include "CalendarSurface.h"

#include <QRegion>
#include <vector>

namespace CalendarLayout {

// Twips the cell looks and the marks use.
constexpr int kInset = 15;          // the inner rectangle of a cell, and the selected look
constexpr int kMarkInset = 45;      // the corner squares and the text boxes
constexpr int kBoxWidth = 855;      // the mark box template
constexpr int kBoxHeight = 285;
constexpr int kBoxFromRight = 955;  // amount boxes: their left edge from the cell's right edge
constexpr int kTextBoxShrink = 200; // view text boxes: cell size less this
constexpr double kTextBoxPoints = 2;
constexpr double kSquareShare = 0.15;

// Palette indices of the looks.
constexpr int kBlack = 0, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kWhite = 15;

// A cell's corner in whole twips, for cells of that size.
inline int cellCorner(float size, int index)
{
    return int(RoundHalfEven(size * float(index)));
}

inline int pixels(double twips)
{
    return Twips::toPixels(twips);
}

// Pixels to draw or show anew, gathered rectangle by rectangle (a month step changes every
// cell and every box: a hundred and more). Adding them to a region one at a time costs the
// square of their number; they are joined in pairs instead.
class ChangedArea {
public:
    void add(const QRect& r)
    {
        if (!r.isEmpty())
            m_parts.emplace_back(r);
    }
    void add(const QRegion& region)
    {
        if (!region.isEmpty())
            m_parts.push_back(region);
    }
    QRegion region() const
    {
        std::vector<QRegion> parts = m_parts;
        for (std::size_t step = 1; step < parts.size(); step *= 2)
            for (std::size_t i = 0; i + step < parts.size(); i += 2 * step)
                parts[i] = parts[i].united(parts[i + step]);
        return parts.empty() ? QRegion() : parts.front();
    }

private:
    std::vector<QRegion> m_parts;
};

} // namespace CalendarLayout
