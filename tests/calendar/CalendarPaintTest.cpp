#include "CalendarTestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <functional>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kDarkGrey(128, 128, 128);
const QColor kLightBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kCyan(0, 255, 255);
const QColor kMagenta(255, 0, 255);

class CalendarPainting : public CalendarTest {
protected:
    static QColor background(const stCalendar& cal) { return cal.palette().color(cal.backgroundRole()); }

    // What the box of a text box made from the calendar's design template showed: a disabled
    // label in a sunken frame, white with black text from the top left, wrapped, in the
    // box's font, inside a window of the calendar's font.
    static QImage templateBoxPicture(const stCalendar& cal, const MarkBox& box)
    {
        QWidget host;
        host.setFont(cal.font());
        auto* label = new QLabel(&host);
        QFont f;
        f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
        f.setPointSizeF(8.25);
        f.setBold(true);
        label->setFont(f);
        QFont sized = label->font();
        sized.setPointSizeF(box.font.pointSizeF());
        label->setFont(sized);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Window, Qt::white);
            pal.setColor(group, QPalette::WindowText, Qt::black);
        }
        label->setPalette(pal);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setEnabled(false);
        label->setGeometry(QRect(QPoint(0, 0), box.geometry.size()));
        label->setText(box.text);
        return label->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The calendar's pixels where the box lies, as shown on the screen.
    static QImage shownBox(stCalendar& cal, const MarkBox& box)
    {
        return cal.grab(box.geometry).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int differingPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return n;
    }
    // How many pixels of the calendar the window system shows otherwise than a fresh painting of it.
    static int differingOnScreen(stCalendar& cal)
    {
        // The calendar tells the window what changed when the event loop comes to it, and
        // the window repaints on its next round.
        QApplication::processEvents();
        QApplication::processEvents();
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown = screen.copy(QRect(cal.mapToGlobal(QPoint(0, 0)), cal.size()));
        return differingPixels(shown, cal.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    static int darkPixels(const QImage& image, const QRect& within)
    {
        int n = 0;
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                n += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return n;
    }
};

// June 2026 with day 12 selected: header cells 0 to 6, day d in cell 6 + d, cells 37 to 48 empty.
TEST_F(CalendarPainting, DefaultLooksOfHeaderDayEmptyAndSelectedCells)
{
    auto cal = shownCalendar(2026, 6, 12);
    const QPoint header = cellPixel(2), day = cellPixel(dayCell(*cal, 3)), empty = cellPixel(40), selected = cellPixel(dayCell(*cal, 12));

    // Header: the whole cell light grey, the inner rectangle (15 twips in) dark grey, the names in white.
    EXPECT_EQ(pixel(*cal, header + QPoint(0, 20)), kLightGrey);
    EXPECT_EQ(pixel(*cal, header + QPoint(2, 2)), kDarkGrey);
    EXPECT_GT(countInCell(*cal, 2, kWhite), 0);
    EXPECT_EQ(countInCell(*cal, 2, kBlack), 0);

    // Day: the inner rectangle white, the number black, the cell's edge left as background.
    EXPECT_EQ(pixel(*cal, day + QPoint(2, 2)), kWhite);
    EXPECT_EQ(pixel(*cal, day + QPoint(0, 20)), background(*cal));
    EXPECT_GT(countInCell(*cal, dayCell(*cal, 3), kBlack), 0);

    // Empty: the inner rectangle light grey, no text.
    EXPECT_EQ(pixel(*cal, empty + QPoint(2, 2)), kLightGrey);
    EXPECT_EQ(pixel(*cal, empty + QPoint(0, 20)), background(*cal));
    EXPECT_EQ(countInCell(*cal, 40, kWhite), 0);

    // Selected: 15 twips inside its cell, a white frame round light blue, the number white.
    EXPECT_EQ(pixel(*cal, selected + QPoint(0, 20)), background(*cal));
    EXPECT_EQ(pixel(*cal, selected + QPoint(1, 20)), kWhite);
    EXPECT_EQ(pixel(*cal, selected + QPoint(59, 20)), kWhite);
    EXPECT_EQ(pixel(*cal, selected + QPoint(58, 20)), kLightBlue);
    EXPECT_EQ(pixel(*cal, selected + QPoint(3, 3)), kLightBlue);
    EXPECT_GT(countInCell(*cal, dayCell(*cal, 12), kWhite), 2 * 56 + 2 * 36);
    EXPECT_EQ(countInCell(*cal, dayCell(*cal, 12), kBlack), 0);

    // The 15-twip strip along the right and bottom edges is never drawn on.
    EXPECT_EQ(pixel(*cal, QPoint(7 * kCellPx, 300 / 15)), kLightGrey); // header's fill reaches it
    EXPECT_EQ(pixel(*cal, QPoint(7 * kCellPx, 200)), background(*cal));
}

TEST_F(CalendarPainting, EachLookOnADayCell)
{
    struct Probe {
        QPoint at; // from the cell's top-left pixel
        QColor color;
    };
    struct Case {
        int look;
        std::vector<Probe> probes;
    };
    const QColor bg = QColor(1, 2, 3); // replaced by the calendar's background below
    const Case cases[] = {
        {stCalendar::LookWhite, {{{2, 2}, kWhite}, {{0, 20}, bg}}},
        {stCalendar::LookBlue, {{{0, 20}, kWhite}, {{30, 0}, kWhite}, {{2, 2}, kLightBlue}}},
        {stCalendar::LookDarkGrey, {{{0, 20}, kLightGrey}, {{2, 2}, kDarkGrey}}},
        {stCalendar::LookGrey, {{{2, 2}, kLightGrey}, {{0, 20}, bg}}},
        // Bevel boxes: light grey, edges one line 15 twips in; sunken dark at the top and left.
        {stCalendar::LookSunken, {{{0, 20}, kLightGrey}, {{20, 1}, kDarkGrey}, {{1, 20}, kDarkGrey}, {{59, 20}, kWhite}, {{20, 39}, kWhite}, {{5, 5}, kLightGrey}}},
        {stCalendar::LookRaised, {{{0, 20}, kLightGrey}, {{20, 1}, kWhite}, {{1, 20}, kWhite}, {{59, 20}, kDarkGrey}, {{20, 39}, kDarkGrey}, {{5, 5}, kLightGrey}}},
        // Any other look draws nothing, not even the number.
        {6, {{{2, 2}, bg}, {{30, 20}, bg}}},
    };
    for (const Case& c : cases) {
        auto cal = shownCalendar(2026, 6, 12);
        cal->setViewDayCell(c.look);
        const int cell = dayCell(*cal, 1);
        for (const Probe& p : c.probes) {
            const QColor expected = p.color == bg ? background(*cal) : p.color;
            EXPECT_EQ(pixel(*cal, cellPixel(cell) + p.at), expected) << "look " << c.look << " at " << p.at.x() << "," << p.at.y();
        }
        if (c.look == 6) {
            EXPECT_EQ(countInCell(*cal, cell, kBlack), 0);
        }
    }
}

TEST_F(CalendarPainting, CornerSquaresOfEachMarkType)
{
    // Squares are 15% of the cell (135 x 90 twips: 9 x 6 pixels), 45 twips (3 pixels) from the corners.
    struct Case {
        int type;
        const char* amount;
        QPoint at;
        QColor color;
    };
    const Case cases[] = {
        {0, "0", {5, 5}, kCyan},          // top left
        {1, "250", {52, 5}, kRed},        // top right, money spent
        {2, "1000", {52, 34}, kGreen},    // bottom right, money received
        {3, "0", {5, 34}, kMagenta},      // bottom left
        {4, "0", {5, 34}, kMagenta},      // a note
        {5, "0", {5, 34}, kMagenta},
        {1, "0", {52, 5}, kWhite},        // spent bit without an amount: no square
        {2, "0.4", {52, 34}, kWhite},
    };
    for (const Case& c : cases) {
        auto cal = shownCalendar(2026, 6, 12);
        const int cell = dayCell(*cal, 9);
        ASSERT_TRUE(cal->DayMarking(9, c.type, true, QLatin1String(c.amount), QStringLiteral("t")));
        cal->CalendarRedraw();
        const QPoint o = cellPixel(cell);
        EXPECT_EQ(pixel(*cal, o + c.at), c.color) << "type " << c.type << " amount " << c.amount;
        // Square edges: 9 x 6 pixels from 3 pixels in.
        if (c.color != kWhite) {
            const QPoint corner(c.at.x() < 30 ? 3 : 48, c.at.y() < 20 ? 3 : 31);
            EXPECT_EQ(pixel(*cal, o + corner), c.color) << "type " << c.type;
            EXPECT_EQ(pixel(*cal, o + corner + QPoint(9, 6)), c.color) << "type " << c.type;
            EXPECT_NE(pixel(*cal, o + corner + QPoint(10, 7)), c.color) << "type " << c.type;
            EXPECT_NE(pixel(*cal, o + corner - QPoint(1, 1)), c.color) << "type " << c.type;
        }
    }
}

TEST_F(CalendarPainting, NormalViewShowsAmountBoxes)
{
    auto cal = shownCalendar(2026, 6, 12);
    const int cell = dayCell(*cal, 2); // column 1, row 1: x 900, y 600 twips
    cal->DayMarking(2, 1, true, QStringLiteral("250"), QStringLiteral("spent text"));
    cal->DayMarking(2, 2, true, QStringLiteral("1000"), QStringLiteral("received text"));
    cal->CalendarRedraw();

    const MarkBox* spent = cal->Text1(cell);
    const MarkBox* received = cal->Text2(cell);
    ASSERT_NE(spent, nullptr);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(spent->text, QStringLiteral("+250"));
    EXPECT_EQ(received->text, QStringLiteral("-1000"));
    // Left 900 + 900 - 955 twips; tops 600 + 45 and 600 + 600 - 90 - 45 - 100; 855 x 285 twips.
    EXPECT_EQ(spent->geometry, QRect(56, 43, 57, 19));
    EXPECT_EQ(received->geometry, QRect(56, 64, 57, 19));
    EXPECT_TRUE(spent->font.bold());
    const QPoint o = cellPixel(cell);
    EXPECT_EQ(pixel(*cal, o + QPoint(52, 5)), kRed);
    EXPECT_EQ(pixel(*cal, o + QPoint(52, 34)), kGreen);

    // A press on a box is a press on the day beneath it.
    bool clicked = false;
    QObject::connect(cal.get(), &stCalendar::DayClicked, [&clicked](int, int, int day, bool&) { clicked = day == 2; });
    QTest::mouseClick(cal->windowHandle(), Qt::LeftButton, {}, spent->geometry.center());
    EXPECT_TRUE(clicked);

    // A redraw makes the boxes anew, one of each kind per cell.
    cal->CalendarRedraw();
    EXPECT_EQ(markBoxCount(*cal), 2);
}

TEST_F(CalendarPainting, ViewFlagsChooseTheTextBox)
{
    struct Case {
        const char* what;
        bool spent, received, notes;
        const char* boxText; // nullptr: no box
    };
    const Case cases[] = {
        {"notes", false, false, true, "Note Says:\nPay rent"},
        {"spent", true, false, false, "150 spend for:Food\n"},
        {"received", false, true, false, "200 received as:Bonus\n"},
        {"notes win over spent", true, false, true, "Note Says:\nPay rent"},
        {"spent wins over received", true, true, false, "150 spend for:Food\n"},
    };
    for (const Case& c : cases) {
        gShowSpent = c.spent;
        gShowReceived = c.received;
        gShowNotes = c.notes;
        auto cal = shownCalendar(2026, 6, 12);
        const int cell = dayCell(*cal, 2);
        cal->DayMarking(2, 1, true, QStringLiteral("150"), QStringLiteral("150 spend for:Food\r\n"));
        cal->DayMarking(2, 2, true, QStringLiteral("200"), QStringLiteral("200 received as:Bonus\r\n"));
        cal->DayMarking(2, 4, true, QStringLiteral("0"), QStringLiteral("Note Says:\r\nPay rent"));
        cal->CalendarRedraw();
        const MarkBox* box = cal->Text1(cell);
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(box->text, QLatin1String(c.boxText)) << c.what;
        EXPECT_EQ(cal->Text2(cell), nullptr) << c.what;
        // At 45 twips in, the cell's size less 200 twips.
        EXPECT_EQ(box->geometry, QRect(63, 43, 47, 27)) << c.what;
        EXPECT_TRUE(box->wordWrap) << c.what;
    }
}

TEST_F(CalendarPainting, BoxesArePaintedAsTheTextBoxesTheyStandForAboveThePicture)
{
    struct Case {
        const char* what;
        bool spentView;
        int type;
        const char* amount;
        const char* text;
        bool second; // the received amount's box
    };
    const Case cases[] = {
        {"spent amount", false, 1, "250", "x", false},
        {"received amount, reaching into the row below", false, 2, "1000", "x", true},
        {"an amount wider than its box", false, 1, "2147483647", "x", false},
        {"view text, wrapped and cut at the box's edge", true, 1, "175.5",
         "150 spend for:Groceries at the market\r\n25.5 spend for:Bus\r\n", false},
    };
    for (const Case& c : cases) {
        gShowSpent = c.spentView;
        auto cal = shownCalendar(2026, 6, 12);
        cal->DayMarking(2, c.type, true, QLatin1String(c.amount), QString::fromLatin1(c.text));
        cal->CalendarRedraw();
        const int cell = dayCell(*cal, 2);
        const MarkBox* box = c.second ? cal->Text2(cell) : cal->Text1(cell);
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_TRUE(cal->findChildren<QWidget*>().isEmpty()) << c.what; // painted, not child windows

        const QImage expected = templateBoxPicture(*cal, *box);
        EXPECT_EQ(differingPixels(shownBox(*cal, *box), expected), 0) << c.what;
        // The text lies inside the frame, from its top-left corner.
        const QImage shown = cal->grab().toImage();
        EXPECT_GT(darkPixels(shown, box->geometry.adjusted(2, 2, -2, -2)), 10) << c.what;
        EXPECT_EQ(darkPixels(shown, QRect(box->geometry.topLeft() + QPoint(1, 1), QSize(1, box->geometry.height() - 2))), 0) << c.what;

        // Repainting the cells beneath (a press selects the day below) leaves the box above them.
        press(*cal, dayCell(*cal, 9));
        EXPECT_EQ(differingPixels(shownBox(*cal, *box), expected), 0) << c.what;
        press(*cal, cell);
        EXPECT_EQ(differingPixels(shownBox(*cal, *box), expected), 0) << c.what;
    }
}

TEST_F(CalendarPainting, ViewTextBoxesTakeTheSmallestSizeTheFontOffers)
{
    gShowNotes = true;
    auto cal = shownCalendar(2026, 6, 12);
    cal->DayMarking(2, 4, true, QStringLiteral("0"), QStringLiteral("Note"));
    cal->CalendarRedraw();
    const MarkBox* box = cal->Text1(dayCell(*cal, 2));
    ASSERT_NE(box, nullptr);
    const QFontInfo info(box->font);
    const QList<int> sizes = QFontDatabase::pointSizes(info.family(), info.styleName());
    ASSERT_FALSE(sizes.isEmpty());
    EXPECT_EQ(box->font.pointSizeF(), double(*std::min_element(sizes.begin(), sizes.end())));
}

TEST_F(CalendarPainting, ViewsWithoutTheirTextShowNoBoxButKeepTheSquares)
{
    struct Case {
        const char* what;
        bool spent, notes;
        int type;
        const char* amount;
        QPoint at;
        QColor color;
    };
    const Case cases[] = {
        {"notes view, note bit without text", false, true, 4, "0", {5, 34}, kMagenta},
        {"spent view, only money received", true, false, 2, "80", {52, 34}, kGreen},
    };
    for (const Case& c : cases) {
        gShowSpent = c.spent;
        gShowNotes = c.notes;
        auto cal = shownCalendar(2026, 6, 12);
        const int cell = dayCell(*cal, 2);
        cal->DayMarking(2, c.type, true, QLatin1String(c.amount));
        cal->CalendarRedraw();
        EXPECT_EQ(cal->Text1(cell), nullptr) << c.what;
        EXPECT_EQ(cal->Text2(cell), nullptr) << c.what;
        EXPECT_EQ(pixel(*cal, cellPixel(cell) + c.at), c.color) << c.what;
    }
}

// Boxes drawn ahead of their marks are shown as boxes drawn when shown, and are not drawn again.
TEST_F(CalendarPainting, AmountBoxesDrawnAheadAreShownWithoutDrawingThemAgain)
{
    auto cal = shownCalendar(2026, 6, 12);
    const int before = cal->BoxPicturesDrawn();
    cal->PrepareAmountBoxes(1, {QStringLiteral("250"), QStringLiteral("0"), QStringLiteral("no number")});
    cal->PrepareAmountBoxes(2, {QStringLiteral("999.5")});
    cal->PrepareAmountBoxes(4, {QStringLiteral("7")});
    EXPECT_EQ(cal->BoxPicturesDrawn(), before + 2);

    cal->DayMarking(2, 1, true, QStringLiteral("250"), QStringLiteral("x"));
    cal->DayMarking(3, 2, true, QStringLiteral("999.5"), QStringLiteral("y"));
    cal->CalendarRedraw();
    const MarkBox* spent = cal->Text1(dayCell(*cal, 2));
    const MarkBox* received = cal->Text2(dayCell(*cal, 3));
    ASSERT_TRUE(spent && received);
    EXPECT_EQ(received->text, QStringLiteral("-1000"));
    for (const MarkBox* box : {spent, received})
        EXPECT_EQ(differingPixels(shownBox(*cal, *box), templateBoxPicture(*cal, *box)), 0) << box->text.toStdString();
    EXPECT_EQ(cal->BoxPicturesDrawn(), before + 2);
}

TEST_F(CalendarPainting, ThePictureIsKeptAndShownAsDrawn)
{
    auto cal = shownCalendar(2026, 6, 12);
    cal->DayMarking(20, 0, true, QStringLiteral("0"));
    cal->CalendarRedraw();
    const QImage drawn = cal->surface().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(cal->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);
    cal->hide();
    cal->show();
    EXPECT_EQ(cal->grab().toImage().convertToFormat(QImage::Format_RGB32), drawn);

    // With a border the picture moves inside it and the cells shrink to the drawable size.
    cal->setBorderStyle(1);
    EXPECT_EQ(cal->surface().size(), cal->contentsRect().size());
    EXPECT_LT(cal->CellWidth(), 900.0f);
}

TEST_F(CalendarPainting, ARedrawNobodySawStillLeavesTheTextColourBlack)
{
    // A control whose design text colour is red: the first redraw's white headers leave
    // the text colour black, so a header look that keeps the colour draws black names.
    QWidget host;
    QPalette red = host.palette();
    red.setColor(QPalette::WindowText, kRed);
    host.setPalette(red);
    auto* cal = new stCalendar(&host);
    cal->resize(7 * kCellPx + 1, 7 * kCellPy + 1);
    cal->setViewHeaderCell(stCalendar::LookWhite);
    EXPECT_GT(countInCell(*cal, 2, kBlack), 0);
    EXPECT_EQ(countInCell(*cal, 2, kRed), 0);
}

TEST_F(CalendarPainting, ARedrawChangesOnlyWhatDiffersAndTheScreenShowsIt)
{
    // Two calendars go through the same changes; the second is drawn whole each time.
    auto cal = shownCalendar(2026, 6, 12);
    auto whole = shownCalendar(2026, 6, 12);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cal.get()));
    const auto drawnWhole = [&] {
        whole->resize(whole->width() + 1, whole->height());
        whole->resize(whole->width() - 1, whole->height());
        return whole->surface().convertToFormat(QImage::Format_RGB32);
    };
    const auto screenMatches = [&](const char* what) { EXPECT_EQ(differingOnScreen(*cal), 0) << what; };
    screenMatches("shown");
    const std::pair<const char*, std::function<void(stCalendar&)>> changes[] = {
        {"a day marked", [](stCalendar& c) { c.DayMarking(9, 1, true, QStringLiteral("250"), QStringLiteral("x")); }},
        {"a note", [](stCalendar& c) { c.DayMarking(20, 4, true, QStringLiteral("0"), QStringLiteral("n")); }},
        {"nothing", [](stCalendar&) {}},
        {"marks cleared", [](stCalendar& c) { c.ClearAll(); }},
        {"a mark switched off", [](stCalendar& c) { c.DayMarking(20, 4, false, QStringLiteral("0")); }},
        {"another day selected", [](stCalendar& c) { c.setCDay(3); }},
        {"a press", [this](stCalendar& c) { press(c, dayCell(c, 25)); }},
        {"marks cleared and made again as they were", [](stCalendar& c) {
             c.ClearAll();
             c.DayMarking(9, 1, true, QStringLiteral("250"), QStringLiteral("x"));
         }},
        {"a colour", [](stCalendar& c) {
             c.SetMarkColors(0x00FFFF);
             c.DayMarking(9, 4, true, QStringLiteral("0"), QStringLiteral("n"));
         }},
        {"another look", [](stCalendar& c) { c.setViewEmptyCell(stCalendar::LookRaised); }},
        {"another month", [](stCalendar& c) { c.setCMonth(7); }},
        {"marks on days that stay where they are", [](stCalendar& c) {
             c.DayMarking(8, 2, true, QStringLiteral("80"), QStringLiteral("x"));
             c.DayMarking(9, 0, true, QStringLiteral("0"));
         }},
        {"a month that starts a day earlier in the week: wider numbers in the same cells", [](stCalendar& c) { c.setCMonth(9); }},
        {"a font whose numbers are wider than the cells", [](stCalendar& c) {
             QFont f = c.font();
             f.setPixelSize(70);
             c.setFont(f);
         }},
        {"another month in that font", [](stCalendar& c) { c.setCMonth(8); }},
        {"a smaller control", [](stCalendar& c) { c.resize(c.width() - 70, c.height() - 30); }},
    };
    for (const auto& [what, change] : changes) {
        change(*cal);
        change(*whole);
        cal->CalendarRedraw();
        whole->CalendarRedraw();
        EXPECT_EQ(differingPixels(cal->surface().convertToFormat(QImage::Format_RGB32), drawnWhole()), 0) << what;
        screenMatches(what);
    }
}

TEST_F(CalendarPainting, BoxesMadeAgainByPressesShowTheLastOnTop)
{
    // Cells narrower than a box: the spent box of a day reaches over that of the day before.
    auto cal = shownCalendar(2026, 6, 12, stCalendar::MultipleSelection);
    cal->hide();
    cal->resize(7 * 50 + 1, cal->height());
    cal->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cal.get()));
    cal->DayMarking(16, 1, true, QStringLiteral("123456789"), QStringLiteral("x"));
    cal->DayMarking(17, 1, true, QStringLiteral("987654321"), QStringLiteral("x"));
    cal->CalendarRedraw();
    const QRect overlap = cal->Text1(dayCell(*cal, 16))->geometry & cal->Text1(dayCell(*cal, 17))->geometry;
    ASSERT_FALSE(overlap.isEmpty());
    EXPECT_EQ(differingOnScreen(*cal), 0);
    // Each press makes the pressed day's box again, above the other one.
    for (int day : {16, 17, 16}) {
        press(*cal, dayCell(*cal, day));
        EXPECT_EQ(differingOnScreen(*cal), 0) << day;
    }
    cal->CalendarRedraw();
    EXPECT_EQ(differingOnScreen(*cal), 0);
}

TEST_F(CalendarPainting, CellSizeFollowsTheDrawableSize)
{
    stCalendar cal;
    cal.resize(321, 241);
    cal.CalendarRedraw();
    EXPECT_FLOAT_EQ(cal.CellWidth(), (321 * 15 - 15) / 7.0f);
    EXPECT_FLOAT_EQ(cal.CellHeight(), (241 * 15 - 15) / 7.0f);
    EXPECT_EQ(cal.surface().size(), QSize(321, 241));
}

} // namespace
