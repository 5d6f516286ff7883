// The calendar's mark boxes: which a day shows, where, and how they are painted above the picture.
#include "stCalendar.h"

#include "CalendarLayout.h"
#include "core/modMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace CalendarLayout;

namespace {

// The mark boxes' font: bold 8.25-point MS Sans Serif, which falls back to DejaVu Sans.
QFont markBoxFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

// The size nearest to `points` among those the font's family offers.
double nearestOfferedSize(const QFont& font, double points)
{
    // QFontInfo gives the family really in use after any fallback, so the sizes looked up are
    // those of the font that is drawn, not of the first name asked for.
    const QFontInfo info(font);
    const QList<int> sizes = QFontDatabase::pointSizes(info.family(), info.styleName());
    if (sizes.isEmpty())
        return points;
    // The comparison below is strict, so of two sizes equally near the one listed first wins.
    int best = sizes.front();
    for (int s : sizes)
        if (std::abs(s - points) < std::abs(best - points))
            best = s;
    return best;
}

} // namespace

// Adds or replaces boxes but never removes one: a box already in the cell stays when the day has
// nothing to show, so old boxes must be gone before this runs. In the three views only m_text1 is
// filled; the normal view can fill both arrays for one day.
void stCalendar::placeMarkBoxes(int X, int Y, int Cell)
{
    const int boxH = int(RoundHalfEven(m_cellHeight * kSquareShare));
    const std::int32_t spent = m_cells.spentAmount[Cell];
    const std::int32_t received = m_cells.receivedAmount[Cell];
    // Which texts the boxes show follows the ledger's view; notes win over spent, spent over received.
    if (gShowNotes) {
        if (!m_cells.noteText[Cell].isEmpty())
            showTextBox(Cell, X, Y, m_cells.noteText[Cell]);
    } else if (gShowSpent) {
        if (spent > 0)
            showTextBox(Cell, X, Y, m_cells.spentText[Cell]);
    } else if (gShowReceived) {
        if (received > 0)
            showTextBox(Cell, X, Y, m_cells.receivedText[Cell]);
    } else {
        const double left = X + m_cellWidth - kBoxFromRight;
        // A text given through SetAmountShown replaces only the digits and the sign is still put
        // in front: 250 spent shows as +250.
        const auto shown = [](std::int32_t amount, const QString& inPlace) { return inPlace.isEmpty() ? QString::number(amount) : inPlace; };
        if (spent > 0)
            placeBox(m_text1, Cell, left, Y + kMarkInset, kBoxWidth, kBoxHeight, QLatin1Char('+') + shown(spent, m_cells.spentShown[Cell]),
                     m_amountBoxFont);
        if (received > 0)
            placeBox(m_text2, Cell, left, Y + m_cellHeight - boxH - kMarkInset - 100, kBoxWidth, kBoxHeight,
                     QLatin1Char('-') + shown(received, m_cells.receivedShown[Cell]), m_amountBoxFont);
    }
}

void stCalendar::PrepareAmountBoxes(int MarkTpe, const QStringList& amounts) const
{
    if (MarkTpe != 1 && MarkTpe != 2)
        return;
    // Size, font and text are built as placeBox and placeMarkBoxes build them, so a change there
    // belongs here too. The position stays at 0, 0 because nothing is placed.
    MarkBox box;
    box.geometry = QRect(0, 0, std::max(0, pixels(kBoxWidth)), std::max(0, pixels(kBoxHeight)));
    box.font = m_amountBoxFont;
    for (const QString& amount : amounts) {
        // Amounts that are no number or come out below 1 are passed over, since placeMarkBoxes
        // shows no box for them.
        const std::optional<std::int32_t> n = MarkAmount(amount);
        if (!n || *n < 1)
            continue;
        box.text = MarkBoxText((MarkTpe == 1 ? QLatin1Char('+') : QLatin1Char('-')) + QString::number(*n));
        m_boxPictures.pictureOf(box, *style(), palette());
    }
}

// ---- Mark boxes --------------------------------------------------------------------------

// The boxes were text boxes made from a design template: bold 8.25-point MS Sans Serif in
// the control's font otherwise, and the view texts as small as that font comes.
void stCalendar::fitBoxFonts()
{
    // What markBoxFont sets wins and the rest, such as italics, comes from the control's font.
    // Boxes already placed keep the font they were given until they are placed again.
    m_amountBoxFont = markBoxFont().resolve(font());
    m_textBoxFont = m_amountBoxFont;
    m_textBoxFont.setPointSizeF(nearestOfferedSize(m_textBoxFont, kTextBoxPoints));
}

void stCalendar::placeBox(MarkBoxes& boxes, int cell, double x, double y, double w, double h, const QString& text, const QFont& font)
{
    MarkBox box;
    box.text = MarkBoxText(text);
    // Boxes are kept in widget pixels, while x and y are twips within the picture. With the
    // contents starting at pixel 1, an x of 150 twips gives 10 + 1 = 11. A size below zero, as in
    // a very small cell, becomes 0 and paintMarkBoxes skips that box.
    const QPoint origin = contentsRect().topLeft();
    box.geometry = QRect(origin.x() + pixels(x), origin.y() + pixels(y), std::max(0, pixels(w)), std::max(0, pixels(h)));
    box.font = font;
    // The number only grows, so a replaced box also moves above all earlier ones.
    box.stacking = ++m_boxesMade;
    boxes[cell] = std::move(box);
    boxesChanged();
}

void stCalendar::removeBox(MarkBoxes& boxes, int cell)
{
    if (!boxes[cell])
        return;
    boxes[cell].reset();
    boxesChanged();
}

void stCalendar::showTextBox(int cell, int x, int y, const QString& text)
{
    placeBox(m_text1, cell, x + kMarkInset, y + kMarkInset, m_cellWidth - kTextBoxShrink, m_cellHeight - kTextBoxShrink, text, m_textBoxFont);
}

const MarkBox* stCalendar::Text1(int cell) const
{
    // The pointer leads into the control's own array: placing or removing a box in that cell
    // changes or ends what it points to.
    return cell >= 0 && cell < CalendarCells::Count && m_text1[cell] ? &*m_text1[cell] : nullptr;
}

const MarkBox* stCalendar::Text2(int cell) const
{
    return cell >= 0 && cell < CalendarCells::Count && m_text2[cell] ? &*m_text2[cell] : nullptr;
}

void stCalendar::paintMarkBoxes(QPainter& painter, const QRegion& region) const
{
    std::vector<const MarkBox*> shown;
    for (const MarkBoxes* boxes : {&m_text1, &m_text2})
        for (const std::optional<MarkBox>& box : *boxes)
            if (box && region.intersects(box->geometry))
                shown.push_back(&*box);
    if (shown.empty())
        return;
    // The boxes were gathered array by array, so they are put in the order they were made: where
    // two overlap, number 7 is painted after number 4 and covers it, whichever array holds it.
    std::sort(shown.begin(), shown.end(), [](const MarkBox* a, const MarkBox* b) { return a->stacking < b->stacking; });
    for (const MarkBox* box : shown)
        if (!box->geometry.isEmpty())
            painter.drawImage(box->geometry.topLeft(), m_boxPictures.pictureOf(*box, *style(), palette()));
}
