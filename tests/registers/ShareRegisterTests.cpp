/*
 * Tests the share register window and its add-share dialog against a temporary database, a local
 * HTTP server and scripted message boxes. A typical test stores shares, opens the register, clicks
 * Command2, takes the recorded boxes and reads back the workbook handed to the desktop. The
 * spreadsheet host behind frmMarketShare::xlApp() is static and can outlive the windows, so
 * several tests check that it is null again at the end. A box that a test does not take fails that
 * test when the base fixture is torn down.
 */
#include "RegisterFixture.h"

#include "BuildSettings.h"
#include "calendar/CalendarWindows.h"
#include "calendar/DateBox.h"
#include "calendar/frmCalender.h"
#include "platform/services/Clock.h"
#include "platform/services/DateText.h"
#include "platform/services/PriceHistoryMacro.h"
#include "platform/services/Spreadsheet.h"
#include "registers/frmAddNewMarketShare.h"
#include "registers/frmMarketShare.h"
#include "support/LoopbackHttpServer.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// The server's standard answer. No number occurs twice, so a check on a single cell proves both
// row and column: 1200 can only be the Volume of the first row, and 11.9 only the Adj Close of the
// second.
const QByteArray kCsv =
    "Date,Open,High,Low,Close,Adj Close,Volume\n"
    "2025-04-01,10.5,11,10,10.75,10.7,1200\n"
    "2025-05-01,10.8,12.25,10.1,12,11.9,900\n";
// The fixed day that the expected dates are worked out from. 365 days earlier is 15 March 2025,
// since no 29 February lies between.
const QDate kToday(2026, 3, 15);
const int kExclamation = Msg::Exclamation;
const int kInformation = Msg::Information;

// Gives each test a main window, a fixed clock and a workbook with one labelled sheet. Shares of
// alice and bob let a test tell the signed-in user's rows from someone else's: alice's are
// expected to show, bob's to stay out.
class ShareRegisterTest : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the workbook path below hangs on the application
        // folder, and the AppFixture set-up resets the clock, which would undo a day fixed
        // earlier.
        RegisterFixture::SetUp();
        registerCalendarWindows();
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        Workbook shipped;
        PriceHistoryMacro::writeLabels(shipped.addSheet(QStringLiteral("Market History")));
        ASSERT_TRUE(Spreadsheet::write(shipped, workbookPath()).ok());
        main = show<frmMain>(QStringLiteral("frmMain"));
    }
    void TearDown() override
    {
        // The host is static and would carry over into the next test, so it is let go here even
        // when a test stops half-way on a failed assertion.
        frmMarketShare::releaseSpreadsheet();
        RegisterFixture::TearDown();
    }
    QString workbookPath() const { return appPath() + QStringLiteral("/MarketHistory/MarketHistory.xlsx"); }

    void addShare(qint64 uid, const QString& symbol, const QVariant& price)
    {
        exec(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, Description, UnitPrice, NoShares) VALUES (?, ?, 'd', ?, 1)"),
             {uid, symbol, price});
    }
    // The register, pointed at the test's server and connection answer.
    frmMarketShare* openRegister(LoopbackHttpServer* server, bool online = true)
    {
        // Without a server the register keeps its own price history settings, so a test that
        // passes null must not start a download.
        auto* w = show<frmMarketShare>(QStringLiteral("frmMarketShare"));
        // The answer is fixed for this window, but the counter belongs to the fixture and runs on
        // over all registers a test opens.
        w->setConnectivityCheck([this, online] {
            ++connectivityChecks;
            return online;
        });
        if (server)
            w->setPriceHistorySettings({server->url(QStringLiteral("/h/{symbol}?s={start}&e={end}&f={frequency}&t={type}")),
                                        {5000, 1 << 20}, {}});
        return w;
    }
    void expectWaitMessage()
    {
        expectBox(QStringLiteral("Please wait while the data is getting downloaded from ") + QString::fromUtf8(BuildSettings::MarketService)
                      + QStringLiteral("! Please ensure Excel Application is installed and this will load a new window in some time.."),
                  kInformation);
    }
    // The workbook the download showed, read back.
    Workbook shownWorkbook()
    {
        Workbook book;
        // Expectations rather than assertions, because a googletest ASSERT cannot stand in a
        // function that returns a value. If nothing was opened the caller gets an empty book, so
        // callers assert the sheet count before they index a sheet.
        EXPECT_EQ(ui->openedWithDesktop.size(), 1u);
        if (!ui->openedWithDesktop.empty()) {
            EXPECT_TRUE(Spreadsheet::read(ui->openedWithDesktop.back(), book).ok());
        }
        return book;
    }

    frmMain* main = nullptr;
    int connectivityChecks = 0;
};

TEST_F(ShareRegisterTest, LoadShowsTheUsersSharesAndTheDefaultSettings)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    addShare(bob, QStringLiteral("TCS"), QStringLiteral("3000"));
    frmMarketShare* w = openRegister(nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Market Share"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Market Share Details"));
    ASSERT_EQ(w->gridMain->rows()->rowCount(), 1);
    EXPECT_EQ(w->gridMain->rows()->value(0, QStringLiteral("MarketSymbol")).toString(), QStringLiteral("INFY"));
    EXPECT_FALSE(w->gridMain->isColumnVisible(0));
    EXPECT_EQ(main->Label2->text(),
              QStringLiteral("Maintain your Market Share Portfolio details here.. Click on the 'Get Latest Data' to download data from ")
                  + QString::fromUtf8(BuildSettings::MarketService)
                  + QStringLiteral(" for each Market Symbol. Please ensure internet connectivity before clicking this.."));
    EXPECT_EQ(w->txtStartDate->text(), DateText::toShort(kToday.addDays(-365)));
    EXPECT_EQ(w->txtEndDate->text(), DateText::toShort(kToday));
    EXPECT_EQ(w->cmbFrequency->currentText(), QStringLiteral("Monthly"));
    EXPECT_EQ(w->cmbDataType->currentText(), QStringLiteral("Adj Close"));
    EXPECT_EQ(w->cmbFrequency->count(), 3);
    EXPECT_EQ(w->cmbDataType->count(), 6);
    EXPECT_EQ(w->mnuMarketSymbol->text(), QStringLiteral("Market &Symbol Look up"));
    EXPECT_EQ(w->Command2->text(), QStringLiteral("Get the Latest Data!"));
}

TEST_F(ShareRegisterTest, EachDateButtonSendsThePickedDayToItsOwnBox)
{
    frmMarketShare* w = openRegister(nullptr);
    struct Case { QPushButton* button; DateBox* box; DateBox* other; bool startFlag; };
    const Case cases[] = {{w->Command3, w->txtStartDate, w->txtEndDate, true}, {w->Command1, w->txtEndDate, w->txtStartDate, false}};
    for (const Case& c : cases) {
        const QString otherText = c.other->text();
        // The flag starts out with the opposite value, so a button that failed to set it could not
        // pass by luck.
        gPickStartDate = !c.startFlag;
        c.button->click();
        EXPECT_EQ(gPickStartDate, c.startFlag);
        auto* picker = loaded<frmCalender>(QStringLiteral("frmCalender"));
        ASSERT_NE(picker, nullptr);
        bool cancel = false;
        // The day is the third argument, so 9 becomes 9 March 2026 in the month of the fixed
        // clock.
        picker->Calendar1_DayClicked(1, 0, 9, cancel);
        processEvents();
        EXPECT_EQ(c.box->date(), QDate(kToday.year(), kToday.month(), 9));
        EXPECT_EQ(c.other->text(), otherText);
    }
}

// Each click here must be refused by its message before the connection is asked for, the server is
// called or a workbook is opened; the three checks at the end hold for all nine clicks together.
TEST_F(ShareRegisterTest, SpanAndDateChecksStopBeforeAnythingIsAsked)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    LoopbackHttpServer server(200, kCsv);
    frmMarketShare* w = openRegister(&server);
    const QString month = QStringLiteral("Date difference is less than a month. Kindly change the selection.");
    const QString week = QStringLiteral("Date difference is less than a week. Kindly change the selection.");
    const QString day = QStringLiteral("Date difference is less than a day. Kindly change the selection.");
    struct Case { const char* frequency; int days; QString message; };
    // The span is counted in days: from 13 February to 15 March is 30 days and longer than a
    // calendar month, yet it is refused as less than a month. An end before the start gives a
    // negative span and gets the same message.
    const Case cases[] = {
        {"Monthly", 30, month}, {"Weekly", 6, week}, {"Daily", 0, day}, {"Monthly", -10, month}, {"Weekly", -1, week},
    };
    for (const Case& c : cases) {
        w->cmbFrequency->setCurrentText(QString::fromLatin1(c.frequency));
        w->txtStartDate->setDate(kToday.addDays(-c.days));
        w->txtEndDate->setDate(kToday);
        w->Command2->click();
        expectBox(c.message, kExclamation, QStringLiteral("MarketShare"));
    }
    // Typed texts that hold no date.
    struct Typed { const char* start; const char* end; const char* which; };
    // The start is judged first: when both texts are bad the message names the Start date alone. A
    // null start keeps the good date set just before, so the end is what fails. A single blank
    // counts as no date, like an empty text.
    const Typed typed[] = {{"yesterday", "", "Start"}, {"", "", "Start"}, {nullptr, "31/31/2026", "End"}, {nullptr, " ", "End"}};
    for (const Typed& t : typed) {
        w->txtStartDate->setDate(kToday.addDays(-365));
        w->txtEndDate->setDate(kToday);
        if (t.start)
            w->txtStartDate->setText(QString::fromLatin1(t.start));
        w->txtEndDate->setText(QString::fromLatin1(t.end));
        w->Command2->click();
        expectBox(QStringLiteral("The %1 Date is not a valid date. Kindly change the selection.").arg(QLatin1String(t.which)),
                  kExclamation, QStringLiteral("MarketShare"));
    }
    EXPECT_EQ(connectivityChecks, 0);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(ui->openedWithDesktop.empty());
}

// The connection is asked for before the shares are looked at: alice holds none in either half,
// yet the first click reports the missing connection.
TEST_F(ShareRegisterTest, NoConnectionOrNoSharesStartsNoSpreadsheet)
{
    LoopbackHttpServer server(200, kCsv);
    frmMarketShare* w = openRegister(&server, false);
    w->Command2->click();
    expectBox(QStringLiteral("No internet Connection!!"), kExclamation, QStringLiteral("Internet"));
    WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));

    // Online, but the user holds no shares: nothing happens and nothing is said.
    addShare(bob, QStringLiteral("TCS"), QStringLiteral("3000"));
    w = openRegister(&server, true);
    w->Command2->click();
    EXPECT_EQ(connectivityChecks, 2);
    EXPECT_EQ(ui->pending(), 0u);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(ui->openedWithDesktop.empty());
    EXPECT_EQ(frmMarketShare::xlApp(), nullptr);
}

// Downloads with 2, 28 and 30 shares and checks the resulting layout: the first sheet lists share
// n in column n + 1, and each symbol gets a sheet of its own after it. With 30 shares the last one
// lands in column 31.
TEST_F(ShareRegisterTest, DownloadFillsTheWorkbookAndShowsEachSymbolsHistory)
{
    struct Case { int shares; };
    for (const Case c : {Case{2}, Case{28}, Case{30}}) {
        SCOPED_TRACE(c.shares);
        // The database and the list of opened files last for the whole test. Without clearing
        // both, the second case would count the first case's shares and shownWorkbook would see
        // more than one file.
        exec(QStringLiteral("DELETE FROM MarketShare"));
        ui->openedWithDesktop.clear();
        // A symbol that looks like a formula must stay text in the cells and the sheet name, and
        // be escaped in the request: = becomes %3D and + becomes %2B. The price turns from stored
        // text into a number cell.
        addShare(alice, QStringLiteral("=1+1"), QStringLiteral("1500.5"));
        for (int i = 2; i <= c.shares; ++i)
            addShare(alice, QStringLiteral("S%1").arg(i), QStringLiteral("%1").arg(i));
        addShare(bob, QStringLiteral("BOB"), QStringLiteral("1"));
        LoopbackHttpServer server(200, kCsv);
        frmMarketShare* w = openRegister(&server);
        w->Command2->click();
        expectWaitMessage();
        EXPECT_EQ(ui->pending(), 0u);
        EXPECT_EQ(server.requests(), c.shares);
        // Both bounds are midnight UTC in seconds: s is 15 March 2025, and e is 16 March 2026, one
        // day past the chosen end, so that the last day itself is covered.
        EXPECT_EQ(server.targets().front(), QByteArray("/h/%3D1%2B1?s=1741996800&e=1773619200&f=1mo&t=Adj%20Close"));

        const Workbook book = shownWorkbook();
        ASSERT_EQ(book.sheetCount(), 1 + c.shares);
        const Sheet& first = book.sheet(0);
        EXPECT_EQ(first.cell(17, 2), CellValue::fromText(QStringLiteral("=1+1")));
        EXPECT_EQ(first.cell(15, 2), CellValue::fromNumber(1500.5));
        EXPECT_EQ(first.cell(17, c.shares + 1), CellValue::fromText(QStringLiteral("S%1").arg(c.shares)));
        // The columns after the last share must be blank. For 28 shares that leaves columns 30 and
        // 31; for 30 shares the loop starts at 32 and has nothing to check.
        for (int col = c.shares + 2; col <= 31; ++col)
            EXPECT_TRUE(first.cell(17, col).isEmpty()) << col;
        EXPECT_EQ(first.cell(2, 2), CellValue::fromDateTime(kToday.addDays(-365)));
        EXPECT_EQ(first.cell(3, 2), CellValue::fromDateTime(kToday));
        EXPECT_EQ(first.cell(2, 5), CellValue::fromText(QStringLiteral("Monthly")));
        EXPECT_EQ(first.cell(3, 5), CellValue::fromText(QStringLiteral("Adj Close")));
        EXPECT_EQ(first.cell(17, 1), CellValue::fromText(QStringLiteral("Market Symbol"))) << "the labels stay";
        EXPECT_EQ(book.sheet(1).name(), QStringLiteral("=1+1"));
        // Prices start in row 6, so row 7 is the second data line of the answer, and column 2
        // holds the chosen Adj Close.
        EXPECT_EQ(book.sheet(1).cell(7, 2), CellValue::fromNumber(11.9));

        Workbook shipped;
        ASSERT_TRUE(Spreadsheet::read(workbookPath(), shipped).ok());
        EXPECT_EQ(shipped.sheetCount(), 1) << "the shipped workbook is only read";
        EXPECT_EQ(frmMarketShare::xlApp(), nullptr) << "released when the download ends";
        WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));
    }
}

// One symbol's failure must not stop the run. GONE is the second share, so its status stands in
// column 3 of the first sheet, and its own sheet still takes position 2 with the reason in it,
// which keeps the later sheets in share order.
TEST_F(ShareRegisterTest, AFailingSymbolIsNamedWhileTheOthersArrive)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    addShare(alice, QStringLiteral("GONE"), QStringLiteral("1"));
    addShare(alice, QStringLiteral("TATA STEEL"), QStringLiteral("1"));
    LoopbackHttpServer server(200, kCsv);
    server.route("/h/GONE?", 404, "Not Found");
    frmMarketShare* w = openRegister(&server);
    w->cmbFrequency->setCurrentText(QStringLiteral("Weekly"));
    w->cmbDataType->setCurrentText(QStringLiteral("Volume"));
    w->Command2->click();
    expectWaitMessage();
    const Workbook book = shownWorkbook();
    ASSERT_EQ(book.sheetCount(), 4);
    EXPECT_EQ(book.sheet(0).cell(18, 3), CellValue::fromText(QStringLiteral("Failed: the service answered 404")));
    EXPECT_EQ(book.sheet(2).cell(5, 2), CellValue::fromText(QStringLiteral("the service answered 404")));
    EXPECT_EQ(book.sheet(3).name(), QStringLiteral("TATA STEEL"));
    EXPECT_EQ(book.sheet(3).cell(6, 2), CellValue::fromNumber(1200));
    EXPECT_TRUE(server.targets().last().startsWith("/h/TATA%20STEEL?"));
    EXPECT_TRUE(server.targets().last().endsWith("&f=1wk&t=Volume"));
}

// The workbook is read before anything is announced or fetched: no wait message is expected here,
// and the server sees no request. A missing file and a file with other content must lead to the
// same message.
TEST_F(ShareRegisterTest, AWorkbookThatCannotBeReadGivesUnableToReadExcel)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    LoopbackHttpServer server(200, kCsv);
    struct Case { const char* name; QByteArray content; bool present; };
    const Case cases[] = {{"missing", {}, false}, {"not a workbook", "<html>nope</html>", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(workbookPath());
        if (c.present) {
            // The file object lives in this block only, so it is flushed and closed before the
            // register tries to read the workbook.
            QFile f(workbookPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        frmMarketShare* w = openRegister(&server);
        w->Command2->click();
        expectBox(QStringLiteral("Unable to Read Excel!"), kInformation);
        EXPECT_EQ(frmMarketShare::xlApp(), nullptr);
        WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));
    }
    EXPECT_EQ(server.requests(), 0);
    EXPECT_TRUE(ui->openedWithDesktop.empty());
}

// When the desktop refuses the file, the download itself has still succeeded. The file must
// therefore stay on disk, and the message must give its path in the platform's own form.
TEST_F(ShareRegisterTest, AWorkbookTheDesktopCannotOpenIsNamedByItsPath)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    LoopbackHttpServer server(200, kCsv);
    ui->setDesktopOpenResult(false);
    frmMarketShare* w = openRegister(&server);
    w->Command2->click();
    expectWaitMessage();
    const auto box = ui->takeBox();
    ASSERT_EQ(ui->openedWithDesktop.size(), 1u);
    EXPECT_TRUE(box.prompt.contains(QDir::toNativeSeparators(ui->openedWithDesktop.front()))) << box.prompt.toStdString();
    EXPECT_TRUE(QFile::exists(ui->openedWithDesktop.front()));
}

TEST_F(ShareRegisterTest, SymbolLookUpOpensTheSettingsPage)
{
    frmMarketShare* w = openRegister(nullptr);
    w->mnuMarketSymbol->trigger();
    ASSERT_EQ(ui->openedWithDesktop.size(), 1u);
    EXPECT_EQ(ui->openedWithDesktop.front(), QString::fromUtf8(BuildSettings::SymbolLookupUrl));
    ui->setDesktopOpenResult(false);
    w->mnuMarketSymbol->trigger();
    expectBox(QStringLiteral("The browser could not be started. The symbol look-up page is:\n") + QString::fromUtf8(BuildSettings::SymbolLookupUrl),
              kExclamation, QStringLiteral("MarketShare"));
}

// Checks three ways of letting the static host go: the main window's signal with the register
// open, the register's own unload, and the signal when no register is loaded any more. The last
// needs the link between signal and release to outlive the register window.
TEST_F(ShareRegisterTest, TheSpreadsheetIsLetGoWhenTheMainWindowCloses)
{
    frmMarketShare* w = openRegister(nullptr);
    frmMarketShare::xlApp() = std::make_unique<MacroHost>(MacroHost::Environment{});
    ASSERT_TRUE(frmMarketShare::xlApp()->openReadOnly(workbookPath()).ok());
    // The comparison goes by the bare file name, not the full path, and gives false once the host
    // is gone.
    EXPECT_TRUE(w->isOpen(QStringLiteral("MarketHistory.xlsx")));
    EXPECT_FALSE(w->isOpen(QStringLiteral("Expense.xlsx")));
    emit main->releasingSpreadsheet();
    EXPECT_EQ(frmMarketShare::xlApp(), nullptr);
    EXPECT_FALSE(w->isOpen(QStringLiteral("MarketHistory.xlsx")));

    // Also after the register has come and gone.
    frmMarketShare::xlApp() = std::make_unique<MacroHost>(MacroHost::Environment{});
    WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));
    EXPECT_EQ(frmMarketShare::xlApp(), nullptr) << "the register's unload lets it go too";
    openRegister(nullptr);
    WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));
    frmMarketShare::xlApp() = std::make_unique<MacroHost>(MacroHost::Environment{});
    emit main->releasingSpreadsheet();
    EXPECT_EQ(frmMarketShare::xlApp(), nullptr);
}

TEST_F(ShareRegisterTest, ClosingTheRegisterDuringADownloadStopsItSafely)
{
    addShare(alice, QStringLiteral("INFY"), QStringLiteral("1500"));
    addShare(alice, QStringLiteral("TCS"), QStringLiteral("3000"));
    LoopbackHttpServer server(200, kCsv);
    server.setDelayMs(400);
    struct Case { const char* name; std::function<void()> closing; };
    const Case cases[] = {
        {"the register unloads", [] { WindowRegistry::instance().unload(QStringLiteral("frmMarketShare")); }},
        {"the main window closes", [this] { emit main->releasingSpreadsheet(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->openedWithDesktop.clear();
        frmMarketShare* w = openRegister(&server);
        // The closing is queued before the click, as it has to strike while the download is
        // running. It comes after 100 ms, within the 400 ms by which the server delays an answer.
        // In the first case the window is unloaded by then, so w must not be used after the click.
        QTimer::singleShot(100, c.closing);
        w->Command2->click();
        expectWaitMessage();
        EXPECT_EQ(ui->pending(), 0u) << "a download stopped by closing says nothing more";
        EXPECT_TRUE(ui->openedWithDesktop.empty());
        EXPECT_EQ(frmMarketShare::xlApp(), nullptr);
        processEvents();
        // Covers the case where only the signal was sent, so that no register outlives the local
        // server. Events are run on both sides to finish deferred deletions.
        WindowRegistry::instance().unload(QStringLiteral("frmMarketShare"));
        processEvents();
    }
}

// ---- The add-share dialog ----------------------------------------------------------

class AddShareTest : public ShareRegisterTest {
protected:
    frmAddNewMarketShare* openDialog()
    {
        return show<frmAddNewMarketShare>(QStringLiteral("frmAddNewMarketShare"));
    }
    // Fills everything but the date box. The description is always Infosys, so a test of the
    // description has to change Text2 after this call.
    void fill(frmAddNewMarketShare* d, const QString& symbol, const QString& price, const QString& count, const QString& total = {})
    {
        d->Text1->setText(symbol);
        d->Text2->setText(QStringLiteral("Infosys"));
        d->Text3->setText(price);
        d->Text4->setText(count);
        d->Text5->setText(total);
    }
};

// Another list window is opened first, so that saving has to bring the register up and make it the
// active window.
TEST_F(AddShareTest, SavesTheRowAndReloadsTheRegisterOverAnotherListWindow)
{
    show<QWidget>(QStringLiteral("frmBank"));
    frmAddNewMarketShare* d = openDialog();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Market Share"));
    EXPECT_TRUE(d->Command1->isDefault());
    fill(d, QStringLiteral("=1+1"), QStringLiteral("1500.50"), QStringLiteral("10"), QStringLiteral("15005"));
    d->Text6->setDate(QDate(2026, 2, 3));
    d->Command1->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    // The dialog closes itself after saving, and its deferred deletion has to run before the check
    // that it is gone.
    processEvents();
    EXPECT_EQ(loaded<frmAddNewMarketShare>(QStringLiteral("frmAddNewMarketShare")), nullptr);
    // Shows the stored form of the numbers: the price keeps its typed text with the trailing zero,
    // 1500.50, while a whole count is stored as an integer.
    EXPECT_EQ(row(QStringLiteral("SELECT Uid, MarketSymbol, Description, UnitPrice, NoShares, typeof(NoShares), TotalAmt, DateofShare "
                                 "FROM MarketShare")),
              (QStringList{QString::number(alice), "=1+1", "Infosys", "1500.50", "10", "integer", "15005",
                           DateText::toShort(QDate(2026, 2, 3))}));
    EXPECT_EQ(count(QStringLiteral("Notes"), alice), 0);
    auto* reg = loaded<frmMarketShare>(QStringLiteral("frmMarketShare"));
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->gridMain->rows()->rowCount(), 1);
    EXPECT_EQ(main->mdiArea->activeSubWindow()->widget(), reg);

    // Optional boxes left empty: no total, no date.
    d = openDialog();
    // Blanks around a number are dropped, so the count is stored as 2.5. The empty total becomes
    // NULL, but the empty date becomes an empty text.
    fill(d, QStringLiteral("TCS"), QStringLiteral("3000"), QStringLiteral(" 2.5 "));
    d->Command1->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    EXPECT_EQ(row(QStringLiteral("SELECT NoShares, TotalAmt, DateofShare FROM MarketShare WHERE MarketSymbol = 'TCS'")),
              (QStringList{"2.5", "<null>", ""}));
}

TEST_F(AddShareTest, BadOrMissingValuesStoreNothing)
{
    const QString fillMessage = QStringLiteral("kindly fill the fields..");
    const QString failure = QStringLiteral("Error in Uploading the Bill.. Check the Fields");
    const QString price = failure + QStringLiteral("\n\nThe share price is not a number.");
    const QString shares = failure + QStringLiteral("\n\nThe number of shares ");
    const QString total = failure + QStringLiteral("\n\nThe total amount ");
    const QString largest = QStringLiteral("has more than nine digits before the decimal point (the largest amount is 999999999.9999).");
    struct Case { const char* symbol; const char* price; const char* count; const char* total; QString message; };
    // A required box left empty gets the fill message; a number that cannot be used gets the
    // failure text with its reason. A price of 1,500 with its grouping comma and a count of 1e3
    // are refused as numbers. Count and total take at most four decimals and nine digits before
    // the point, so 10.12345 and 1000000000 both fail.
    const Case cases[] = {
        {"", "10", "1", "", fillMessage},
        {"INFY", "", "1", "", fillMessage},
        {"INFY", "10", "", "", fillMessage},
        {"INFY", "10", "ten", "", shares + QStringLiteral("is not a number.")},
        {"INFY", "12abc", "1", "", price},
        {"INFY", "10", "1", "a lot", total + QStringLiteral("is not a number.")},
        {"INFY", "1,500", "1", "", price},
        {"INFY", "10", "1e3", "", shares + QStringLiteral("is not a number.")},
        {"INFY", "10", "10.12345", "", shares + QStringLiteral("has more than four decimals.")},
        {"INFY", "10", "1", "0.00001", total + QStringLiteral("has more than four decimals.")},
        {"INFY", "10", "1", "1000000000", total + largest},
        {"INFY", "10", "1000000000", "", shares + largest},
    };
    // One dialog serves all cases, since a refused save leaves it open with its contents.
    frmAddNewMarketShare* d = openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.count + " / " + c.total);
        fill(d, QString::fromLatin1(c.symbol), QString::fromLatin1(c.price), QString::fromLatin1(c.count), QString::fromLatin1(c.total));
        d->Command1->click();
        expectBox(c.message, kExclamation);
        EXPECT_EQ(d->Text3->text(), QString::fromLatin1(c.price)) << "the dialog keeps what was typed";
    }
    d->Text2->clear();
    fill(d, QStringLiteral("INFY"), QStringLiteral("1"), QStringLiteral("1"));
    // Cleared after fill, which would otherwise put the description back.
    d->Text2->clear();
    d->Command1->click();
    expectBox(fillMessage, kExclamation);

    // From here the values are good and the database itself refuses the row: the message then
    // carries no reason, and the dialog stays loaded.
    refuseInserts(QStringLiteral("MarketShare"));
    fill(d, QStringLiteral("INFY"), QStringLiteral("1"), QStringLiteral("1"));
    d->Command1->click();
    expectBox(failure, kExclamation);
    EXPECT_EQ(count(QStringLiteral("MarketShare"), alice), 0);
    EXPECT_NE(loaded<frmAddNewMarketShare>(QStringLiteral("frmAddNewMarketShare")), nullptr);
}

// The price has nine decimals, more than a count or total may have, and is stored as typed. A zero
// is a value like any other and does not count as an empty box.
TEST_F(AddShareTest, APriceIsKeptAsTypedAndZeroCountsAreHoldings)
{
    frmAddNewMarketShare* d = openDialog();
    fill(d, QStringLiteral("PENNY"), QStringLiteral("0.000123456"), QStringLiteral("0"), QStringLiteral("0"));
    d->Command1->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    EXPECT_EQ(row(QStringLiteral("SELECT UnitPrice, NoShares, TotalAmt FROM MarketShare")), (QStringList{"0.000123456", "0", "0"}));
}

// Blanks in the symbol and the description pass the check for empty boxes and are stored
// untrimmed, unlike the blanks around a number.
TEST_F(AddShareTest, BlanksCountAsFilled)
{
    frmAddNewMarketShare* d = openDialog();
    fill(d, QStringLiteral(" "), QStringLiteral("5"), QStringLiteral("1"));
    d->Text2->setText(QStringLiteral("  "));
    d->Command1->click();
    expectBox(QStringLiteral("Updated Sucessfully"), kInformation);
    EXPECT_EQ(row(QStringLiteral("SELECT MarketSymbol, Description FROM MarketShare")), (QStringList{" ", "  "}));
}

} // namespace
