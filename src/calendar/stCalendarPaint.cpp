// The calendar's painting: the full redraw, the cell looks, the day marks and their boxes.
#include "stCalendar.h"

#include "core/modMain.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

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
    const QFontInfo info(font);
    const QList<int> sizes = QFontDatabase::pointSizes(info.family(), info.styleName());
    if (sizes.isEmpty())
        return points;
    int best = sizes.front();
    for (int s : sizes)
        if (std::abs(s - points) < std::abs(best - points))
            best = s;
    return best;
}

int pixels(double twips)
{
    return Twips::toPixels(twips);
}

} // namespace

// ---- Geometry ----------------------------------------------------------------------------

bool stCalendar::fitSurface()
{
    const QSize inner = contentsRect().size();
    if (inner == m_fittedSize)
        return false;
    m_fittedSize = inner;
    m_surface.resize(inner);
    m_surfaceIsPicture = false; // a new size drops what was drawn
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

namespace {

// A cell's corner in whole twips, for cells of that size.
int cellCorner(float size, int index)
{
    return int(RoundHalfEven(size * float(index)));
}

} // namespace

void stCalendar::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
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

// The boxes are shown at once; the picture beneath is drawn when it is looked at.
void stCalendar::CalendarRedraw()
{
    fitSurface();
    for (int i = 0; i < CalendarCells::Count; ++i)
        if (m_cells.marks[i] != 0)
            placeMarkBoxes(cellX(i), cellY(i), i);
    if (m_picture && !m_pictureDrawn)
        skipPicture(*m_picture);
    Picture next{m_cells,
                 m_viewHeaderCell,
                 m_viewDayCell,
                 m_viewSelCell,
                 m_viewEmptyCell,
                 m_markColor,
                 palette().color(backgroundRole()),
                 m_cellWidth,
                 m_cellHeight,
                 m_surface.textColor()};
    const QRegion changes = m_picture && m_surfaceIsPicture ? changedCells(*m_picture, next) : QRegion(QRect(QPoint(0, 0), m_surface.pixelSize()));
    m_pictureChanges += changes;
    update(changes.translated(contentsRect().topLeft()));
    m_picture = std::move(next);
    m_pictureDrawn = false;
    m_surfaceIsPicture = true;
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
    QRegion changed;
    for (int i = 0; i < CalendarCells::Count; ++i)
        if (!before.sameCell(after, i))
            changed += cellPixels(i, before.cells.text[i]).united(cellPixels(i, after.cells.text[i]));
    return changed;
}

// The pixels a cell is drawn on, both edges included, and those of its text where it is
// wider or higher than the cell.
QRect stCalendar::cellPixels(int cell, const QString& text) const
{
    const int x = cellX(cell);
    const int y = cellY(cell);
    const QString t = text.trimmed();
    const double overX = std::max(0.0, m_surface.textWidth(t) - cellW()) / 2 + Twips::PerPixel;
    const double overY = std::max(0.0, m_surface.textHeight(t) - cellH()) / 2 + Twips::PerPixel;
    return QRect(QPoint(pixels(x - overX), pixels(y - overY)), QPoint(pixels(x + cellW() + overX), pixels(y + cellH() + overY)));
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
    if (!m_picture || m_pictureDrawn)
        return;
    m_pictureDrawn = true;
    const QRegion changes = std::exchange(m_pictureChanges, QRegion());
    if (!changes.isEmpty())
        drawPicture(*m_picture, changes);
    else
        skipPicture(*m_picture);
}

void stCalendar::drawPicture(const Picture& picture, const QRegion& only) const
{
    const CalendarSurface::Batch batch(m_surface, only);
    m_surface.clear(picture.background);
    const float cw = picture.cellWidth;
    const float ch = picture.cellHeight;
    for (int i = 0; i < CalendarCells::Count; ++i) {
        const int x = cellCorner(cw, i % 7);
        const int y = cellCorner(ch, i / 7);
        switch (picture.cells.state[i]) {
        case CalendarCells::Header:
        case CalendarCells::Empty:
        case CalendarCells::Day:
            DrawCell(x, y, cellCorner(cw, 1), cellCorner(ch, 1), picture.cells.text[i], picture.lookOf(i));
            break;
        case CalendarCells::Selected:
            drawSelectedCell(x, y, cw, ch, picture.cells.text[i], picture.viewSelCell);
            break;
        default:
            break;
        }
        if (const int marks = picture.cells.marks[i])
            drawMarkSquares(x, y, marks, picture.cells.spentAmount[i] > 0, picture.cells.receivedAmount[i] > 0, cw, ch, picture.markColor);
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
    const double tx = X + (W - m_surface.textWidth(t)) / 2;
    const double ty = Y + (H - m_surface.textHeight(t)) / 2;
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
        const auto shown = [](std::int32_t amount, const QString& inPlace) { return inPlace.isEmpty() ? QString::number(amount) : inPlace; };
        if (spent > 0)
            placeBox(m_text1, Cell, left, Y + kMarkInset, kBoxWidth, kBoxHeight, QLatin1Char('+') + shown(spent, m_cells.spentShown[Cell]),
                     m_amountBoxFont);
        if (received > 0)
            placeBox(m_text2, Cell, left, Y + m_cellHeight - boxH - kMarkInset - 100, kBoxWidth, kBoxHeight,
                     QLatin1Char('-') + shown(received, m_cells.receivedShown[Cell]), m_amountBoxFont);
    }
}

void stCalendar::drawMarkSquares(int X, int Y, int Marks, bool spent, bool received, float cellWidth, float cellHeight,
                                 const std::array<QColor, 4>& colors) const
{
    const int boxW = int(RoundHalfEven(cellWidth * kSquareShare));
    const int boxH = int(RoundHalfEven(cellHeight * kSquareShare));
    const double right = X + cellWidth - boxW - kMarkInset;
    const double bottom = Y + cellHeight - boxH - kMarkInset;
    if (Marks & MarkBits::Plain)
        m_surface.fillRect(X + kMarkInset, Y + kMarkInset, boxW, boxH, colors[2]);
    if ((Marks & MarkBits::Spent) && spent)
        m_surface.fillRect(right, Y + kMarkInset, boxW, boxH, colors[1]);
    if ((Marks & MarkBits::Received) && received)
        m_surface.fillRect(right, bottom, boxW, boxH, colors[3]);
    if (Marks & MarkBits::Note)
        m_surface.fillRect(X + kMarkInset, bottom, boxW, boxH, colors[0]);
}

void stCalendar::updateCells(std::initializer_list<int> cells)
{
    // The surface has been drawn over: the next redraw repaints the whole control.
    m_surfaceIsPicture = false;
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

// ---- Mark boxes --------------------------------------------------------------------------

// The boxes were text boxes made from a design template: bold 8.25-point MS Sans Serif in
// the control's font otherwise, and the view texts as small as that font comes.
void stCalendar::fitBoxFonts()
{
    m_amountBoxFont = markBoxFont().resolve(font());
    m_textBoxFont = m_amountBoxFont;
    m_textBoxFont.setPointSizeF(nearestOfferedSize(m_textBoxFont, kTextBoxPoints));
}

void stCalendar::placeBox(MarkBoxes& boxes, int cell, double x, double y, double w, double h, const QString& text, const QFont& font)
{
    removeBox(boxes, cell);
    MarkBox box;
    box.text = MarkBoxText(text);
    const QPoint origin = contentsRect().topLeft();
    box.geometry = QRect(origin.x() + pixels(x), origin.y() + pixels(y), std::max(0, pixels(w)), std::max(0, pixels(h)));
    box.font = font;
    box.stacking = ++m_boxesMade;
    update(box.geometry);
    boxes[cell] = std::move(box);
}

void stCalendar::removeBox(MarkBoxes& boxes, int cell)
{
    if (!boxes[cell])
        return;
    update(boxes[cell]->geometry);
    boxes[cell].reset();
}

void stCalendar::showTextBox(int cell, int x, int y, const QString& text)
{
    placeBox(m_text1, cell, x + kMarkInset, y + kMarkInset, m_cellWidth - kTextBoxShrink, m_cellHeight - kTextBoxShrink, text, m_textBoxFont);
}

const MarkBox* stCalendar::Text1(int cell) const
{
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
    std::sort(shown.begin(), shown.end(), [](const MarkBox* a, const MarkBox* b) { return a->stacking < b->stacking; });
    for (const MarkBox* box : shown)
        if (!box->geometry.isEmpty())
            painter.drawImage(box->geometry.topLeft(), m_boxPictures.pictureOf(*box, *style(), palette()));
}
