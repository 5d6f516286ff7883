#pragma once
// What the calendar's painting, its mark boxes and its screen changes share: the twips of
// the cell looks and the marks, and the corners of the cells.
#include "CalendarModel.h"
#include "CalendarSurface.h"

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

} // namespace CalendarLayout
