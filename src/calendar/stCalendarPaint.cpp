// The calendar's painting: the full redraw, the cell looks and the corner squares of the marks.
#include "stCalendar.h"

#include "CalendarLayout.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

using namespace CalendarLayout;

// ---- Geometry ----------------------------------------------------------------------------

bool stCalendar::fitSurface()
{
    const QSize inner = contentsRect().size();
    if (inner == m_fittedSize)
        return false;
    m_fittedSize = inner;
    m_surface.resize(inner);
    dropShownPicture(); // a new size drops what was drawn
    // The seven columns and rows leave a strip of 15 twips along the right and bottom edges.
    m_cellWidth = std::max(0.0f, float(inner.width() * Twips::PerPixel - kInset) / 7.0f);
    m_cellHeight = std::max(0.0f, float(inner.height() * Twips::PerPixel - kInset) / 7.0f);
    return true;
}

int stCalendar::cellX(int cell) const
{
    return int(RoundHalfEven(m_cellWidth * float(cell % 7)));
}

int stCalendar::cellY(int cell) const
{
    return int(RoundHalfEven(m_cellHeight * float(cell / 7)));
}

int stCalendar::cellW() const
{
    return int(RoundHalfEven(m_cellWidth));
}

int stCalendar::cellH() const
{
    return int(RoundHalfEven(m_cellHeight));
}

void stCalendar::UserControl_Resize()
{
    fitSurface();
    CalendarRedraw();
}

void stCalendar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    UserControl_Resize();
}

// ---- The picture -------------------------------------------------------------------------

void stCalendar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    showChanges(); // a paint that comes before the changes were handed over
    ensurePicture();
    QPainter p(this);
    const QPoint origin = contentsRect().topLeft();
    // Rectangle by rectangle: a picture drawn through a clip of many rectangles takes far longer.
    for (const QRect& r : event->region()) {
        const QRect inside = r & contentsRect();
        if (!inside.isEmpty())
            p.drawImage(inside.topLeft(), m_surface.image(), inside.translated(-origin));
    }
    paintMarkBoxes(p, event->region());
}

const QImage& stCalendar::surface() const
{
    ensurePicture();
    return m_surface.image();
}

// The boxes are shown at once; the picture beneath is drawn when it is looked at. Which
// pixels the screen must show anew is worked out once the host's change is complete (a
// month step lays out a month, clears the marks, marks the days and redraws), against what
// the screen shows: the steps in between cost no painting.
void stCalendar::CalendarRedraw()
{
    fitSurface();
    for (int i = 0; i < CalendarCells::Count; ++i)
        if (m_cells.marks[i] != 0)
            placeMarkBoxes(cellX(i), cellY(i), i);
    if (m_picture && !m_pictureDrawn)
        skipPicture(*m_picture);
    m_picture = Picture{m_cells,
                        m_viewHeaderCell,
                        m_viewDayCell,
                        m_viewSelCell,
                        m_viewEmptyCell,
                        m_markColor,
                        palette().color(backgroundRole()),
                        m_cellWidth,
                        m_cellHeight,
                        m_surface.textColor()};
    m_pictureDrawn = false;
    m_pictureWorkedOut = false;
    showChangesLater();
}

int stCalendar::Picture::lookOf(int cell) const
{
    switch (cells.state[cell]) {
    case CalendarCells::Header: return viewHeaderCell;
    case CalendarCells::Empty: return viewEmptyCell;
    case CalendarCells::Day: return viewDayCell;
    case CalendarCells::Selected: return viewSelCell;
    default: return -1;
    }
}

// Only where the picture differs from the surface is it drawn, with every cell in its turn,
// so that those pixels come out as a drawing of the whole would make them.
void stCalendar::ensurePicture() const
{
    workOutPicture();
    if (!m_picture || m_pictureDrawn)
        return;
    m_pictureDrawn = true;
    const QRegion changes = std::exchange(m_pictureChanges, QRegion());
    if (!changes.isEmpty())
        drawPicture(*m_picture, changes);
    else
        skipPicture(*m_picture);
    m_shown = m_picture;
}

void stCalendar::drawPicture(const Picture& picture, const QRegion& only) const
{
    const CalendarSurface::Batch batch(m_surface, only);
    m_surface.clear(picture.background);
    const float cw = picture.cellWidth;
    const float ch = picture.cellHeight;
    for (int i = 0; i < CalendarCells::Count; ++i) {
        const int look = picture.lookOf(i);
        // A cell that lies outside the pixels to draw changes none of them; what it leaves
        // behind for the next cell is the text colour.
        const QRegion part = only & cellPixels(i, picture.cells.text[i], cw, ch);
        if (part.isEmpty()) {
            if (look == LookBlue || look == LookDarkGrey || look == LookGrey)
                m_surface.setTextColor(PaletteColor(kBlack));
            continue;
        }
        m_surface.limitTo(part);
        const CellBox box = drawnBox(picture, i);
        DrawCell(box.x, box.y, box.w, box.h, picture.cells.text[i], look);
        if (const int marks = picture.cells.marks[i])
            drawMarkSquares(cellCorner(cw, i % 7), cellCorner(ch, i / 7), marks, picture.cells.spentAmount[i] > 0, picture.cells.receivedAmount[i] > 0, cw, ch,
                            picture.markColor);
    }
}

// A redraw that nobody saw leaves one trace on the surface: the text colour. The looks
// that write white text set it to black afterwards; the others leave it as it was.
void stCalendar::skipPicture(const Picture& picture) const
{
    for (int i = 0; i < CalendarCells::Count; ++i) {
        const int look = picture.lookOf(i);
        if (look == LookBlue || look == LookDarkGrey || look == LookGrey) {
            m_surface.setTextColor(PaletteColor(kBlack));
            return;
        }
    }
}

void stCalendar::drawSelectedCell(int X, int Y, float cellWidth, float cellHeight, const QString& Text, int Look) const
{
    // The selected look lies 15 twips inside its cell.
    DrawCell(X + kInset, Y + kInset, int(RoundHalfEven(cellWidth - 2 * kInset)), int(RoundHalfEven(cellHeight - 2 * kInset)), Text, Look);
}

void stCalendar::paintPlain(int cell)
{
    DrawCell(cellX(cell), cellY(cell), cellW(), cellH(), m_cells.text[cell], m_viewDayCell);
}

void stCalendar::paintSelected(int cell)
{
    drawSelectedCell(cellX(cell), cellY(cell), m_cellWidth, m_cellHeight, m_cells.text[cell], m_viewSelCell);
}

void stCalendar::redrawMarks(int cell)
{
    DrawDayMarks(cellX(cell), cellY(cell), m_cells.marks[cell], cell);
}

void stCalendar::DrawCell(int X, int Y, int W, int H, const QString& Text, int Look) const
{
    const QString t = Text.trimmed();
    const QPointF corner = textCorner(X, Y, W, H, t);
    const double tx = corner.x();
    const double ty = corner.y();
    const auto inner = [&](int index) { m_surface.fillRect(X + kInset, Y + kInset, W - 2 * kInset, H - 2 * kInset, PaletteColor(index)); };
    const auto whiteText = [&] {
        m_surface.setTextColor(PaletteColor(kWhite));
        m_surface.drawText(tx, ty, t);
        m_surface.setTextColor(PaletteColor(kBlack));
    };
    switch (Look) {
    case LookWhite:
        inner(kWhite);
        m_surface.drawText(tx, ty, t);
        break;
    case LookBlue:
        inner(kLightBlue);
        m_surface.drawRectOutline(X, Y, W, H, PaletteColor(kWhite));
        whiteText();
        break;
    case LookDarkGrey:
        m_surface.fillRect(X, Y, W, H, PaletteColor(kLightGrey));
        inner(kDarkGrey);
        whiteText();
        break;
    case LookGrey:
        inner(kLightGrey);
        whiteText();
        break;
    case LookSunken:
    case LookRaised:
        DrawBevelBox(X, Y, X + W, Y + H, Look == LookRaised, 1);
        m_surface.drawText(tx, ty, t);
        break;
    default:
        break; // an unknown look draws nothing, not even the text
    }
}

void stCalendar::DrawBevelBox(int X1, int Y1, int X2, int Y2, bool Raised, int Thickness) const
{
    const QColor light = PaletteColor(kWhite);
    const QColor dark = PaletteColor(kDarkGrey);
    const QColor topLeft = Raised ? light : dark;
    const QColor bottomRight = Raised ? dark : light;
    m_surface.fillRect(X1, Y1, X2 - X1, Y2 - Y1, PaletteColor(kLightGrey));
    for (int i = kInset; i <= kInset * Thickness; i += kInset) {
        m_surface.drawLine(X1 + i, Y1 + i, X2 - i, Y1 + i, topLeft);
        m_surface.drawLine(X1 + i, Y1 + i, X1 + i, Y2 - i, topLeft);
        m_surface.drawLine(X2 - i, Y1 + i, X2 - i, Y2 - i, bottomRight);
        m_surface.drawLine(X1 + i, Y2 - i, X2 - i, Y2 - i, bottomRight);
    }
}

// The boxes and corner squares of a cell's marks; a full redraw shows the boxes at once and
// draws the squares with the picture.
void stCalendar::DrawDayMarks(int X, int Y, int Marks, int Cell)
{
    placeMarkBoxes(X, Y, Cell);
    drawMarkSquares(X, Y, Marks, m_cells.spentAmount[Cell] > 0, m_cells.receivedAmount[Cell] > 0, m_cellWidth, m_cellHeight, m_markColor);
}

stCalendar::MarkSquares stCalendar::markSquares(int X, int Y, float cellWidth, float cellHeight)
{
    const int boxW = int(RoundHalfEven(cellWidth * kSquareShare));
    const int boxH = int(RoundHalfEven(cellHeight * kSquareShare));
    const double right = X + cellWidth - boxW - kMarkInset;
    const double bottom = Y + cellHeight - boxH - kMarkInset;
    return {boxW, boxH, {QPointF(X + kMarkInset, Y + kMarkInset), QPointF(right, Y + kMarkInset), QPointF(right, bottom), QPointF(X + kMarkInset, bottom)}};
}

std::array<bool, 4> stCalendar::shownSquares(int Marks, bool spent, bool received)
{
    return {(Marks & MarkBits::Plain) != 0, (Marks & MarkBits::Spent) && spent, (Marks & MarkBits::Received) && received, (Marks & MarkBits::Note) != 0};
}

void stCalendar::drawMarkSquares(int X, int Y, int Marks, bool spent, bool received, float cellWidth, float cellHeight,
                                 const std::array<QColor, 4>& colors) const
{
    // The squares in the order of MarkSquares take these mark colours.
    constexpr std::size_t colorOf[4] = {2, 1, 3, 0};
    const MarkSquares squares = markSquares(X, Y, cellWidth, cellHeight);
    const std::array<bool, 4> shown = shownSquares(Marks, spent, received);
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (shown[k])
            m_surface.fillRect(squares.at[k].x(), squares.at[k].y(), squares.w, squares.h, colors[colorOf[k]]);
}

void stCalendar::updateCells(std::initializer_list<int> cells)
{
    // The surface has been drawn over: the next redraw repaints the whole control.
    dropShownPicture();
    const QPoint origin = contentsRect().topLeft();
    QRegion region;
    for (int cell : cells) {
        if (cell < 0 || cell >= CalendarCells::Count)
            continue;
        // The cell's pixels, both edges included.
        const QRect r(QPoint(pixels(cellX(cell)), pixels(cellY(cell))),
                      QPoint(pixels(cellX(cell) + cellW()), pixels(cellY(cell) + cellH())));
        region += r.translated(origin);
    }
    update(region);
}
