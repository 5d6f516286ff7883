/*
 * Drives the salary register and its add dialog through their widgets and checks the grid, the
 * chart, the stored rows and the copied slip files. Register tests insert payments, open the
 * window, pick a year or currency, and then read the rows and the table last handed to the chart.
 * Dialog tests fill the boxes, click the save button, take the message box and let pending events
 * run before they look for the reloaded register. One test leaves the database out and compares
 * two charts pixel by pixel.
 */
#include "SalaryFixture.h"

#include "calendar/DateBox.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Chart.h"
#include "registers/SalaryChart.h"
#include "registers/frmAddSalary.h"
#include "registers/frmSalary.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const int kExclamation = Msg::Exclamation;
const int kInformation = Msg::Information;

using SalaryRegisterTest = SalaryFixture;

// Eight payments go in and four may come out: the others miss by one day at either end of the
// year, by currency or by user. The first four are inserted out of date order, so the expected
// list also shows that the grid keeps the order of insertion.
TEST_F(SalaryRegisterTest, LoadListsTheYearsPaymentsInTheBaseCurrencyAndChartsThem)
{
    addSalary(alice, QStringLiteral("2026-03-02"), 700);
    addSalary(alice, QStringLiteral("2026-03-28"), 50);
    addSalary(alice, QStringLiteral("2026-12-31"), 1200.5);
    addSalary(alice, QStringLiteral("2026-01-01"), 10);
    addSalary(alice, QStringLiteral("2027-01-01"), 99);    // next year
    addSalary(alice, QStringLiteral("2025-12-31"), 98);    // last year
    addSalary(alice, QStringLiteral("2026-05-05"), 97, QStringLiteral("USD"));
    addSalary(bob, QStringLiteral("2026-03-03"), 5000);
    main->Frame2->show();

    frmSalary* w = openRegister();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Salary Details"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Salary Details"));
    EXPECT_EQ(main->Label2->text(),
              QStringLiteral("Maintain your monthly salary details here.. Kindly double click the record to view the attached document."));
    EXPECT_TRUE(main->Frame2->isHidden());
    // "All" at index 27 leaves 27 entries before it, which is the number of years from 2000 to the
    // fixed year 2026.
    EXPECT_EQ(w->Combo1->count(), 28);
    EXPECT_EQ(w->Combo1->itemText(0), QStringLiteral("2000"));
    EXPECT_EQ(w->Combo1->itemText(27), QStringLiteral("All"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("2026"));
    EXPECT_FALSE(w->Combo1->isEditable());
    EXPECT_EQ(w->cmbCur->count(), 2);
    EXPECT_EQ(w->cmbCur->itemText(0), QStringLiteral("USD"));
    EXPECT_EQ(w->cmbCur->itemText(1), QStringLiteral("INR"));
    EXPECT_EQ(w->cmbCur->currentText(), QStringLiteral("INR"));
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Yearly Figures"));

    EXPECT_EQ(days(w), (QStringList{"2026-03-02", "2026-03-28", "2026-12-31", "2026-01-01"}));
    EXPECT_FALSE(w->gridMain->isColumnVisible(0));
    EXPECT_EQ(w->gridMain->rows()->columns(),
              (QStringList{"Uid", "Month", "Company", "Bank", "AccNo", "Amount", "Curr", "SlipId"}));

    Chart* chart = w->FchartMain;
    EXPECT_EQ(chart->chartFilesFolder(), appPath() + QStringLiteral("/Charts"));
    // (The window's own showing shows the chart afterwards.)
    EXPECT_EQ(chart->operations().mid(0, 5), (QStringList{"folder", "style 5", "table", "parameters", "draw"}));
    EXPECT_EQ(chart->parameters(),
              QStringLiteral("ShowValues=0;caption=Income Summary;xAxisName=Month/Year;yAxisName=Amount;numberPrefix=(INR)"));
    // The table has twelve rows even when few months hold payments; July, without one, still has
    // its label and a "0".
    ASSERT_EQ(chart->handedTable().size(), 12);
    EXPECT_EQ(chart->handedTable()[2], (QStringList{"Mar", "750"})) << "a month shows the sum of its payments";
    EXPECT_EQ(chart->handedTable()[6][0], QStringLiteral("Jul"));
    // A fractional sum loses its decimals but keeps the point: 1200.5 is handed over as "1200.",
    // while the whole sum 700 + 50 is "750".
    EXPECT_EQ(values(chart->handedTable()), twelve({{0, "10"}, {2, "750"}, {11, "1200."}}));
    // The chart ends 20 twips before the side panel.
    EXPECT_EQ(chart->width(), main->chartRightEdge() - 7200 / 15);
}

// "All" lifts the year limit and adds equal months of different years: February is 7 + 1 = 8 and
// July 100 + 5 = 105. The payment of 1998 lies before the first year the box offers, so it is
// reached through "All".
TEST_F(SalaryRegisterTest, YearAndCurrencyPicksListAndChartOtherRows)
{
    addSalary(alice, QStringLiteral("1998-07-01"), 100);
    addSalary(alice, QStringLiteral("2026-07-05"), 5);
    addSalary(alice, QStringLiteral("2030-02-01"), 1);
    addSalary(alice, QStringLiteral("2024-02-10"), 7);
    addSalary(alice, QStringLiteral("2024-02-11"), 3, QStringLiteral("USD"));
    addSalary(bob, QStringLiteral("2024-02-12"), 999);
    frmSalary* w = openRegister();

    struct Case { const char* year; const char* currency; QStringList days; QStringList chart; };
    const Case cases[] = {
        {"2024", "INR", {"2024-02-10"}, twelve({{1, "7"}})},
        {"All", "INR", {"1998-07-01", "2026-07-05", "2030-02-01", "2024-02-10"}, twelve({{1, "8"}, {6, "105"}})},
        {"All", "USD", {"2024-02-11"}, twelve({{1, "3"}})},
        {"2000", "USD", {}, twelve({})},
    };
    // One window serves all the cases, so each starts from the picks of the one before. The checks
    // wait until both boxes are set, because after the first pick the window still has the old
    // currency. The last case expects twelve zeros, not an empty table.
    for (const Case& c : cases) {
        pick(w->Combo1, QString::fromLatin1(c.year));
        pick(w->cmbCur, QString::fromLatin1(c.currency));
        EXPECT_EQ(days(w), c.days) << c.year << " " << c.currency;
        EXPECT_EQ(values(w->FchartMain->handedTable()), c.chart) << c.year << " " << c.currency;
        EXPECT_TRUE(w->FchartMain->parameters().endsWith(QStringLiteral("numberPrefix=(%1)").arg(QLatin1String(c.currency))));
    }
}

// The span runs from six years before the filter year to five after it: 2024 gives 2018 to 2029,
// with 2024 itself at index 6. Payments on the first and the last day of the span count, and the
// one on 31 December 2017 does not. The sum 700 + 50 + 0.5 is handed over as "750.".
TEST_F(SalaryRegisterTest, TwelveYearChartSumsEachYearAroundTheFilterYear)
{
    addSalary(alice, QStringLiteral("2024-03-01"), 700);
    addSalary(alice, QStringLiteral("2024-03-20"), 50);
    addSalary(alice, QStringLiteral("2024-12-31"), 0.5);
    addSalary(alice, QStringLiteral("2018-01-01"), 18);
    addSalary(alice, QStringLiteral("2029-12-31"), 29);
    addSalary(alice, QStringLiteral("2017-12-31"), 17);    // before the span
    addSalary(alice, QStringLiteral("2024-06-01"), 1, QStringLiteral("USD"));
    addSalary(bob, QStringLiteral("2024-06-01"), 1000);
    frmSalary* w = openRegister();
    pick(w->Combo1, QStringLiteral("2024"));
    // Kept for the comparison after the click, which must change the chart and leave the grid
    // alone.
    const QStringList listed = days(w);
    // Drops what the load and the picks recorded, so that the list below holds the click's own
    // calls. It has no "folder", which belongs to the load.
    w->FchartMain->clearOperations();

    w->cmdChartType->click();
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Monthly Figures"));
    EXPECT_EQ(w->FchartMain->operations(), (QStringList{"style 5", "table", "parameters", "draw", "show"}));
    const QVector<QStringList> table = w->FchartMain->handedTable();
    ASSERT_EQ(table.size(), 12);
    EXPECT_EQ(table.first(), (QStringList{"2018", "18"}));
    EXPECT_EQ(table[6], (QStringList{"2024", "750."}));
    EXPECT_EQ(table.last(), (QStringList{"2029", "29"}));
    EXPECT_EQ(days(w), listed) << "the grid keeps the month view's rows";

    // A pick in the yearly view draws the month view and leaves the caption.
    pick(w->cmbCur, QStringLiteral("INR"));
    EXPECT_EQ(w->FchartMain->handedTable()[2], (QStringList{"Mar", "750"}));
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Monthly Figures"));
    // The click follows the caption, not the picture: months are on the chart already, but the
    // caption still reads "Monthly Figures", so the click draws months once more and brings the
    // two back in step.
    w->cmdChartType->click();
    EXPECT_EQ(w->cmdChartType->text(), QStringLiteral("Yearly Figures"));
    EXPECT_EQ(w->FchartMain->handedTable()[2], (QStringList{"Mar", "750"}));

    // The current year's twelve years, and those of "All" (around the current year).
    for (const char* year : {"2026", "All"}) {
        pick(w->Combo1, QString::fromLatin1(year));
        w->cmdChartType->click();
        // With 2026 in the middle the span is 2026 - 6 = 2020 to 2026 + 5 = 2031, which puts 2024
        // at index 4.
        EXPECT_EQ(w->FchartMain->handedTable().first()[0], QStringLiteral("2020")) << year;
        EXPECT_EQ(w->FchartMain->handedTable().last()[0], QStringLiteral("2031")) << year;
        EXPECT_EQ(w->FchartMain->handedTable()[4], (QStringList{"2024", "750."})) << year;
        // Turns the caption back to "Yearly Figures", so that the next pass's first click asks for
        // years again.
        w->cmdChartType->click();
    }
}

// The register switches one chart between month labels and year labels: the second
// picture must look as it does when drawn on a chart of its own.
TEST(SalaryChartPictureTest, YearsDrawnOverMonthsShowNothingOfTheMonths)
{
    // Hands over style, table and parameters before draw, the order the register uses too. The
    // rounds of event processing let queued work finish before a picture is taken.
    auto hand = [](Chart& chart, const QVector<QStringList>& rows) {
        chart.setChartStyle(5);
        chart.setTableArray(rows);
        chart.setParameters(SalaryChart::parameterString(QStringLiteral("INR")));
        chart.draw();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    QVector<SalaryChart::Payment> march{{QDate(2026, 3, 2), 52000.0}};
    const QVector<QStringList> months = SalaryChart::monthFigures(march);
    QVector<Money> sums(12);
    // Slot 2 stands for 2022 when the span starts at 2020. The amount is far from the 52000 of the
    // month chart, so the two charts differ in their value axis as well as in their labels.
    sums[2] = Money::fromWhole(410000);
    const QVector<QStringList> years = SalaryChart::yearFigures(SalaryChart::chartYears(2026), sums);

    Chart switched;
    Chart once;
    // Both charts get the same size and are shown, since pictures of different sizes could not be
    // equal.
    for (Chart* c : {&switched, &once}) {
        c->resize(600, 370);
        c->show();
    }
    hand(switched, months);
    // The picture is thrown away; grabbing it makes the chart paint the months, so that there is
    // something the years could fail to cover.
    switched.grab();
    hand(switched, years);
    hand(once, years);
    // Both pictures are brought to one format without transparency, so the comparison rests on the
    // visible colours.
    const QImage a = switched.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage b = once.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(a == b) << "the month chart's axes show through";
}

// The load draws with style 5, so four clicks give 6, 7, 8 and 9. The style is kept between draws,
// and a pick made after 9 draws with 1, from which the fifth click moves on to 2.
TEST_F(SalaryRegisterTest, StyleButtonRunsSixToNineThenRestartsAtTwo)
{
    frmSalary* w = openRegister();
    QList<int> drawn;
    for (int click = 1; click <= 5; ++click) {
        if (click == 5) {
            // A chart drawn right after 9 was shown uses 1.
            pick(w->cmbCur, QStringLiteral("USD"));
            EXPECT_EQ(w->FchartMain->chartStyle(), 1);
        }
        // Cleared after the pick, so that its calls do not mix with the click's. A click sets the
        // style and draws, without handing over the table or the parameters again.
        w->FchartMain->clearOperations();
        w->cmdApplyStyle->click();
        drawn << w->FchartMain->chartStyle();
        EXPECT_EQ(w->FchartMain->operations(), (QStringList{QStringLiteral("style %1").arg(drawn.last()), "draw"}));
    }
    EXPECT_EQ(drawn, (QList<int>{6, 7, 8, 9, 2}));
    // A new load starts at 5 again.
    WindowRegistry::instance().unload(QStringLiteral("frmSalary"));
    // The pointer is fetched again because the old one belongs to the window just unloaded.
    w = openRegister();
    EXPECT_EQ(w->FchartMain->chartStyle(), 5);
}

TEST_F(SalaryRegisterTest, DoubleClickOpensTheStoredSlip)
{
    const QString slip = SalaryFolder(alice) + QStringLiteral("/march.pdf");
    // A real file is written at the stored path, so the first row has a slip that can be opened
    // while the second row's SlipId is null.
    QFile file(slip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("slip");
    file.close();
    addSalary(alice, QStringLiteral("2026-03-01"), 1, QStringLiteral("INR"), slip);
    addSalary(alice, QStringLiteral("2026-04-01"), 1);
    frmSalary* w = openRegister();
    // Column 1 is used because column 0, the Uid, is hidden. The handler is called directly, so
    // the current row has to be set first.
    w->gridMain->setCurrentIndex(w->gridMain->model()->index(0, 1));
    w->gridMain_DblClick();
    EXPECT_EQ(ui->openedWithDesktop, std::vector<QString>{slip});
    w->gridMain->setCurrentIndex(w->gridMain->model()->index(1, 1));
    w->gridMain_DblClick();
    EXPECT_EQ(ui->openedWithDesktop.size(), 1u) << "an empty slip opens nothing";
    EXPECT_EQ(ui->pending(), 0u);
}

// ---- The add-salary dialog -------------------------------------------------------------

class AddSalaryTest : public SalaryFixture {
protected:
    // Alice has two accounts at SBI and one at HDFC. Bob's SBI account 999 shares the bank name,
    // so it would turn up in her list if accounts were looked up by bank alone.
    void SetUp() override
    {
        SalaryFixture::SetUp();
        for (const char* acc : {"111", "222"})
            exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, AccNo) VALUES (?, 'SBI', ?)"), {alice, QString::fromLatin1(acc)});
        exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, AccNo) VALUES (?, 'HDFC', '333')"), {alice});
        exec(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, AccNo) VALUES (?, 'SBI', '999')"), {bob});
    }
    frmAddSalary* openDialog() { return show<frmAddSalary>(QStringLiteral("frmAddSalary")); }
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The bank is picked before the account because that pick refills Combo2; index 1 is then
    // account 222. Company, currency and slip stay as they are, so a test that needs other values
    // sets them after this call.
    void fill(frmAddSalary* d, const QString& amount)
    {
        d->Text1->setDate(QDate(2026, 3, 31));
        pick(d->Combo1, QStringLiteral("SBI"));
        d->Combo2->setCurrentIndex(1);
        d->Text3->setText(amount);
    }
    QStringList slipsOf(qint64 uid) { return QDir(SalaryFolder(uid)).entryList(QDir::Files); }
    const QString failure = QStringLiteral("Error in uploading! Kindly check the fields.");
};

// Banks come one entry per account row, so SBI appears twice, and either entry must offer both of
// its accounts. No bank is picked at the start, which leaves the account list empty.
TEST_F(AddSalaryTest, ListsTheUsersBanksOnePerRowAndTheAccountsOfThePickedBank)
{
    frmAddSalary* d = openDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Add New Salary Slip"));
    EXPECT_FALSE(d->Command2->isDefault());
    EXPECT_FALSE(d->Command2->autoDefault());
    EXPECT_EQ(items(d->Combo1), (QStringList{"SBI", "SBI", "HDFC"}));
    EXPECT_EQ(d->Combo1->currentIndex(), -1);
    EXPECT_TRUE(items(d->Combo2).isEmpty());
    EXPECT_EQ(d->Combo3->currentText(), QStringLiteral("WIPRO"));
    EXPECT_EQ(d->Combo3->count(), 10);
    EXPECT_TRUE(d->Combo3->isEditable());
    EXPECT_EQ(items(d->cmbCur), (QStringList{"INR", "USD"}));
    EXPECT_EQ(d->cmbCur->currentText(), QStringLiteral("INR"));
    // Goes by index because pick looks the text up and would stop at the first "SBI" both times.
    for (int entry : {0, 1}) {
        d->Combo1->setCurrentIndex(entry);
        emit d->Combo1->activated(entry);
        EXPECT_EQ(items(d->Combo2), (QStringList{"111", "222"})) << entry;
        // A refilled list has no account picked, so a user who changes the bank has to choose the
        // account again.
        EXPECT_EQ(d->Combo2->currentIndex(), -1);
    }
    pick(d->Combo1, QStringLiteral("HDFC"));
    EXPECT_EQ(items(d->Combo2), QStringList{"333"});
}

TEST_F(AddSalaryTest, SavesThePaymentWithItsNoteAndReloadsTheRegister)
{
    // Another register is open first, so finding the salary register active at the end shows that
    // the save brought it up.
    show<QWidget>(QStringLiteral("frmBank"));
    frmAddSalary* d = openDialog();
    fill(d, QStringLiteral("250"));
    d->Combo3->setCurrentText(QStringLiteral("ACME Ltd"));
    d->Command2->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    // The checks on closed and reloaded windows come after pending events have run; d is not used
    // past this point.
    processEvents();
    // typeof shows that the amount is stored as a number and not as the typed text. Without a slip
    // the column holds null, not an empty string.
    EXPECT_EQ(row(QStringLiteral("SELECT Uid, [Month], Company, Bank, AccNo, [Amount], typeof([Amount]), Curr, SlipId FROM Salary")),
              (QStringList{QString::number(alice), "2026-03-31", "ACME Ltd", "SBI", "222", "250", "real", "INR", "<null>"}));
    // The note takes the date of the payment, not today's, and carries the amount in its text.
    EXPECT_EQ(row(QStringLiteral("SELECT [Date], Note, Type FROM Notes WHERE Uid = ?"), {alice}),
              (QStringList{"2026-03-31", "Salary credited:250", "<null>"}));
    EXPECT_EQ(loaded<frmAddSalary>(QStringLiteral("frmAddSalary")), nullptr);
    auto* reg = loaded<frmSalary>(QStringLiteral("frmSalary"));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), reg);
    EXPECT_EQ(reg->gridMain->rows()->rowCount(), 1);

    // An empty currency box is allowed; a payment of another year is stored, not listed.
    d = openDialog();
    fill(d, QStringLiteral("12.5"));
    d->Text1->setDate(QDate(2025, 6, 1));
    d->cmbCur->setCurrentText(QString());
    d->Command2->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    processEvents();
    EXPECT_EQ(row(QStringLiteral("SELECT Curr, [Amount] FROM Salary WHERE [Month] = '2025-06-01'")), (QStringList{"", "12.5"}));
    // The count stays at 1 because the reloaded register starts at 2026 and INR, and the second
    // payment is of 2025 with an empty currency.
    EXPECT_EQ(loaded<frmSalary>(QStringLiteral("frmSalary"))->gridMain->rows()->rowCount(), 1);
}

// The same file is saved twice: the first copy keeps its name and the second becomes "slip
// (2).pdf", so neither payment loses its document.
TEST_F(AddSalaryTest, TheSlipIsCopiedUnderAFreeNameIntoTheUsersFolder)
{
    const QString picked = makeFile(QStringLiteral("docs/slip.pdf"), "march");
    for (int n = 1; n <= 2; ++n) {
        frmAddSalary* d = openDialog();
        // The answer is set before the click, because the click asks for the file.
        ui->answerFile(picked);
        d->Command1->click();
        ui->takeBox();
        EXPECT_EQ(d->Text5->text(), QDir::toNativeSeparators(picked));
        fill(d, QStringLiteral("100"));
        d->Command2->click();
        expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
        processEvents();
    }
    // The directory list is sorted by name, and a space sorts before a dot, so the second copy
    // comes first. The rows below are read by rowid to tell which payment got which name.
    EXPECT_EQ(slipsOf(alice), (QStringList{"slip (2).pdf", "slip.pdf"}));
    Recordset rs;
    ASSERT_EQ(gConnection.query(QStringLiteral("SELECT SlipId FROM Salary ORDER BY rowid"), {}, rs), DbStatus::Ok);
    EXPECT_EQ(rs.at(0, QStringLiteral("SlipId")).text(), SalaryFolder(alice) + QStringLiteral("/slip.pdf"));
    EXPECT_EQ(rs.at(1, QStringLiteral("SlipId")).text(), SalaryFolder(alice) + QStringLiteral("/slip (2).pdf"));
    EXPECT_EQ(contentOf(SalaryFolder(alice) + QStringLiteral("/slip.pdf")), QByteArray("march"));
}

// Each case must end in a message and leave no payment, note or file. Amounts are refused rather
// than rounded: 0.00001 and 2500.12345 have five decimals where four are allowed, and 1000000000
// has ten digits before the point where nine are allowed.
TEST_F(AddSalaryTest, BadInputStoresNothingAndLeavesNoFile)
{
    const QString picked = makeFile(QStringLiteral("slip.pdf"), "x");
    const QString notANumber = failure + QStringLiteral("\n\nThe amount is not a number.");
    const QString decimals = failure + QStringLiteral("\n\nThe amount has more than four decimals.");
    const QString tooLarge = failure
        + QStringLiteral("\n\nThe amount has more than nine digits before the decimal point (the largest amount is 999999999.9999).");
    struct Case { const char* name; const char* amount; bool withSlip; bool refuse; QString message; };
    const Case cases[] = {
        {"letters", "abc", true, false, notANumber},
        {"grouping", "1,000", true, false, notANumber},
        {"exponent", "1e3", false, false, notANumber},
        {"rounds to zero", "0.00001", true, false, decimals},
        {"a fifth decimal", "2500.12345", false, false, decimals},
        {"too large", "1000000000", true, false, tooLarge},
        {"insert refused", "100", true, true, failure},
    };
    frmAddSalary* d = openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop does not lift this refusal, so the case stands last; placed earlier, it could
        // affect the cases after it.
        if (c.refuse)
            refuseInserts(QStringLiteral("Salary"));
        // The amount is left empty here and typed key by key below, because setText would bypass
        // any input check on the box. The text must still be there after the message, so that the
        // user can correct it.
        fill(d, QString());
        QTest::keyClicks(d->Text3, QString::fromLatin1(c.amount));
        d->Text5->setText(c.withSlip ? picked : QString());
        d->Command2->click();
        expectBox(c.message, kExclamation, QStringLiteral("Salary upload"));
        EXPECT_EQ(d->Text3->text(), QString::fromLatin1(c.amount));
    }
    EXPECT_EQ(count(QStringLiteral("Salary"), alice), 0);
    EXPECT_EQ(count(QStringLiteral("Notes"), alice), 0);
    // This matters most for the refused insert: its amount is valid and its slip exists, so a copy
    // made on the way must be gone again.
    EXPECT_TRUE(slipsOf(alice).isEmpty());
    EXPECT_NE(loaded<frmAddSalary>(QStringLiteral("frmAddSalary")), nullptr);
}

// The two ends of the allowed range: zero is not taken for an empty box, and the largest amount
// passes with all four decimals.
TEST_F(AddSalaryTest, AZeroOrTheLargestAmountIsAPayment)
{
    for (const char* typed : {"0", "999999999.9999"}) {
        SCOPED_TRACE(typed);
        frmAddSalary* d = openDialog();
        fill(d, QString());
        QTest::keyClicks(d->Text3, QString::fromLatin1(typed));
        d->Command2->click();
        expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
        processEvents();
    }
    EXPECT_EQ(count(QStringLiteral("Salary"), alice), 2);
    // Adding 0 changes nothing, so the sum also shows that the largest amount was stored without
    // rounding.
    EXPECT_EQ(scalar(QStringLiteral("SELECT sum(Amount) FROM Salary")).toDouble(), 999999999.9999);
}

TEST_F(AddSalaryTest, AMissingSlipOrBoxIsRefused)
{
    frmAddSalary* d = openDialog();
    fill(d, QStringLiteral("100"));
    d->Text5->setText(QStringLiteral("/no/such/slip.pdf"));
    d->Command2->click();
    expectBox(failure, kExclamation, QStringLiteral("Salary Upload"));
    // Emptied so that the cases below can fail through their blank field alone.
    d->Text5->clear();

    const QString fillMessage = QStringLiteral("kindly fill the fields..");
    struct Case { const char* name; std::function<void(frmAddSalary*)> blank; };
    const Case cases[] = {
        {"month", [](frmAddSalary* x) { x->Text1->clearDate(); }},
        {"amount", [](frmAddSalary* x) { x->Text3->clear(); }},
        {"bank", [](frmAddSalary* x) { x->Combo1->setCurrentIndex(-1); }},
        {"account", [](frmAddSalary* x) { x->Combo2->setCurrentIndex(-1); }},
        {"company", [](frmAddSalary* x) { x->Combo3->setCurrentText(QString()); }},
    };
    // The dialog stays open after a refusal, so each pass fills all the fields again and then
    // blanks one. The company is set separately because fill leaves it alone, and the last case
    // empties it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill(d, QStringLiteral("100"));
        d->Combo3->setCurrentText(QStringLiteral("IBM"));
        c.blank(d);
        d->Command2->click();
        expectBox(fillMessage, kExclamation);
    }
    EXPECT_EQ(count(QStringLiteral("Salary"), alice), 0);
}

// Date and amount are filled in and the company has its default, which leaves the bank and its
// account as the missing fields.
TEST_F(AddSalaryTest, AUserWithoutBanksCannotSave)
{
    actAs(bob);
    exec(QStringLiteral("DELETE FROM Bank WHERE Uid = ?"), {bob});
    frmAddSalary* d = openDialog();
    EXPECT_EQ(d->Combo1->count(), 0);
    d->Text1->setDate(QDate(2026, 3, 1));
    d->Text3->setText(QStringLiteral("5"));
    d->Command2->click();
    expectBox(QStringLiteral("kindly fill the fields.."), kExclamation);
}

} // namespace
