/*
 * Drives the main window's menu entries that create, sign in and delete the demonstration user.
 * SetUp signs in Meera, an ordinary user with rows of her own, so each test can see whether the
 * switch or the deletion touches anything of hers. simulate() confirms the prompt and runs the
 * whole switch; the tests then look at the signed-in user, the stored rows, the folders and the
 * messages, which have to be taken in the order they were shown.
 */
#include "CoreWindowFixture.h"

#include "core/DemoUser.h"
#include "core/modMain.h"
#include "platform/services/Clock.h"

#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class DemoUserMenuTest : public CoreWindowTest {
protected:
    void SetUp() override
    {
        CoreWindowTest::SetUp();
        other = addUser(QStringLiteral("Meera"), QStringLiteral("pw"), QStringLiteral("Meera M"));
        exec(QStringLiteral("INSERT INTO Preference (Uid, Currency, Base) VALUES (?, 'EUR', 'X')"), {other});
        exec(QStringLiteral("INSERT INTO Notes (Uid, Date, Note) VALUES (?, '2026-01-01', 'mine')"), {other});
        // The account was created as "Meera", so this sign-in also relies on names matching
        // without regard to case.
        signIn(QStringLiteral("meera"), QStringLiteral("pw"));
    }
    void simulate()
    {
        // The answer must be queued before the click, because the handler asks its question while
        // it runs.
        ui->answerMessage(Msg::OK);
        mainWindow()->mnuTestuser_Click();
        const auto box = ui->takeBox();
        EXPECT_EQ(box.title, QStringLiteral("User Log off"));
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("username:") + DemoUser::name() + QStringLiteral("; password:")));
        // The style combines several flags, so one bit is tested. It makes the second button the
        // default, and a stray Enter does not confirm.
        EXPECT_TRUE(box.style & Msg::DefaultButton2);
    }
    int rowsOf(const char* table, qint64 uid)
    {
        // SQL cannot bind a table name as a parameter, so it is put into the text; the Uid is
        // bound.
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Uid = ?").arg(QLatin1String(table)), {uid}).toInt();
    }
    qint64 other = 0;
};

TEST_F(DemoUserMenuTest, SimulateSignsInTheDemonstrationUserWithItsSampleRows)
{
    Clock::setFixed(QDateTime(QDate(2026, 1, 15), QTime(9, 0)));
    simulate();
    const qint64 demo = DemoUser::findUid();
    ASSERT_GT(demo, 0);
    EXPECT_EQ(gUserId, demo);
    EXPECT_EQ(mainWindow()->Label1->text(), QStringLiteral("Welcome : Test User"));
    EXPECT_EQ(gBaseCurrency, QStringLiteral("INR"));
    EXPECT_EQ(gCurrencies[0], QStringLiteral("INR"));
    EXPECT_TRUE(gCurrentTab.isEmpty());
    // Twelve months of 2025 plus January 2026 make 13.
    EXPECT_EQ(rowsOf("Salary", demo), 13);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SpendOnItem FROM ExpCalculator WHERE Uid = ? ORDER BY Date LIMIT 1"), {demo}).toString(),
              QStringLiteral("Groceries"));
    EXPECT_TRUE(QFileInfo(BillFolder(demo)).isDir());
    EXPECT_TRUE(QFileInfo(SalaryFolder(demo)).isDir());
    EXPECT_EQ(rowsOf("Preference", demo), 1);
    EXPECT_EQ(rowsOf("Notes", other), 1) << "the other user's rows are untouched";
}

TEST_F(DemoUserMenuTest, SimulatingTwiceLeavesOneDemonstrationUser)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 31), QTime(9, 0)));
    simulate();
    const qint64 first = DemoUser::findUid();
    simulate();
    const qint64 second = DemoUser::findUid();
    // The second run replaces the account instead of reusing it, so the Uid changes and the first
    // one's rows must be gone.
    EXPECT_NE(first, second);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM UserMaster WHERE Uname = ?"), {DemoUser::name()}).toInt(), 1);
    EXPECT_EQ(rowsOf("Salary", first), 0);
    EXPECT_EQ(rowsOf("Salary", second), 24);
}

TEST_F(DemoUserMenuTest, CancelChangesNothing)
{
    ui->answerMessage(Msg::Cancel);
    mainWindow()->mnuTestuser_Click();
    ui->takeBox();
    EXPECT_EQ(DemoUser::findUid(), 0);
    EXPECT_EQ(gUserId, other);
}

TEST_F(DemoUserMenuTest, DeleteWithoutDemonstrationUserDoesNothing)
{
    mainWindow()->mnudeleteuser_Click();
    EXPECT_EQ(ui->pending(), 0u);
    EXPECT_NE(mainWindow(), nullptr) << "no log-off";
}

TEST_F(DemoUserMenuTest, DeleteRemovesItsRowsAndLogsOff)
{
    simulate();
    const qint64 demo = DemoUser::findUid();
    mainWindow()->mnudeleteuser_Click();
    // The order matters: the deletion is reported first, and the log-off that follows shows the
    // tray message.
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Sucessfully deleted test user"));
    EXPECT_EQ(ui->takePrompt(), kTrayMessage);
    processEvents();
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_TRUE(login()->isVisible());
    for (const char* table : {"Reminder", "Bank", "Salary", "ExpCalculator", "MarketShare", "Notes", "Bill", "DocHeader",
                              "Address", "Password", "Preference"})
        EXPECT_EQ(rowsOf(table, demo), 0) << table;
    EXPECT_EQ(rowsOf("Notes", other), 1);
    EXPECT_EQ(rowsOf("Preference", other), 1);
}

TEST_F(DemoUserMenuTest, AFolderThatCannotBeMadeIsReportedAndTheRowsFollow)
{
    // The next Uid's Bills folder is blocked by a regular file.
    const qint64 next = scalar(QStringLiteral("SELECT seq + 1 FROM sqlite_sequence WHERE name = 'UserMaster'")).toLongLong();
    QFile blocker(BillFolder(next));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    simulate();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("User creation failed! Kindly execute this pgm as an Admin."));
    const qint64 demo = DemoUser::findUid();
    ASSERT_EQ(demo, next);
    // The failed folder costs the user its currency row, but the sample rows are still written.
    EXPECT_EQ(rowsOf("Preference", demo), 0);
    EXPECT_GT(rowsOf("Salary", demo), 0);
}

TEST_F(DemoUserMenuTest, SimulateClosesThePreviousUsersDialogs)
{
    windows().show(QStringLiteral("frmSelectCurrency"));
    ASSERT_TRUE(loaded("frmSelectCurrency"));
    simulate();
    processEvents();
    EXPECT_FALSE(loaded("frmSelectCurrency")) << "it listed the previous user's currencies";
    EXPECT_EQ(gUserId, DemoUser::findUid());
}

TEST_F(DemoUserMenuTest, ADemonstrationUserWhoseIdDoesNotFitIsNotSignedIn)
{
    // The next Uid becomes 40001, too large for the program's user id. The new account must be
    // taken back and Meera stay signed in.
    exec(QStringLiteral("UPDATE sqlite_sequence SET seq = 40000 WHERE name = 'UserMaster'"));
    simulate();
    const auto box = ui->takeBox();
    EXPECT_EQ(box.title, QStringLiteral("User creation"));
    EXPECT_EQ(gUserId, other);
    EXPECT_EQ(DemoUser::findUid(), 0);
    // Counts the whole table, so sample rows left under any Uid would show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Salary")).toInt(), 0);
}

} // namespace
