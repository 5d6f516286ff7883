/*
 * Drives the search window from the ledger: a test stores rows, opens the ledger, enters a text
 * and presses the search button, then inspects the window that appears. Three frames hold the
 * tables for spent amounts, received amounts and notes; a frame without rows is hidden, and the
 * window is sized to what remains. A click on a found row acts back on the ledger, changing its
 * date, currency and view while the search window stays open.
 */
#include "LedgerWindowFixture.h"

#include "ledger/frmSearchExpense.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace {

class SearchWindowTest : public LedgerWindowFixture {
protected:
    // Returns null when the search opened no window, so a caller has to check the result before
    // use. The window comes from the registry because the click itself gives nothing back.
    frmSearchExpense* search(frmExpense* ledger, const QString& text)
    {
        ledger->txtSearch->setText(text);
        ledger->cmdSearch->click();
        return window<frmSearchExpense>("frmSearchExpense");
    }
    // Converts twips to pixels at 15 per pixel, rounding to the nearest and halves away from zero:
    // 4777.5 / 15 = 318.5 becomes 319.
    static int px(double twips) { return int(std::lround(twips / 15)); }
};

TEST_F(SearchWindowTest, ShowsOnlyTheTablesThatFoundSomething)
{
    amount(QDate(2025, 7, 1), QStringLiteral("Rent flat"), 1500);
    amount(QDate(2025, 8, 1), QStringLiteral("Rent garage"), 200.5, QStringLiteral("USD"));
    amount(QDate(2025, 9, 1), QStringLiteral("Deposit back"), -700);
    note(QDate(2025, 9, 2), QStringLiteral("Deposit is due"));
    frmExpense* ledger = openLedger();

    frmSearchExpense* found = search(ledger, QStringLiteral("rent"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->windowTitle(), QStringLiteral("SearchExpense"));
    EXPECT_FALSE(found->Frame1->isHidden());
    EXPECT_TRUE(found->Frame2->isHidden());
    EXPECT_TRUE(found->Frame3->isHidden());
    ASSERT_EQ(found->gridMain->rowCount(), 2);
    EXPECT_EQ(found->gridMain->horizontalHeaderItem(0)->text(), QStringLiteral("More Details"));
    EXPECT_EQ(found->gridMain->item(1, 1)->text(), DateText::toShort(QDate(2025, 8, 1)));
    EXPECT_EQ(found->gridMain->item(1, 2)->text(), QStringLiteral("Rent garage"));
    EXPECT_EQ(found->gridMain->item(1, 3)->text(), QStringLiteral("200.5"));
    EXPECT_EQ(found->gridMain->item(1, 4)->text(), QStringLiteral("USD"));
    // No notes and nothing received: narrower, lower, the button moved along.
    EXPECT_EQ(found->Command1->x(), px(5139));
    EXPECT_EQ(found->Command1->y(), px(2716.875));
    EXPECT_EQ(found->width(), px(7017.5));
    EXPECT_EQ(found->height(), px(4025));
    // The window is closed and the events are processed before the next search, so that the next
    // checks do not look at the old window.
    found->Command1->click();
    processEvents();

    found = search(ledger, QStringLiteral("deposit"));
    ASSERT_NE(found, nullptr);
    EXPECT_FALSE(found->Frame2->isHidden());
    EXPECT_FALSE(found->Frame3->isHidden());
    EXPECT_EQ(found->gridMain1->horizontalHeaderItem(0)->text(), QStringLiteral("Go to Month"));
    EXPECT_EQ(found->gridMain1->item(0, 3)->text(), QStringLiteral("700"));
    EXPECT_EQ(found->Frame2->y(), found->Frame3->y()); // the received table moves to the top
    EXPECT_EQ(found->width(), px(10980));
    found->close();
    processEvents();

    // The new spent row joins the received row and the note with the same word, so all three
    // frames have rows. "is due" below is in the note alone, which moves the notes frame to the
    // first frame's left position and leaves the window at full height.
    amount(QDate(2025, 9, 3), QStringLiteral("Deposit paid"), 700);
    found = search(ledger, QStringLiteral("deposit"));
    EXPECT_EQ(found->width(), px(10980)); // all three: the design size
    EXPECT_EQ(found->height(), px(6270));
    found->close();
    processEvents();

    found = search(ledger, QStringLiteral("is due"));
    EXPECT_EQ(found->Frame3->x(), found->Frame1->x());
    EXPECT_EQ(found->width(), px(4777.5));
    EXPECT_EQ(found->height(), px(6270));
}

TEST_F(SearchWindowTest, ColumnsFitTheirTablesAndTextsCutShortHaveTheirWholeTextAsTooltip)
{
    const QString longItem = QStringLiteral("Rent for the flat in the old town, July and August");
    const QString longNote = QStringLiteral("Rent is due on the first of every month, call the landlord");
    amount(QDate(2025, 7, 1), longItem, 1500);
    amount(QDate(2025, 8, 1), QStringLiteral("Rent"), 200.5, QStringLiteral("USD"));
    amount(QDate(2025, 9, 1), QStringLiteral("Rent back"), -700, QStringLiteral("EUR"));
    note(QDate(2025, 9, 2), longNote);
    note(QDate(2025, 9, 3), QStringLiteral("Rent"));
    frmSearchExpense* found = search(openLedger(), QStringLiteral("rent"));
    ASSERT_NE(found, nullptr);
    // Column widths depend on the real viewport size, so the window must be exposed and its events
    // handled before anything is measured.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(found));
    processEvents();

    for (QTableWidget* grid : {found->gridMain, found->gridMain1, found->gridMain2}) {
        const std::string which = grid == found->gridMain ? "spent" : grid == found->gridMain1 ? "received" : "notes";
        // Every column within the table: nothing to scroll to sideways.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << which;
        int widths = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            widths += grid->columnWidth(c);
        EXPECT_LE(widths, grid->viewport()->width()) << which;
        const QFontMetrics metrics(grid->font());
        // Qt's item delegate leaves the style's focus margin plus one pixel on each side of a
        // cell's text, so a text is whole only if its advance plus both margins fits the column.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
        for (int r = 0; r < grid->rowCount(); ++r) {
            for (int c = 1; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                const bool whole = metrics.horizontalAdvance(item->text()) + margins <= grid->columnWidth(c);
                if (c == 2) // the item or the note gives up what is missing, with a tooltip
                    EXPECT_EQ(item->toolTip(), whole ? QString() : item->text()) << which << " row " << r;
                else // the dates, amounts and currencies are shown whole
                    EXPECT_TRUE(whole) << which << " " << item->text().toStdString();
            }
        }
    }
    // The loop accepts cut and whole texts alike, so these lines pin down which is which: the two
    // long texts must really be cut, and the one-word note must not.
    EXPECT_EQ(found->gridMain->item(0, 2)->toolTip(), longItem);
    EXPECT_EQ(found->gridMain2->item(0, 2)->toolTip(), longNote);
    EXPECT_EQ(found->gridMain2->item(1, 2)->toolTip(), QString());
    EXPECT_EQ(found->gridMain->horizontalHeaderItem(0)->text(), QStringLiteral("More Details"));
}

TEST_F(SearchWindowTest, NothingFoundShowsNoWindow)
{
    frmExpense* ledger = openLedger();
    EXPECT_EQ(search(ledger, QStringLiteral("nothing")), nullptr);
    EXPECT_FALSE(WindowRegistry::instance().isLoaded(QStringLiteral("frmSearchExpense")));
}

TEST_F(SearchWindowTest, ListsEveryMatch)
{
    for (int i = 0; i < 620; ++i)
        amount(QDate(2024, 1, 1).addDays(i), QStringLiteral("Coffee"), 3);
    frmSearchExpense* found = search(openLedger(), QStringLiteral("coffee"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gridMain->rowCount(), 620);
}

TEST_F(SearchWindowTest, AClickTurnsTheLedgerToTheRowsDayCurrencyAndView)
{
    amount(QDate(2025, 11, 20), QStringLiteral("Refund shop"), -45, QStringLiteral("USD"));
    note(QDate(2024, 2, 29), QStringLiteral("Refund form sent"));
    frmExpense* ledger = openLedger();
    frmSearchExpense* found = search(ledger, QStringLiteral("refund"));
    ASSERT_NE(found, nullptr);

    // The row header cell of a received row in USD, while the received view is off.
    found->gridMain1_Click(0);
    // The pointer is fetched again after the click, so the checks read whichever ledger window is
    // loaded by then. The click has set the day, switched the currency to USD and turned on the
    // received view; the income of 45 comes from the stored -45.
    ledger = frmExpense::loaded();
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("20/11/2025"));
    EXPECT_EQ(ledger->cmbCur->currentText(), QStringLiteral("USD"));
    EXPECT_TRUE(gShowReceived);
    EXPECT_EQ(ledger->cmdAmtRcvd->text(), QStringLiteral("Normal View"));
    EXPECT_EQ(ledger->lblSalary->text(), QStringLiteral("Income=45"));

    // A note while the notes view is on: only the month changes.
    ledger->cmdNote->click();
    // The signal is sent by hand with column 2, so a click on the note's text has to work as well
    // as one on the row's first cell. 29 February is a real date here because 2024 is a leap year.
    emit found->gridMain2->cellClicked(0, 2);
    EXPECT_EQ(ledger->lblDate->text(), QStringLiteral("29/2/2024"));
    EXPECT_EQ(ledger->cmbYear->currentText(), QStringLiteral(" 2024"));
    EXPECT_EQ(ledger->cmbYear->count(), 16);
    EXPECT_TRUE(gShowNotes);
    EXPECT_EQ(ledger->cmbCur->currentText(), QStringLiteral("INR"));
    EXPECT_EQ(window<frmSearchExpense>("frmSearchExpense"), found); // stays open
}

} // namespace
