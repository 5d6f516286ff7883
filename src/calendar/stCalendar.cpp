/*
 * Shows one month as a 7 by 7 grid and turns mouse presses into day clicks and selections. The
 * shown year, month and day live in m_year, m_month and m_day; BuildMonth lays them out into
 * m_cells, and drawing and hit testing work from those cells. Property setters store a value,
 * report its name and then rebuild or redraw as needed. A press is converted to twips, then to a
 * cell, offered to the host through DayClicked, and only then handled by the selection type. Marks
 * belong to the laid-out month, so a host sets them after choosing year and month.
 */
#include "stCalendar.h"

#include "PropertyBag.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>
#include <limits>

namespace {

// Tested before a value is narrowed to the 16-bit year, month and day fields, where a larger one
// would not keep its value.
bool fitsInt16(int v)
{
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max();
}

int clamp(int v, int low, int high)
{
    return std::min(std::max(v, low), high);
}

// 0 stands for a button the control does not handle; mousePressEvent leaves such a press to
// QFrame.
int buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return stCalendar::LeftButton;
    case Qt::RightButton: return stCalendar::RightButton;
    case Qt::MiddleButton: return stCalendar::MiddleButton;
    default: return 0;
    }
}

// The keys are separate bits joined by "or", so Shift and Ctrl held together give both codes in
// one number.
int shiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= stCalendar::ShiftKey;
    if (modifiers & Qt::ControlModifier)
        code |= stCalendar::CtrlKey;
    if (modifiers & Qt::AltModifier)
        code |= stCalendar::AltKey;
    return code;
}

} // namespace

stCalendar::stCalendar(QWidget* parent) : QFrame(parent)
{
    // The picture covers the whole control: what lies behind it need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setFont(font());
    m_surface.setTextColor(palette().color(QPalette::WindowText));
    fitBoxFonts();
    SetMarkColors(DefaultNoteColor, DefaultSpentColor, DefaultPlainColor, DefaultReceivedColor);
    resize(4800 / Twips::PerPixel, 3600 / Twips::PerPixel);
    InitProperties();
}

QSize stCalendar::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(4800 / Twips::PerPixel + frame, 3600 / Twips::PerPixel + frame);
}

// Serves as the default when the font is read as well as written, so a font equal to the parent's
// is not stored and follows the parent at the next read.
QFont stCalendar::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// ---- Stored properties ---------------------------------------------------------------

void stCalendar::InitProperties()
{
    setFrameStyle(QFrame::NoFrame);
    setEnabled(true);
    m_viewHeaderCell = LookDarkGrey;
    m_viewDayCell = LookWhite;
    m_viewSelCell = LookBlue;
    m_viewHeaderChar = 2;
    m_viewHeaderLang = LangEnglish;
    m_viewEmptyCell = LookGrey;
    m_selectionType = SingleSelection;
    const QDate today = Clock::today();
    m_year = std::int16_t(today.year());
    m_month = std::int16_t(today.month());
    m_day = std::int16_t(today.day());
    BuildMonth();
    setFont(ambientFont());
}

void stCalendar::ReadProperties(const PropertyBag& bag)
{
    const QDate today = Clock::today();
    const auto readInt = [&bag](const char* key, int def) { return bag.ReadProperty(QLatin1String(key), def).toInt(); };
    // A stored number beyond 16 bits gives way to the default: 40000 for cYear reads as the
    // current year.
    const auto readShort = [&](const char* key, int def) {
        const int v = readInt(key, def);
        return std::int16_t(fitsInt16(v) ? v : def);
    };
    setFrameStyle(readInt("BorderStyle", 0) == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    m_viewHeaderCell = readInt("ViewHeaderCell", LookDarkGrey);
    m_viewDayCell = readInt("ViewDayCell", LookWhite);
    m_viewSelCell = readInt("ViewSelCell", LookBlue);
    m_viewHeaderChar = readInt("ViewHeaderChar", 2);
    m_viewHeaderLang = readInt("ViewHeaderLang", LangEnglish);
    m_viewEmptyCell = readInt("ViewEmptyCell", LookGrey);
    m_selectionType = readInt("SelectionType", SingleSelection);
    m_cells.dayCount = readInt("DayCount", 31); // laid out anew below
    m_year = readShort("cYear", today.year());
    m_month = readShort("cMonth", today.month());
    m_day = readShort("cDay", today.day());
    BuildMonth();
    const QVariant stored = bag.ReadProperty(QStringLiteral("Font"), ambientFont());
    setFont(stored.value<QFont>());
}

void stCalendar::WriteProperties(PropertyBag& bag) const
{
    // The date defaults are those of the day of writing. A year equal to the current one is
    // therefore not stored, and a later read fills in the year of that later day.
    const QDate today = Clock::today();
    bag.WriteProperty(QStringLiteral("BorderStyle"), BorderStyle(), 0);
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    bag.WriteProperty(QStringLiteral("ViewHeaderCell"), m_viewHeaderCell, int(LookDarkGrey));
    bag.WriteProperty(QStringLiteral("ViewDayCell"), m_viewDayCell, int(LookWhite));
    bag.WriteProperty(QStringLiteral("ViewSelCell"), m_viewSelCell, int(LookBlue));
    bag.WriteProperty(QStringLiteral("ViewHeaderChar"), m_viewHeaderChar, 2);
    bag.WriteProperty(QStringLiteral("ViewHeaderLang"), m_viewHeaderLang, int(LangEnglish));
    bag.WriteProperty(QStringLiteral("ViewEmptyCell"), m_viewEmptyCell, int(LookGrey));
    bag.WriteProperty(QStringLiteral("SelectionType"), m_selectionType, int(SingleSelection));
    bag.WriteProperty(QStringLiteral("DayCount"), m_cells.dayCount, 31);
    bag.WriteProperty(QStringLiteral("cYear"), int(m_year), today.year());
    bag.WriteProperty(QStringLiteral("cMonth"), int(m_month), today.month());
    bag.WriteProperty(QStringLiteral("cDay"), int(m_day), today.day());
    bag.WriteProperty(QStringLiteral("Font"), font(), ambientFont());
}

// ---- Properties ------------------------------------------------------------------------

bool stCalendar::setCYear(int year)
{
    // A year beyond 16 bits is refused, while one that fits is pulled into range: 40000 returns
    // false and changes nothing, 3500 becomes 3000.
    if (!fitsInt16(year))
        return false;
    year = clamp(year, 1500, 3000);
    // The selected day must exist in the new year's month, as a change of month ensures.
    if (m_day > CalendarDates::daysInMonth(year, m_month))
        setCDay(1);
    m_year = std::int16_t(year);
    report("cYear");
    BuildMonth();
    return true;
}

bool stCalendar::setCMonth(int month)
{
    if (!fitsInt16(month))
        return false;
    month = clamp(month, 1, 12);
    // Each month has a 28th, so only later days can be lost by the change; they fall back to 1
    // whatever the new month's length. This comes before m_month changes because setCDay checks
    // and marks cells of the layout still in place.
    if (m_day > 28)
        setCDay(1);
    m_month = std::int16_t(month);
    report("cMonth");
    BuildMonth();
    return true;
}

// Selects a day of the laid-out month and makes it the current day. With a selection type other
// than single, it flips that day's selection instead, so setting the same day twice switches it on
// and off again.
bool stCalendar::setCDay(int day)
{
    if (!m_cells.isDay(day))
        return false;
    if (m_selectionType != SingleSelection) {
        DaySelect(day, !IsDaySel(day));
    } else {
        // The old day is released before the new one is marked, so setting the same day again
        // leaves it selected. The test is needed because m_day may be 0, as when a stored cDay of
        // 0 was read, and then has no cell to release.
        if (m_cells.isDay(m_day))
            m_cells.state[m_cells.cellOfDay(m_day)] = CalendarCells::Day;
        m_cells.state[m_cells.cellOfDay(day)] = CalendarCells::Selected;
        m_cells.selectedCell = m_cells.cellOfDay(day);
    }
    m_day = std::int16_t(day);
    report("cDay");
    CalendarRedraw();
    return true;
}

// Going to single selection reduces whatever was selected to the current day. Any other type
// leaves the cell states as they are.
void stCalendar::setSelectionType(int type)
{
    m_selectionType = type;
    report("SelectionType");
    if (type == SingleSelection)
        SelectCurrentDay();
}

// Shared by the four look setters: `field` is the member to change and `key` the property name to
// report. The look is stored without a range check.
void stCalendar::setLook(int& field, int look, const char* key)
{
    field = look;
    report(key);
    CalendarRedraw();
}

void stCalendar::setViewHeaderCell(int look)
{
    setLook(m_viewHeaderCell, look, "ViewHeaderCell");
}

void stCalendar::setViewDayCell(int look)
{
    setLook(m_viewDayCell, look, "ViewDayCell");
}

void stCalendar::setViewSelCell(int look)
{
    setLook(m_viewSelCell, look, "ViewSelCell");
}

void stCalendar::setViewEmptyCell(int look)
{
    setLook(m_viewEmptyCell, look, "ViewEmptyCell");
}

void stCalendar::setViewHeaderChar(int chars)
{
    // A cell's text is three characters wide, so 0 becomes 1 and 5 becomes 3.
    m_viewHeaderChar = clamp(chars, 1, 3);
    report("ViewHeaderChar");
    BuildHeaderNames();
    CalendarRedraw();
}

void stCalendar::setViewHeaderLang(int language)
{
    m_viewHeaderLang = language;
    report("ViewHeaderLang");
    BuildHeaderNames();
    CalendarRedraw();
}

// The frame shape is the only record of the border; any shape but NoFrame counts as 1.
int stCalendar::BorderStyle() const
{
    return frameShape() == QFrame::NoFrame ? 0 : 1;
}

bool stCalendar::setBorderStyle(int style)
{
    if (style != 0 && style != 1)
        return false;
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
    report("BorderStyle");
    // The drawable size changes with the border.
    UserControl_Resize();
    return true;
}

void stCalendar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        // The surface keeps a font of its own and measures texts with it, so it must be given the
        // new one before the redraw.
        m_surface.setFont(font());
        fitBoxFonts();
        dropShownPicture();
        report("Font");
        CalendarRedraw();
    } else if (event->type() == QEvent::EnabledChange) {
        report("Enabled");
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        m_boxPictures.clear();
        dropShownPicture();
    }
    QFrame::changeEvent(event);
}

// ---- Month layout and selection --------------------------------------------------------

void stCalendar::BuildMonth()
{
    // The layout empties the header texts, so the weekday names must be filled in after it and
    // before the redraw.
    BuildMonthCells(m_cells, m_year, m_month, m_day);
    BuildHeaderNames();
    CalendarRedraw();
}

void stCalendar::BuildHeaderNames()
{
    FillHeaderNames(m_cells, m_viewHeaderLang, m_viewHeaderChar);
}

// Changes the state of the cell alone: m_day and selectedCell stay, and nothing is redrawn, which
// is left to the caller.
bool stCalendar::DaySelect(int iDay, bool OnOff)
{
    if (!m_cells.isDay(iDay))
        return false;
    m_cells.state[m_cells.cellOfDay(iDay)] = OnOff ? CalendarCells::Selected : CalendarCells::Day;
    return true;
}

bool stCalendar::IsDaySel(int iDay) const
{
    // The range test comes first and keeps a day outside the month from being used as an index
    // into the cells.
    return m_cells.isDay(iDay) && m_cells.state[m_cells.cellOfDay(iDay)] == CalendarCells::Selected;
}

void stCalendar::SelectCurrentDay()
{
    // Every day is set anew, which also ends a multiple selection. If m_day is 0, no day matches
    // and none stays selected.
    for (int d = 1; d <= m_cells.dayCount; ++d) {
        const int cell = m_cells.cellOfDay(d);
        if (d == m_day) {
            m_cells.state[cell] = CalendarCells::Selected;
            m_cells.selectedCell = cell;
        } else {
            m_cells.state[cell] = CalendarCells::Day;
        }
    }
    CalendarRedraw();
}

// Replaces the whole selection by the days of column C, 0 being Monday. In a month starting on
// Wednesday, firstDayOffset is 3 + 5 = 8, so day 1 lies in cell 9 and column 9 % 7 = 2; C = 2 then
// selects days 1, 8, 15, 22 and, if present, 29.
void stCalendar::SelectWeekdayColumn(int C)
{
    for (int d = 1; d <= m_cells.dayCount; ++d) {
        const int cell = m_cells.cellOfDay(d);
        m_cells.state[cell] = cell % 7 == C ? CalendarCells::Selected : CalendarCells::Day;
    }
    CalendarRedraw();
}

// The order is note, spent, plain, received. A colour left out returns to its default, not to the
// colour set before.
void stCalendar::SetMarkColors(std::optional<std::uint32_t> m1, std::optional<std::uint32_t> m2,
                               std::optional<std::uint32_t> m3, std::optional<std::uint32_t> m4)
{
    m_markColor[0] = ColorFromBgr(m1.value_or(DefaultNoteColor));
    m_markColor[1] = ColorFromBgr(m2.value_or(DefaultSpentColor));
    m_markColor[2] = ColorFromBgr(m3.value_or(DefaultPlainColor));
    m_markColor[3] = ColorFromBgr(m4.value_or(DefaultReceivedColor));
}

// ---- Marks -------------------------------------------------------------------------------

bool stCalendar::DayMarking(int iDay, int MarkTpe, bool OnOff, const QString& Amount, const QString& Amttxt)
{
    if (!m_cells.isDay(iDay))
        return false;
    // The amount must read as a number for every mark type, notes included; otherwise the day
    // stays unchanged.
    const std::optional<std::int32_t> n = MarkAmount(Amount);
    if (!n)
        return false;
    const int c = m_cells.cellOfDay(iDay);
    // An amount below 1 leaves the stored amount and text alone, yet the mark bit below is still
    // switched.
    if (*n >= 1 && MarkTpe == 1) {
        m_cells.spentAmount[c] = *n;
        // A replacement text set for the earlier amount would otherwise still be shown in place of
        // the new one.
        m_cells.spentShown[c].clear();
        m_cells.spentText[c] = Amttxt;
    } else if (*n >= 1 && MarkTpe == 2) {
        m_cells.receivedAmount[c] = *n;
        m_cells.receivedShown[c].clear();
        m_cells.receivedText[c] = Amttxt;
    } else if (MarkTpe == 4) {
        m_cells.noteText[c] = Amttxt;
    }
    // Type 4 is held to 3 and gives bit 8. A day with marks 2 becomes 2 | 8 = 10, and switching
    // the note off gives 10 & ~8 = 2, so the other marks survive.
    const std::int16_t bit = MarkBits::forType(MarkTpe);
    m_cells.marks[c] = std::int16_t(OnOff ? (m_cells.marks[c] | bit) : (m_cells.marks[c] & ~bit));
    return true;
}

// Call it after DayMarking, which clears the replacement text whenever it stores an amount.
bool stCalendar::SetAmountShown(int iDay, int MarkTpe, const QString& shown)
{
    if (!m_cells.isDay(iDay) || (MarkTpe != 1 && MarkTpe != 2))
        return false;
    (MarkTpe == 1 ? m_cells.spentShown : m_cells.receivedShown)[m_cells.cellOfDay(iDay)] = shown;
    return true;
}

void stCalendar::ClearAll()
{
    // All 49 cells are visited, not just the days of this month, because mark texts outlive a
    // change of month and may sit in cells that are now empty.
    for (int cell = 0; cell < CalendarCells::Count; ++cell) {
        removeBox(m_text1, cell);
        removeBox(m_text2, cell);
        m_cells.spentAmount[cell] = 0;
        m_cells.receivedAmount[cell] = 0;
        m_cells.spentShown[cell].clear();
        m_cells.receivedShown[cell].clear();
        m_cells.spentText[cell].clear();
        m_cells.receivedText[cell].clear();
        m_cells.noteText[cell].clear();
    }
}

// ---- Presses -----------------------------------------------------------------------------

void stCalendar::mousePressEvent(QMouseEvent* event)
{
    const int button = buttonCode(event->button());
    if (button == 0) {
        QFrame::mousePressEvent(event);
        return;
    }
    event->accept();
    // Positions count from inside the border. The surface works in twips, so a press 20 pixels
    // from the left is passed on as 300.
    const QPointF at = event->position() - QPointF(contentsRect().topLeft());
    UserControl_MouseDown(button, shiftCode(event->modifiers()), float(at.x() * Twips::PerPixel), float(at.y() * Twips::PerPixel));
}

void stCalendar::UserControl_MouseDown(int Button, int Shift, float X, float Y)
{
    const int w = cellW();
    const int h = cellH();
    const std::int64_t x = RoundHalfEven(X);
    const std::int64_t y = RoundHalfEven(Y);
    // Negative positions must go before the division, which rounds toward zero and would put -5 in
    // column 0. A control too small for cells would otherwise divide by zero.
    if (w <= 0 || h <= 0 || x < 0 || y < 0)
        return;
    const std::int64_t column = x / w;
    const std::int64_t row = y / h;
    if (column >= 7 || row >= 7)
        return; // the strip along the right and bottom edges
    // With cells of 600 by 500 twips, a press at 1300, 700 falls in column 2 and row 1, so cell 2
    // + 7 = 9.
    const int cell = int(column + 7 * row);
    const int state = m_cells.state[cell];
    if (state == CalendarCells::Empty)
        return;
    // Header cells skip DayClicked and go straight to the selection type.
    if (state == CalendarCells::Day || state == CalendarCells::Selected) {
        if (!raiseDayClicked(Button, Shift, cell - m_cells.firstDayOffset))
            return;
    }
    switch (m_selectionType) {
    case SingleSelection:
        pressSingle(cell);
        break;
    case MultipleSelection:
        pressMultiple(cell);
        break;
    // Other selection types change no cell here, but the host still hears of the press.
    default:
        emit SelChanged();
        break;
    }
}

bool stCalendar::raiseDayClicked(int button, int shift, int day)
{
    // The host's handler may close the window (deleting it later) or delete it at once;
    // either way the press ends with the handler.
    const QPointer<stCalendar> alive(this);
    // Remembered so that a control that was hidden before the signal is not taken for one the
    // handler closed.
    const bool shown = isVisible();
    bool cancel = false;
    emit DayClicked(button, shift, day, cancel);
    // `alive` is tested first, since a deleted control may not be asked whether it is visible.
    // False makes the caller return without touching a member.
    if (!alive || (shown && !isVisible()))
        return false;
    return !cancel;
}

void stCalendar::pressSingle(int cell)
{
    if (m_cells.state[cell] == CalendarCells::Header)
        return;
    // Pressing the selected day again changes nothing and sends no SelChanged.
    if (cell == m_cells.selectedCell && m_cells.state[cell] == CalendarCells::Selected)
        return;
    ensurePicture(); // the press paints over the picture as it stands
    const int old = m_cells.selectedCell;
    // selectedCell counts only while its cell is in state Selected; otherwise there is no old
    // selection to paint away.
    if (old >= 0 && old < CalendarCells::Count && m_cells.state[old] == CalendarCells::Selected) {
        paintPlain(old);
        m_cells.state[old] = CalendarCells::Day;
        // Marks are drawn after the cell's new background and state, here as for the newly
        // selected cell.
        redrawMarks(old);
    }
    paintSelected(cell);
    m_cells.state[cell] = CalendarCells::Selected;
    redrawMarks(cell);
    m_cells.selectedCell = cell;
    // The reverse of cellOfDay: with an offset of 8, cell 9 is day 1.
    m_day = std::int16_t(cell - m_cells.firstDayOffset);
    updateCells({old, cell});
    emit SelChanged();
}

// A press on a day flips that day alone, while a press on a header cell selects its whole weekday
// column and drops the rest.
void stCalendar::pressMultiple(int cell)
{
    ensurePicture();
    switch (m_cells.state[cell]) {
    case CalendarCells::Header:
        SelectWeekdayColumn(cell % 7);
        break;
    case CalendarCells::Day:
        m_cells.state[cell] = CalendarCells::Selected;
        paintSelected(cell);
        break;
    case CalendarCells::Selected:
        m_cells.state[cell] = CalendarCells::Day;
        paintPlain(cell);
        break;
    default:
        break;
    }
    // A header cell has day 0, so selecting a column leaves the current day as it was.
    if (const int day = m_cells.dayOfCell(cell); day > 0)
        m_day = std::int16_t(day);
    redrawMarks(cell);
    updateCells({cell});
    emit SelChanged();
}
