/*
 * Checks the shared query routines and a set of small helpers for months, sorting, folders and the
 * internet check. The query tests run on the fixture's database and read rows through the shared
 * gRecordset; the date and array helpers need no set-up. The two query calls report in opposite
 * ways: QueryRecordset returns 1 when there are rows, while ExecuteSQL returns 1 on failure. The
 * internet checks talk only to servers on the local machine.
 */
#include "support/AppFixture.h"
#include "support/LoopbackHttpServer.h"

#include "core/modMain.h"
#include "platform/services/AppFolder.h"

#include <QFile>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

class QueryRoutines : public AppFixture {};

TEST_F(QueryRoutines, ResultsFollowTheRows)
{
    exec(QStringLiteral("INSERT INTO Address (Uid, Name, City) VALUES (1, 'Ann', 'Pune'), (1, 'Bob', 'Goa')"));
    EXPECT_EQ(QueryRecordset(QStringLiteral("SELECT * FROM Address WHERE Uid = ? AND Name = ?"), {1, QStringLiteral("Nobody")}), 0);
    // Two rows match and the result is still 1: it says that there are rows, not how many.
    ASSERT_EQ(QueryRecordset(QStringLiteral("SELECT * FROM Address WHERE Uid = ? ORDER BY rowid"), {1}), 1);
    EXPECT_EQ(gRecordset(QStringLiteral("Name")).text(), QStringLiteral("Ann"));
    gRecordset.MoveNext();
    EXPECT_EQ(gRecordset(QStringLiteral("City")).text(), QStringLiteral("Goa"));
    gRecordset.MoveNext();
    EXPECT_TRUE(gRecordset.eof());

    // A failing query keeps the walked result set as it was.
    EXPECT_EQ(QueryRecordset(QStringLiteral("SELEC nonsense")), 0);
    EXPECT_TRUE(gRecordset.isOpen());
    EXPECT_TRUE(gRecordset.eof());
    // A released set does not stop the next query.
    gRecordset.release();
    EXPECT_EQ(QueryRecordset(QStringLiteral("SELECT Name FROM Address WHERE Uid = ?"), {1}), 1);
    // A statement without rows counts as empty.
    EXPECT_EQ(QueryRecordset(QStringLiteral("UPDATE Address SET City = 'X' WHERE Uid = ?"), {99}), 0);
}

TEST_F(QueryRoutines, ExecuteReportsOnlyFailures)
{
    // No row has the id 42, yet the result is 0, because changing nothing is not a failure.
    EXPECT_EQ(ExecuteSQL(QStringLiteral("UPDATE Address SET City = ? WHERE Uid = ?"), {QStringLiteral("X"), 42}), 0);
    EXPECT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)")), 1);
    EXPECT_EQ(ExecuteSQL(QStringLiteral("INSERT INTO Notes (Uid, Date, Note) VALUES (?, ?, ?)"),
                         {1, QDate(2024, 1, 1), QStringLiteral("it's Bob's")}), 0);
    ASSERT_EQ(QueryRecordset(QStringLiteral("SELECT Note FROM Notes WHERE Note = ?"), {QStringLiteral("it's Bob's")}), 1);
}

TEST_F(QueryRoutines, MissingDatabaseFailsSilentlyAndIsNotCreated)
{
    gConnection.close();
    const QString db = AppFolder::databasePath(appPath());
    // The connection is closed first, so each call below has to try to open a file that is gone.
    ASSERT_TRUE(QFile::remove(db));
    EXPECT_EQ(QueryRecordset(QStringLiteral("SELECT * FROM UserMaster")), 0);
    // The plain call returns 0 for a failure and for an empty result alike. The checked one tells
    // them apart.
    EXPECT_EQ(QueryRecordsetChecked(QStringLiteral("SELECT * FROM UserMaster")), QueryResult::Failed);
    EXPECT_EQ(ExecuteSQL(QStringLiteral("DELETE FROM UserMaster")), 1);
    EXPECT_FALSE(QFile::exists(db));
    EXPECT_EQ(ui->pending(), 0u);
}

TEST(HelperRoutines, MonthNames)
{
    // July is the one name here with four letters. A month outside 1 to 12 gives an empty string.
    const std::pair<int, const char*> cases[] = {{1, "Jan"}, {6, "Jun"}, {7, "July"}, {9, "Sep"}, {12, "Dec"},
                                                  {0, ""},   {13, ""},   {-1, ""}};
    for (auto [month, name] : cases)
        EXPECT_EQ(GetMonthName(month), QString::fromLatin1(name)) << month;
}

TEST(HelperRoutines, ScheduleMonthsStayInsideTheYear)
{
    struct Case { int kind; int month; std::vector<std::int16_t> expected; int monthAfter; };
    // Kind 2 gives two months six apart and kind 3 four months three apart, starting with the
    // given month and wrapping after December: 9 + 6 = 15 becomes 3, and 11 + 3 = 14 becomes 2.
    // The list is not sorted. Kinds 1 and 4 write nothing, so the -1 filled in beforehand remains.
    const Case cases[] = {
        {2, 6, {6, 12, -1, -1}, 6},  {2, 9, {9, 3, -1, -1}, 9},   {2, 12, {12, 6, -1, -1}, 12},
        {3, 2, {2, 5, 8, 11}, 2},    {3, 11, {11, 2, 5, 8}, 11},  {3, 12, {12, 3, 6, 9}, 12},
        {3, 3, {3, 6, 9, 12}, 3},    {1, 5, {-1, -1, -1, -1}, 5}, {4, 5, {-1, -1, -1, -1}, 5},
    };
    for (const Case& c : cases) {
        std::array<std::int16_t, 4> months{-1, -1, -1, -1};
        int month = c.month;
        EXPECT_TRUE(FillScheduleMonths(c.kind, month, months));
        EXPECT_EQ(std::vector<std::int16_t>(months.begin(), months.end()), c.expected) << c.kind << "/" << c.month;
        EXPECT_EQ(month, c.monthAfter);
    }
    // Kind 3 needs four slots, so an array of two is refused.
    std::array<std::int16_t, 2> tooShort{};
    int month = 3;
    EXPECT_FALSE(FillScheduleMonths(3, month, tooShort));
}

TEST(HelperRoutines, SortArrayAscending)
{
    std::array<std::int16_t, 4> a{9, 3, 12, 6};
    SortArray(a);
    EXPECT_EQ(a, (std::array<std::int16_t, 4>{3, 6, 9, 12}));
    std::array<std::int16_t, 1> one{5};
    SortArray(one);
    EXPECT_EQ(one[0], 5);
    // Covers an odd length, negative numbers and equal values, which must all be kept.
    std::array<std::int16_t, 5> b{-2, 7, -2, 0, 7};
    SortArray(b);
    EXPECT_EQ(b, (std::array<std::int16_t, 5>{-2, -2, 0, 7, 7}));
}

TEST(HelperRoutines, DaysInMonth)
{
    // The month comes before the first slash and the year last. 1900 is no leap year, 2000 is one.
    // Month 13 gives 0, while text that holds no month number or no slash gives -1.
    const std::pair<const char*, int> cases[] = {{"2/1/2000", 29}, {"2/15/2012", 29}, {"2/1/1900", 28}, {"2/1/2011", 28},
                                                  {"01/5/2011", 31}, {" 4 /1/2011", 30}, {"13/1/2011", 0}, {"abc/1/2011", -1},
                                                  {"no slash", -1}};
    for (auto [text, days] : cases)
        EXPECT_EQ(DaysInMonth(QString::fromLatin1(text)), days) << text;
}

class EnsureFolderTest : public AppFixture {};

TEST_F(EnsureFolderTest, CreatesOneLevelAndReportsFailure)
{
    const QString existing = appPath() + QStringLiteral("/Bills");
    EXPECT_TRUE(EnsureFolder(existing));
    const QString fresh = appPath() + QStringLiteral("/Bills/Bill7");
    EXPECT_TRUE(EnsureFolder(fresh));
    EXPECT_TRUE(QFileInfo(fresh).isDir());
    // Open to its owner only, whatever the umask allows.
    EXPECT_EQ(QFileInfo(fresh).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QString error;
    // The parent "Nope" does not exist and is not created on the way; the reason comes back in the
    // error text.
    EXPECT_FALSE(EnsureFolder(appPath() + QStringLiteral("/Nope/Deeper"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A regular file where the parent should be (permissions do not stop root).
    QFile blocker(appPath() + QStringLiteral("/Salary/Salary3"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path exists but is a file, so existence alone must not count as success.
    EXPECT_FALSE(EnsureFolder(appPath() + QStringLiteral("/Salary/Salary3")));
}

TEST(InternetCheck, StatusDecidesTheAnswer)
{
    struct Case { int status; bool available; };
    // A server error still proves that the network answers, so 500 counts as available, while 404
    // does not. One request per check rules out a retry.
    for (const Case c : {Case{200, true}, Case{500, true}, Case{404, false}, Case{302, true}}) {
        LoopbackHttpServer server(c.status);
        EXPECT_EQ(IsInternetAvailableAt(server.url(), 3000), c.available) << c.status;
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST(InternetCheck, NoAnswerMeansNoConnection)
{
    // Port 0 lets the system pick a free port. Closing the server then leaves a number on which
    // nothing listens.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(IsInternetAvailableAt(QStringLiteral("http://127.0.0.1:%1/").arg(port), 3000));

    // This server gives no answer, so only the limit of 300 milliseconds ends the wait.
    LoopbackHttpServer silent(200, "ok", true);
    EXPECT_FALSE(IsInternetAvailableAt(silent.url(), 300));
    EXPECT_FALSE(IsInternetAvailableAt(QStringLiteral("not a url"), 300));
    EXPECT_FALSE(IsInternetAvailableAt(QStringLiteral("file:///etc/passwd"), 300));
}

} // namespace
