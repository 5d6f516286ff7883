/*
 * Checks the calendar's properties from the outside: values go in through setters or a PropertyBag
 * and are read back through getters, the cell texts, the selected days and pixels of the picture.
 * The fixture fixes the clock at 18 March 2026, which supplies the date of a calendar that was
 * given none. The same date serves as the default when properties are stored, so a date equal to
 * today's is left out of the bag. Setters limit or refuse values, while loading from a bag takes
 * them unchecked.
 */
#include "CalendarTestSupport.h"

#include <QSignalSpy>

namespace {

using Days = std::vector<int>;

class CalendarProperties : public CalendarTest {};

TEST_F(CalendarProperties, ANewCalendarShowsTodayWithTheDefaultLooks)
{
    stCalendar cal;
    EXPECT_EQ(cal.cYear(), 2026);
    EXPECT_EQ(cal.cMonth(), 3);
    EXPECT_EQ(cal.cDay(), 18);
    EXPECT_EQ(selectedDays(cal), Days{18});
    // At 15 twips to the pixel, 4800 / 15 = 320 and 3600 / 15 = 240.
    EXPECT_EQ(cal.size(), QSize(320, 240)); // 4800 x 3600 twips
    EXPECT_EQ(cal.ViewHeaderCell(), 2);
    EXPECT_EQ(cal.ViewDayCell(), 0);
    EXPECT_EQ(cal.ViewSelCell(), 1);
    EXPECT_EQ(cal.ViewEmptyCell(), 3);
    EXPECT_EQ(cal.ViewHeaderChar(), 2);
    EXPECT_EQ(cal.ViewHeaderLang(), int(LangEnglish));
    EXPECT_EQ(cal.SelectionType(), 0);
    EXPECT_EQ(cal.BorderStyle(), 0);
    EXPECT_TRUE(cal.Enabled());
    // Header texts are three characters wide: two letters, as ViewHeaderChar says, and a space to
    // fill up.
    EXPECT_EQ(cal.cells().text[0], QStringLiteral("Mo "));
}

// Two kinds of limit are told apart. A value just outside the range is moved to its edge, so year
// 3001 becomes 3000; one that does not fit a signed 16-bit number, such as 40000 (above 32767), is
// refused with false and the old value stays. Days are never moved to an edge, only refused.
TEST_F(CalendarProperties, SettersHoldValuesToTheirLimits)
{
    struct Case {
        const char* what;
        std::function<void(stCalendar&)> set;
        // Accepts a plain getter pointer such as &stCalendar::cMonth, which std::function calls on
        // the calendar it is given.
        std::function<int(const stCalendar&)> get;
        int expected;
    };
    const Case cases[] = {
        {"month 0", [](stCalendar& c) { c.setCMonth(0); }, &stCalendar::cMonth, 1},
        {"month 13", [](stCalendar& c) { c.setCMonth(13); }, &stCalendar::cMonth, 12},
        {"year 1499", [](stCalendar& c) { c.setCYear(1499); }, &stCalendar::cYear, 1500},
        {"year 3001", [](stCalendar& c) { c.setCYear(3001); }, &stCalendar::cYear, 3000},
        {"year beyond 16 bits", [](stCalendar& c) { EXPECT_FALSE(c.setCYear(40000)); }, &stCalendar::cYear, 2026},
        {"month beyond 16 bits", [](stCalendar& c) { EXPECT_FALSE(c.setCMonth(-70000)); }, &stCalendar::cMonth, 3},
        {"header letters 0", [](stCalendar& c) { c.setViewHeaderChar(0); }, &stCalendar::ViewHeaderChar, 1},
        {"header letters 5", [](stCalendar& c) { c.setViewHeaderChar(5); }, &stCalendar::ViewHeaderChar, 3},
        {"look kept as given", [](stCalendar& c) { c.setViewDayCell(9); }, &stCalendar::ViewDayCell, 9},
        {"border style 2 refused", [](stCalendar& c) { EXPECT_FALSE(c.setBorderStyle(2)); }, &stCalendar::BorderStyle, 0},
        {"border style 1", [](stCalendar& c) { EXPECT_TRUE(c.setBorderStyle(1)); }, &stCalendar::BorderStyle, 1},
        {"day 31 in a 30-day month", [](stCalendar& c) { c.setCMonth(4); c.setCDay(12); EXPECT_FALSE(c.setCDay(31)); }, &stCalendar::cDay, 12},
        {"day 0", [](stCalendar& c) { EXPECT_FALSE(c.setCDay(0)); }, &stCalendar::cDay, 18},
        {"negative day", [](stCalendar& c) { EXPECT_FALSE(c.setCDay(-4)); }, &stCalendar::cDay, 18},
    };
    for (const Case& c : cases) {
        // Starts at 18 March 2026, which is why the refused rows expect 2026, 3 or 18.
        stCalendar cal;
        c.set(cal);
        EXPECT_EQ(c.get(cal), c.expected) << c.what;
        // Whether the value was taken, limited or refused, single selection must still show
        // exactly one day.
        EXPECT_EQ(selectedDays(cal).size(), 1u) << c.what;
    }
}

// The two changes follow different rules. A month change turns a day above 28 into 1 without
// looking at the new month's length; a year change does so only when the day is missing there, so
// 31 March survives a move to 2027 and 29 February survives one to 2028.
TEST_F(CalendarProperties, MonthAndYearChangesKeepTheSelectedDayInTheMonth)
{
    struct Case {
        QDate from;
        int newYear;  // 0: the month changes instead
        int newMonth;
        int expectedDay;
    };
    const Case cases[] = {
        {QDate(2026, 1, 31), 0, 3, 1},    // above 28 always turns into 1, even when March has it
        {QDate(2026, 1, 29), 0, 2, 1},
        {QDate(2026, 1, 28), 0, 2, 28},
        {QDate(2024, 2, 29), 2025, 0, 1}, // 29 February into a common year: day 1 as for a month change
        {QDate(2024, 2, 29), 2028, 0, 29},
        {QDate(2024, 2, 28), 2025, 0, 28},
        {QDate(2026, 3, 31), 2027, 0, 31},
    };
    for (const Case& c : cases) {
        // Loads the start date in one go; setting year, month and day one by one could already
        // trigger the rule under test.
        auto cal = shownCalendar(c.from.year(), c.from.month(), c.from.day());
        if (c.newYear)
            cal->setCYear(c.newYear);
        else
            cal->setCMonth(c.newMonth);
        EXPECT_EQ(cal->cDay(), c.expectedDay) << c.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(selectedDays(*cal), Days{c.expectedDay}) << c.from.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(CalendarProperties, DaySelectionInSingleAndMultipleMode)
{
    auto cal = shownCalendar(2026, 6, 5);
    cal->setCDay(9);
    EXPECT_EQ(selectedDays(*cal), Days{9});
    // Day 9 of June 2026 is in cell 15, and selectedCell must move along with cDay.
    EXPECT_EQ(cal->cells().selectedCell, dayCell(*cal, 9));

    // Multiple selection keeps what is selected; setting cDay toggles that day.
    cal->setSelectionType(1);
    EXPECT_EQ(selectedDays(*cal), Days{9});
    cal->setCDay(14);
    cal->setCDay(20);
    EXPECT_EQ(selectedDays(*cal), (Days{9, 14, 20}));
    cal->setCDay(14);
    EXPECT_EQ(selectedDays(*cal), (Days{9, 20}));
    // The second setCDay(14) took the day out of the selection but still made it the current day,
    // so cDay need not be a selected day in this mode.
    EXPECT_EQ(cal->cDay(), 14);

    // Back to single selection: only cDay stays, even when it was deselected just now.
    cal->setSelectionType(0);
    EXPECT_EQ(selectedDays(*cal), Days{14});

    // DaySelect changes neither cDay nor the selected cell; days outside the month are refused.
    EXPECT_TRUE(cal->DaySelect(3, true));
    EXPECT_EQ(selectedDays(*cal), (Days{3, 14}));
    EXPECT_EQ(cal->cDay(), 14);
    EXPECT_TRUE(cal->DaySelect(14, false));
    // Taking cDay out through DaySelect leaves a single-mode calendar with day 3 selected while
    // cDay is still 14.
    EXPECT_EQ(selectedDays(*cal), Days{3});
    EXPECT_FALSE(cal->DaySelect(0, true));
    // June has 30 days, so 31 is the first day past the end.
    EXPECT_FALSE(cal->DaySelect(31, true));
    EXPECT_FALSE(cal->IsDaySel(0));
    EXPECT_FALSE(cal->IsDaySel(45));
    // Cell 0 belongs to the header row; a refused day must not have turned it into a selected
    // cell.
    EXPECT_EQ(cal->cells().state[0], CalendarCells::Header);
}

TEST_F(CalendarProperties, HeaderLanguageAndLetters)
{
    stCalendar cal;
    cal.setViewHeaderLang(LangDutch);
    cal.setViewHeaderChar(3);
    EXPECT_EQ(cal.cells().text[0], QStringLiteral("Maa"));
    EXPECT_EQ(cal.cells().text[6], QStringLiteral("Zon"));
    cal.setViewHeaderChar(1);
    // With one letter the text is filled up with two spaces, so it keeps its width of three.
    EXPECT_EQ(cal.cells().text[3], QStringLiteral("D  "));

    // An unknown language keeps the names shown; the next month layout leaves none.
    cal.setViewHeaderLang(7);
    EXPECT_EQ(cal.cells().text[3], QStringLiteral("D  "));
    // The month change lays the cells out again and looks up the names for language 7, which has
    // none, so the old "D" disappears only now.
    cal.setCMonth(5);
    // Trimmed, so that padding spaces count as no name.
    EXPECT_TRUE(cal.cells().text[3].trimmed().isEmpty());
}

// The lists are compared in order and with repeats. In the row with a day above 28, setCDay(30)
// gives the first "cDay"; setCMonth(4) then resets the day to 1 and reports that before its own
// "cMonth". A year change that leaves the day alone reports only "cYear", and a refused value
// reports nothing.
TEST_F(CalendarProperties, ChangesAreReportedUnderTheirKeys)
{
    struct Case {
        const char* what;
        std::function<void(stCalendar&)> change;
        QStringList keys;
    };
    const Case cases[] = {
        {"year", [](stCalendar& c) { c.setCYear(2020); }, {"cYear"}},
        {"month with a day above 28", [](stCalendar& c) { c.setCDay(30); c.setCMonth(4); }, {"cDay", "cDay", "cMonth"}},
        {"day", [](stCalendar& c) { c.setCDay(2); }, {"cDay"}},
        {"refused day", [](stCalendar& c) { c.setCDay(40); }, {}},
        {"refused year", [](stCalendar& c) { c.setCYear(1 << 20); }, {}},
        {"look", [](stCalendar& c) { c.setViewEmptyCell(1); }, {"ViewEmptyCell"}},
        {"selection type", [](stCalendar& c) { c.setSelectionType(1); }, {"SelectionType"}},
        {"border", [](stCalendar& c) { c.setBorderStyle(1); }, {"BorderStyle"}},
        {"enabled", [](stCalendar& c) { c.setEnabled(false); }, {"Enabled"}},
        {"font", [](stCalendar& c) { c.setFont(QFont(QStringLiteral("DejaVu Sans"), 14)); }, {"Font"}},
    };
    for (const Case& c : cases) {
        stCalendar cal;
        QStringList keys;
        // Connected after construction, so the keys come from the change alone.
        QObject::connect(&cal, &stCalendar::PropertyChanged, [&keys](const QString& key) { keys << key; });
        c.change(cal);
        EXPECT_EQ(keys, c.keys) << c.what;
    }
}

TEST_F(CalendarProperties, DefaultsAreNotStoredAndKeysIgnoreLetterCase)
{
    stCalendar fresh;
    PropertyBag bag;
    fresh.WriteProperties(bag);
    // All values equal their defaults, the date included because it is today's, so nothing is
    // stored.
    EXPECT_EQ(bag.count(), 0);

    fresh.setViewDayCell(4);
    fresh.setSelectionType(1);
    fresh.setCYear(2020);
    fresh.setBorderStyle(1);
    fresh.WriteProperties(bag);
    // March 2020 has the default day count of 31, and the day is still today's.
    EXPECT_EQ(bag.count(), 4);
    // The spellings differ from the property names on purpose: a lookup has to find them in any
    // letter case.
    for (const char* key : {"viewdaycell", "SELECTIONTYPE", "cYear", "BorderStyle"})
        EXPECT_TRUE(bag.contains(QLatin1String(key))) << key;

    // Writing a default again forgets an earlier value.
    fresh.setViewDayCell(0);
    // The bag still holds ViewDayCell = 4 from the write above. Unless a default removes its
    // entry, the next load would bring the 4 back.
    fresh.WriteProperties(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("ViewDayCell")));
}

TEST_F(CalendarProperties, StoredPropertiesGoBackIntoTheCalendarAsTheyAre)
{
    stCalendar saved;
    saved.setViewHeaderLang(LangFrench);
    saved.setViewSelCell(5);
    saved.setSelectionType(1);
    // Day 18 exists in both months and is not above 28, so neither change moves it, and
    // setCDay(10) adds to a selection that still holds 18.
    saved.setCYear(2024);
    saved.setCMonth(2);
    saved.setCDay(10); // multiple selection: 18 stays selected too
    saved.setEnabled(false);
    saved.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    PropertyBag bag;
    saved.WriteProperties(bag);
    EXPECT_TRUE(bag.contains(QStringLiteral("VIEWHEADERLANG")));
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("cyear")).toInt(), 2024);

    stCalendar loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.ViewHeaderLang(), int(LangFrench));
    EXPECT_EQ(loaded.ViewSelCell(), 5);
    EXPECT_EQ(loaded.SelectionType(), 1);
    EXPECT_EQ(loaded.cYear(), 2024);
    EXPECT_EQ(loaded.cMonth(), 2);
    EXPECT_EQ(loaded.cDay(), 10);
    // February 2024 has 29 days: the count is worked out from the loaded year and month.
    EXPECT_EQ(loaded.DayCount(), 29);
    EXPECT_EQ(selectedDays(loaded), Days{10}); // a layout keeps only cDay selected
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Font().pointSize(), 11);
    // The French "Lu" shows that loading also renews the header texts, not just the language
    // field.
    EXPECT_EQ(loaded.cells().text[0], QStringLiteral("Lu "));

    // Read straight into the fields: no limits, and the stored day count has no effect.
    PropertyBag raw;
    // Properties missing from this bag, such as the month, fall back to their defaults.
    raw.WriteProperty(QStringLiteral("ViewHeaderChar"), 0);
    raw.WriteProperty(QStringLiteral("cYear"), 1200);
    raw.WriteProperty(QStringLiteral("cDay"), 0);
    raw.WriteProperty(QStringLiteral("DayCount"), 99);
    raw.WriteProperty(QStringLiteral("viewdaycell"), 4);
    stCalendar unlimited;
    unlimited.ReadProperties(raw);
    // The setter would have raised 0 to 1. Here 0 stays, so no letters are shown and the header
    // text is three spaces.
    EXPECT_EQ(unlimited.ViewHeaderChar(), 0);
    EXPECT_EQ(unlimited.cells().text[0], QStringLiteral("   "));
    // Below the 1500 that setCYear would have enforced.
    EXPECT_EQ(unlimited.cYear(), 1200);
    EXPECT_EQ(unlimited.DayCount(), 31); // March
    // A stored day of 0 selects nothing, which is how shownCalendar makes a calendar without a
    // selected day.
    EXPECT_TRUE(selectedDays(unlimited).empty());
    EXPECT_EQ(unlimited.ViewDayCell(), 4);
}

TEST_F(CalendarProperties, ACalendarSavedOnAnEarlierDayOpensOnTheDayItIsLoaded)
{
    stCalendar saved; // today: 18 March 2026, so year, month and day are not stored
    PropertyBag bag;
    saved.WriteProperties(bag);

    // Set before `loaded` is created, so that its construction and its loading both see 2 August
    // 2027; the fixture's TearDown resets the clock.
    Clock::setFixed(QDateTime(QDate(2027, 8, 2), QTime(8, 0)));
    stCalendar loaded;
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.cYear(), 2027);
    EXPECT_EQ(loaded.cMonth(), 8);
    EXPECT_EQ(selectedDays(loaded), Days{2});
}

TEST_F(CalendarProperties, SetMarkColorsTakesDefaultsForWhatIsLeftOut)
{
    // Checked on the picture: day 1 of June 2026 (cell 7) with every corner square.
    auto cal = shownCalendar(2026, 6, 0);
    for (int type : {0, 1, 2, 3})
        ASSERT_TRUE(cal->DayMarking(1, type, true, QStringLiteral("10")));
    // Cell 7 is row 1, column 0, so its origin is pixel (0, 40). The offsets below point into the
    // corner squares of a 60 x 40 cell; topLeft, for instance, is pixel (5, 45).
    const QPoint o = cellPixel(dayCell(*cal, 1));
    const QPoint topLeft = o + QPoint(5, 5), topRight = o + QPoint(52, 5), bottomRight = o + QPoint(52, 34), bottomLeft = o + QPoint(5, 34);

    // Colours are given as 0xBBGGRR, with red in the lowest byte: 0x00FFFF is yellow and 0xFF0000
    // is blue. The first argument colours the bottom left square, the second the top right one.
    cal->SetMarkColors(0x00FFFF, 0xFF0000, 0x808080, 0x000080);
    cal->CalendarRedraw();
    EXPECT_EQ(pixel(*cal, bottomLeft), QColor(255, 255, 0));
    EXPECT_EQ(pixel(*cal, topRight), QColor(0, 0, 255));

    // What is left out returns to its default instead of keeping the colour of the call before:
    // the bottom left square goes from yellow to magenta.
    cal->SetMarkColors(std::nullopt, 0xFF0000);
    cal->CalendarRedraw();
    EXPECT_EQ(pixel(*cal, topRight), QColor(0, 0, 255));
    EXPECT_EQ(pixel(*cal, bottomLeft), QColor(255, 0, 255));
    EXPECT_EQ(pixel(*cal, topLeft), QColor(0, 255, 255));
    EXPECT_EQ(pixel(*cal, bottomRight), QColor(0, 255, 0));

    cal->SetMarkColors();
    cal->CalendarRedraw();
    // With no arguments at all the top right square loses its blue and is red again, its default.
    EXPECT_EQ(pixel(*cal, topRight), QColor(255, 0, 0));
}

} // namespace
