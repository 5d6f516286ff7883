// What the screen must show anew after a change of the calendar: the pixels of the picture
// that differ from the picture the surface holds, and the mark boxes that differ from those shown.
#include "stCalendar.h"

#include "CalendarLayout.h"

#include <QCoreApplication>
#include <vector>

using namespace CalendarLayout;

namespace {

QEvent::Type showChangesEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

bool stCalendar::event(QEvent* event)
{
    if (event->type() == showChangesEvent()) {
        m_showChangesPosted = false;
        showChanges();
        return true;
    }
    return QFrame::event(event);
}

// Ahead of the repaint of the window, which the window system's queue holds at a lower priority.
void stCalendar::showChangesLater()
{
    if (m_showChangesPosted)
        return;
    m_showChangesPosted = true;
    QCoreApplication::postEvent(this, new QEvent(showChangesEvent()), Qt::HighEventPriority);
}

void stCalendar::showChanges()
{
    workOutPicture();
    workOutBoxes();
    if (!m_screenChanges.isEmpty())
        update(std::exchange(m_screenChanges, QRegion()));
}

// Where the surface differs from the picture last asked for: the cells that differ from
// the picture it holds, or all of it when it holds none.
void stCalendar::workOutPicture() const
{
    if (!m_picture || m_pictureWorkedOut)
        return;
    m_pictureWorkedOut = true;
    m_pictureChanges = m_shown ? changedCells(*m_shown, *m_picture) : QRegion(QRect(QPoint(0, 0), m_surface.pixelSize()));
    m_screenChanges += m_pictureChanges.translated(contentsRect().topLeft());
}

// With a text colour other than black at the start, a look that keeps the colour may draw
// one cell's text in another colour than before, from a change in an earlier cell.
bool stCalendar::Picture::sameLayout(const Picture& other) const
{
    return startTextColor == PaletteColor(kBlack) && viewHeaderCell == other.viewHeaderCell && viewDayCell == other.viewDayCell && viewSelCell == other.viewSelCell
           && viewEmptyCell == other.viewEmptyCell && markColor == other.markColor && background == other.background
           && cellWidth == other.cellWidth && cellHeight == other.cellHeight && startTextColor == other.startTextColor;
}

// A cell looks the same when its state, text and mark squares are: the amounts themselves
// are shown by the boxes, which repaint themselves.
bool stCalendar::Picture::sameCell(const Picture& other, int cell) const
{
    const CalendarCells& a = cells;
    const CalendarCells& b = other.cells;
    return a.state[cell] == b.state[cell] && a.text[cell] == b.text[cell] && a.marks[cell] == b.marks[cell]
           && (a.spentAmount[cell] > 0) == (b.spentAmount[cell] > 0) && (a.receivedAmount[cell] > 0) == (b.receivedAmount[cell] > 0);
}

QRegion stCalendar::changedCells(const Picture& before, const Picture& after) const
{
    if (!before.sameLayout(after))
        return QRegion(QRect(QPoint(0, 0), m_surface.pixelSize()));
    ChangedArea changed;
    for (int i = 0; i < CalendarCells::Count; ++i)
        if (!before.sameCell(after, i))
            changed.add(changesInCell(before, after, i));
    return changed.region();
}

// A cell that keeps its state keeps its look: only its text and its corner squares can
// differ, and only their pixels need drawing again (a month step changes little more than
// the day numbers).
QRegion stCalendar::changesInCell(const Picture& before, const Picture& after, int cell) const
{
    const CalendarCells& a = before.cells;
    const CalendarCells& b = after.cells;
    const float cw = after.cellWidth;
    const float ch = after.cellHeight;
    if (a.state[cell] != b.state[cell])
        return QRegion(cellPixels(cell, a.text[cell], cw, ch).united(cellPixels(cell, b.text[cell], cw, ch)));
    QRegion changed;
    // The old and the new text are centred in the same box: the rectangle around both is
    // hardly larger than the two, and draws its glyphs in one pass instead of several.
    if (a.text[cell] != b.text[cell])
        changed += textPixels(before, cell) | textPixels(after, cell);
    const MarkSquares squares = markSquares(cellCorner(cw, cell % 7), cellCorner(ch, cell / 7), cw, ch);
    const auto shownBefore = shownSquares(a.marks[cell], a.spentAmount[cell] > 0, a.receivedAmount[cell] > 0);
    const auto shownAfter = shownSquares(b.marks[cell], b.spentAmount[cell] > 0, b.receivedAmount[cell] > 0);
    for (std::size_t k = 0; k < shownAfter.size(); ++k)
        if (shownBefore[k] != shownAfter[k])
            changed += CalendarSurface::rectPixels(squares.at[k].x(), squares.at[k].y(), squares.w, squares.h);
    return changed;
}

// The pixels a cell is drawn on, both edges included, and those of its text where it
// reaches past the cell (centred in the cell, or in the selected look 15 twips inside it).
QRect stCalendar::cellPixels(int cell, const QString& text, float cellWidth, float cellHeight) const
{
    const int x = cellCorner(cellWidth, cell % 7);
    const int y = cellCorner(cellHeight, cell / 7);
    const int w = cellCorner(cellWidth, 1);
    const int h = cellCorner(cellHeight, 1);
    QRect drawn(QPoint(pixels(x), pixels(y)), QPoint(pixels(x + w), pixels(y + h)));
    const QString t = text.trimmed();
    if (t.isEmpty())
        return drawn;
    const QPointF plain = textCorner(x, y, w, h, t);
    const QPointF selected = textCorner(x + kInset, y + kInset, int(RoundHalfEven(cellWidth - 2 * kInset)), int(RoundHalfEven(cellHeight - 2 * kInset)), t);
    return drawn | m_surface.textPixels(plain.x(), plain.y(), t) | m_surface.textPixels(selected.x(), selected.y(), t);
}

// The rectangle DrawCell paints a cell of the picture in: the cell, or 15 twips inside it
// for the selected look.
stCalendar::CellBox stCalendar::drawnBox(const Picture& picture, int cell) const
{
    const float cw = picture.cellWidth;
    const float ch = picture.cellHeight;
    const int x = cellCorner(cw, cell % 7);
    const int y = cellCorner(ch, cell / 7);
    if (picture.cells.state[cell] == CalendarCells::Selected)
        return {x + kInset, y + kInset, int(RoundHalfEven(cw - 2 * kInset)), int(RoundHalfEven(ch - 2 * kInset))};
    return {x, y, cellCorner(cw, 1), cellCorner(ch, 1)};
}

QRect stCalendar::textPixels(const Picture& picture, int cell) const
{
    const CellBox box = drawnBox(picture, cell);
    const QString t = picture.cells.text[cell].trimmed();
    const QPointF at = textCorner(box.x, box.y, box.w, box.h, t);
    return m_surface.textPixels(at.x(), at.y(), t);
}

// Where DrawCell puts a text: centred in its rectangle.
QPointF stCalendar::textCorner(int X, int Y, int W, int H, const QString& trimmed) const
{
    return QPointF(X + (W - m_surface.textWidth(trimmed)) / 2, Y + (H - m_surface.textHeight(trimmed)) / 2);
}

void stCalendar::boxesChanged()
{
    m_boxesWorkedOut = false;
    showChangesLater();
}

namespace {

bool looksAlike(const MarkBox& a, const MarkBox& b)
{
    return a.geometry == b.geometry && a.text == b.text && a.font == b.font && a.wordWrap == b.wordWrap && a.textColor == b.textColor
           && a.background == b.background;
}

} // namespace

// The screen shows the boxes anew where they differ from the boxes it shows: a box made
// again as it was (a month refresh makes all of them again) costs no painting.
void stCalendar::workOutBoxes() const
{
    if (m_boxesWorkedOut)
        return;
    m_boxesWorkedOut = true;
    ChangedArea changed;
    std::vector<std::pair<const MarkBox*, const MarkBox*>> kept; // now and as shown
    for (const auto& [now, shown] : {std::pair{&m_text1, &m_shownText1}, std::pair{&m_text2, &m_shownText2}}) {
        for (int cell = 0; cell < CalendarCells::Count; ++cell) {
            const std::optional<MarkBox>& a = (*now)[cell];
            const std::optional<MarkBox>& b = (*shown)[cell];
            if (a && b && looksAlike(*a, *b)) {
                kept.emplace_back(&*a, &*b);
                continue;
            }
            if (a)
                changed.add(a->geometry);
            if (b)
                changed.add(b->geometry);
        }
    }
    // Two boxes kept as they were that overlap show the one made later on top.
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = i + 1; j < kept.size(); ++j)
            if (kept[i].first->geometry.intersects(kept[j].first->geometry)
                && (kept[i].first->stacking < kept[j].first->stacking) != (kept[i].second->stacking < kept[j].second->stacking))
                changed.add(kept[i].first->geometry & kept[j].first->geometry);
    m_screenChanges += changed.region();
    m_shownText1 = m_text1;
    m_shownText2 = m_text2;
}

