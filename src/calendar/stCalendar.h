#pragma once
#include "calendar/CalendarMarkBox.h"
#include "calendar/CalendarModel.h"
#include "calendar/CalendarSurface.h"

#include <QFrame>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

class PropertyBag;

// The month calendar of the ledger and the date picker.
//
// One month is drawn as 7 x 7 cells: row 0 holds the weekday names, Monday first, rows 1
// to 6 the days. A day can carry marks (money spent, money received, a note) with amounts
// and texts, one day or several days can be selected, and a press on a day raises
// DayClicked, which the host may cancel, and then SelChanged.
//
// Hosting:
//  - Create it, then hand it its stored properties with ReadProperties (a new control
//    starts with InitProperties' defaults: the current month, today selected).
//  - Connect DayClicked directly (the default connection); it is raised inside the press
//    and the press goes on after the handler returns. The handler may close or delete the
//    window that holds the calendar: the press then ends there.
//  - DayMarking, DaySelect and ClearAll change the model only; call CalendarRedraw once
//    after a batch of them. The setters of the properties redraw by themselves. The screen
//    shows a redraw when the event loop next runs, and repaints only what differs from what
//    it shows.
//  - Days (iDay) are 1 to DayCount of the shown month; calls with other days are refused.
//  - Enabled and Font are the widget's own: use setEnabled/isEnabled and setFont/font.
//
// The control paints into an image that keeps its picture (surface()); positions and
// sizes of the model are in twips, 15 to a pixel. The mark texts are shown in small
// boxes that lie above the picture (Text1, Text2): the control paints them over it, and a
// press on one is a press on the day beneath.
class stCalendar : public QFrame {
    Q_OBJECT
public:
    // The looks of the cells (ViewHeaderCell, ViewDayCell, ViewSelCell, ViewEmptyCell).
    // Any other value leaves the cell undrawn.
    enum CellLook : int { LookWhite = 0, LookBlue = 1, LookDarkGrey = 2, LookGrey = 3, LookSunken = 4, LookRaised = 5 };
    enum SelectionMode : int { SingleSelection = 0, MultipleSelection = 1 };
    // The Button and Shift values of DayClicked.
    enum ButtonCode : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };
    enum ShiftCode : int { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };
    // The default mark colours, 0xBBGGRR: notes, money spent, plain marks, money received.
    static constexpr std::uint32_t DefaultNoteColor = 0xFF00FF;     // magenta
    static constexpr std::uint32_t DefaultSpentColor = 0xFF;        // red
    static constexpr std::uint32_t DefaultPlainColor = 0xFFFF00;    // cyan
    static constexpr std::uint32_t DefaultReceivedColor = 0xFF00;   // green

    // A new control, 4800 x 3600 twips, with the defaults of InitProperties.
    explicit stCalendar(QWidget* parent = nullptr);

    // ---- Stored properties ----------------------------------------------------------
    // The defaults of a newly placed control: default looks, single selection, English
    // names of two letters, today's year, month and day, the host's font.
    void InitProperties();
    // Takes the stored values as they are (no limits), then lays out the month and sets the
    // stored font (default: the host's font). Missing keys read as their defaults.
    void ReadProperties(const PropertyBag& bag);
    // Writes the fourteen keys; a value equal to its default is not stored.
    void WriteProperties(PropertyBag& bag) const;

    // ---- The shown month and the selected day -------------------------------------
    int cYear() const { return m_year; }
    // Held to 1500..3000; lays out the month. When the selected day does not exist in the
    // new year's month (29 February), day 1 is selected first. False (and nothing changes)
    // for a value outside the 16-bit range.
    bool setCYear(int year);
    int cMonth() const { return m_month; }
    // Held to 1..12; when cDay is above 28 it becomes 1 first; lays out the month.
    // False (and nothing changes) for a value outside the 16-bit range.
    bool setCMonth(int month);
    // The day selected last, the control's value (0 when none).
    int cDay() const { return m_day; }
    // A day 1..DayCount: single selection makes it the only selected day, multiple
    // selection toggles it; then redraws. False (and nothing happens) for any other value.
    bool setCDay(int day);
    // Days of the shown month (28 to 31).
    int DayCount() const { return m_cells.dayCount; }

    // ---- Selection -----------------------------------------------------------------
    int SelectionType() const { return m_selectionType; }
    // 0 single, 1 multiple (any other value: presses change nothing). Switching to 0 leaves
    // only cDay selected and redraws.
    void setSelectionType(int type);
    // Selects or deselects a day without changing cDay; no redraw. False for a day outside the month.
    bool DaySelect(int iDay, bool OnOff);
    bool IsDaySel(int iDay) const;

    // ---- Marks ---------------------------------------------------------------------
    // Sets (OnOff true) or clears one mark of a day; no redraw. MarkTpe 1 money spent,
    // 2 money received, 4 a note; 0 and below, 3 and 5 and above only set a corner square.
    // Amount is read as a number and rounded half to even; for types 1 and 2 an amount of
    // at least 1 is stored with Amttxt (a second call replaces, it does not add up); type 4
    // always stores Amttxt as the note text. Refused (false, nothing stored) when the day is
    // outside the month, or Amount is no number or outside the signed 32-bit range.
    bool DayMarking(int iDay, int MarkTpe, bool OnOff, const QString& Amount, const QString& Amttxt = QString());
    // For a day whose money spent (MarkTpe 1) or received (2) is beyond the whole numbers the
    // calendar keeps: the text its amount box shows in place of the amount marked (which should
    // be the largest kept, so that the day's square shows). The next DayMarking of that kind,
    // ClearAll and a month layout drop it. No redraw; false for a day outside the month or
    // another type.
    bool SetAmountShown(int iDay, int MarkTpe, const QString& shown);
    // Draws ahead the amount boxes that marks of MarkTpe 1 or 2 with these amounts (as
    // DayMarking takes them) show in the normal view, so that showing them later costs no
    // drawing. Nothing is marked or shown.
    void PrepareAmountBoxes(int MarkTpe, const QStringList& amounts) const;
    // How many box pictures the calendar has drawn so far.
    int BoxPicturesDrawn() const { return m_boxPictures.drawn(); }
    // Removes every mark box and empties every amount and text; the mark bits stay. No redraw.
    void ClearAll();
    // The colours (0xBBGGRR) of the corner squares: m1 notes, m2 money spent, m3 plain
    // marks, m4 money received. An omitted colour takes its default. No redraw.
    void SetMarkColors(std::optional<std::uint32_t> m1 = std::nullopt, std::optional<std::uint32_t> m2 = std::nullopt,
                       std::optional<std::uint32_t> m3 = std::nullopt, std::optional<std::uint32_t> m4 = std::nullopt);

    // ---- Looks (each setter redraws) -----------------------------------------------
    int ViewHeaderCell() const { return m_viewHeaderCell; }
    void setViewHeaderCell(int look);
    int ViewDayCell() const { return m_viewDayCell; }
    void setViewDayCell(int look);
    int ViewSelCell() const { return m_viewSelCell; }
    void setViewSelCell(int look);
    int ViewEmptyCell() const { return m_viewEmptyCell; }
    void setViewEmptyCell(int look);
    // Letters of each weekday name, held to 1..3.
    int ViewHeaderChar() const { return m_viewHeaderChar; }
    void setViewHeaderChar(int chars);
    // LangDutch, LangFrench or LangEnglish; another value keeps the names shown.
    int ViewHeaderLang() const { return m_viewHeaderLang; }
    void setViewHeaderLang(int language);
    // 0 no border, 1 a single line. False (and nothing changes) for another value.
    int BorderStyle() const;
    bool setBorderStyle(int style);
    bool Enabled() const { return isEnabled(); }
    QFont Font() const { return font(); }

    // ---- Painting ------------------------------------------------------------------
    // Clears the picture and draws the whole month with its marks (the hosts' Refresh).
    void CalendarRedraw();

    // ---- Read-only views -------------------------------------------------------------
    const CalendarCells& cells() const { return m_cells; }
    float CellWidth() const { return m_cellWidth; }   // twips
    float CellHeight() const { return m_cellHeight; } // twips
    const QImage& surface() const;
    // The mark boxes of a cell (nullptr when it has none): Text1 shows the note or view
    // text, or the spent amount; Text2 the received amount.
    const MarkBox* Text1(int cell) const;
    const MarkBox* Text2(int cell) const;

    QSize sizeHint() const override;

signals:
    // A press on a day, before anything changes. Button: 1 left, 2 right, 4 middle; Shift:
    // 1 Shift, 2 Ctrl, 4 Alt. Set Cancel to true to stop the press (no selection change,
    // no SelChanged).
    void DayClicked(int Button, int Shift, int iDay, bool& Cancel);
    // Raised after DayClicked, when the press was handled.
    void SelChanged();
    // A stored property changed (its key, as in WriteProperties).
    void PropertyChanged(const QString& key);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UserControl_Resize();
    void UserControl_MouseDown(int Button, int Shift, float X, float Y);
    void BuildMonth();
    void BuildHeaderNames();
    void SelectCurrentDay();
    void SelectWeekdayColumn(int C);
    void DrawCell(int X, int Y, int W, int H, const QString& Text, int Look) const;
    void DrawBevelBox(int X1, int Y1, int X2, int Y2, bool Raised, int Thickness) const;
    void DrawDayMarks(int X, int Y, int Marks, int Cell);
    void paintMarkBoxes(QPainter& painter, const QRegion& region) const;

    // What a full redraw draws, as it stood when the redraw was asked for. The picture is
    // drawn when it is first looked at (painted on the screen, read, or drawn over by a
    // press), so that the redraws of one change (a month step sets the year, the month and
    // the marks) draw it once.
    struct Picture {
        CalendarCells cells;
        int viewHeaderCell, viewDayCell, viewSelCell, viewEmptyCell;
        std::array<QColor, 4> markColor;
        QColor background;
        float cellWidth, cellHeight;
        QColor startTextColor; // the text colour the drawing starts with
        int lookOf(int cell) const;
        bool sameCell(const Picture& other, int cell) const;
        bool sameLayout(const Picture& other) const;
    };
    void ensurePicture() const;
    // The screen is told what changed once a change is complete, before the window repaints.
    void showChangesLater();
    void showChanges();
    void workOutPicture() const;
    void workOutBoxes() const;
    void boxesChanged();
    // The surface no longer holds a picture of the model (drawn over, dropped or of another font).
    void dropShownPicture() { m_shown.reset(); }
    void drawPicture(const Picture& picture, const QRegion& only) const;
    void skipPicture(const Picture& picture) const;
    // What the screen must repaint to go from one picture to the next.
    QRegion changedCells(const Picture& before, const Picture& after) const;
    QRegion changesInCell(const Picture& before, const Picture& after, int cell) const;
    QRect cellPixels(int cell, const QString& text, float cellWidth, float cellHeight) const;
    struct CellBox {
        int x, y, w, h; // twips
    };
    CellBox drawnBox(const Picture& picture, int cell) const;
    QRect textPixels(const Picture& picture, int cell) const;
    QPointF textCorner(int X, int Y, int W, int H, const QString& trimmed) const;
    // The corner squares of a cell at X, Y (twips), each w x h: plain marks (top left), money
    // spent (top right), money received (bottom right), notes (bottom left).
    struct MarkSquares {
        int w, h;
        std::array<QPointF, 4> at;
    };
    static MarkSquares markSquares(int X, int Y, float cellWidth, float cellHeight);
    // Which of them a cell with these marks shows.
    static std::array<bool, 4> shownSquares(int Marks, bool spent, bool received);
    void placeMarkBoxes(int X, int Y, int Cell);
    void drawMarkSquares(int X, int Y, int Marks, bool spent, bool received, float cellWidth, float cellHeight,
                         const std::array<QColor, 4>& colors) const;
    void drawSelectedCell(int X, int Y, float cellWidth, float cellHeight, const QString& Text, int Look) const;

    // Press handling.
    bool raiseDayClicked(int button, int shift, int day);
    void pressSingle(int cell);
    void pressMultiple(int cell);
    void paintPlain(int cell);
    void paintSelected(int cell);
    void redrawMarks(int cell);
    // Repaints the cells (and the boxes above them) on the screen.
    void updateCells(std::initializer_list<int> cells);

    // Geometry in whole twips.
    bool fitSurface();
    int cellX(int cell) const;
    int cellY(int cell) const;
    int cellW() const;
    int cellH() const;

    // The mark boxes.
    using MarkBoxes = std::array<std::optional<MarkBox>, CalendarCells::Count>;
    void placeBox(MarkBoxes& boxes, int cell, double x, double y, double w, double h, const QString& text, const QFont& font);
    void removeBox(MarkBoxes& boxes, int cell);
    void showTextBox(int cell, int x, int y, const QString& text);
    void fitBoxFonts();

    void setLook(int& field, int look, const char* key);
    void report(const char* key) { emit PropertyChanged(QString::fromLatin1(key)); }
    QFont ambientFont() const;

    CalendarCells m_cells;
    mutable CalendarSurface m_surface;
    // The picture last asked for, drawn into the surface when it is first looked at, where
    // it differs from the picture the surface holds.
    mutable std::optional<Picture> m_picture;
    mutable bool m_pictureDrawn = false;
    mutable bool m_pictureWorkedOut = true;
    mutable QRegion m_pictureChanges; // surface pixels where the picture differs from the surface
    mutable std::optional<Picture> m_shown; // what the surface holds, while it holds a picture
    mutable QRegion m_screenChanges;        // what the screen must show anew (widget pixels)
    bool m_showChangesPosted = false;
    QSize m_fittedSize{-1, -1};
    float m_cellWidth = 0;
    float m_cellHeight = 0;
    std::int16_t m_year = 0;
    std::int16_t m_month = 0;
    std::int16_t m_day = 0;
    int m_selectionType = SingleSelection;
    int m_viewHeaderCell = LookDarkGrey;
    int m_viewDayCell = LookWhite;
    int m_viewSelCell = LookBlue;
    int m_viewEmptyCell = LookGrey;
    int m_viewHeaderChar = 2;
    int m_viewHeaderLang = LangEnglish;
    std::array<QColor, 4> m_markColor;
    MarkBoxes m_text1;
    MarkBoxes m_text2;
    // The boxes as the screen shows them.
    mutable MarkBoxes m_shownText1;
    mutable MarkBoxes m_shownText2;
    mutable bool m_boxesWorkedOut = true;
    int m_boxesMade = 0;
    mutable MarkBoxPictures m_boxPictures;
    QFont m_amountBoxFont; // bold 8.25 points
    QFont m_textBoxFont;   // the same, as small as the font is offered
};
