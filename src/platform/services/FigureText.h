#pragma once
// How a computed figure is shown: its plain decimal text, or, for a sum too large to be
// added up exactly, words that say so. A figure is never shown wrapped round or left blank.
#include "Money.h"

#include <QString>

namespace FigureText {

// The words in place of a figure that cannot be computed: the same in every table and chart.
inline QString tooLarge()
{
    return QStringLiteral("too large to add up");
}

inline QString of(const Money& figure)
{
    return figure.isValid() ? figure.toString() : tooLarge();
}

} // namespace FigureText
