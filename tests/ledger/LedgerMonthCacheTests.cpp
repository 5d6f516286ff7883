/*
 * Checks that the month cache saves reads and still gives current figures. Tests count the reads
 * with cache.reads() and compare each cached month with one that ComputeLedgerMonth works out
 * afresh. The first test leaves the data alone and varies what is asked for; the second asks for
 * the same month and varies the data.
 */
#include "LedgerFixture.h"

#include "ledger/LedgerMonthCache.h"
#include "platform/services/AppFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The sizes are asserted first because b.days is indexed by the length of a.days. A mismatch
// leaves only this helper; the calling test goes on.
void expectSameMonth(const LedgerMonth& a, const LedgerMonth& b)
{
    ASSERT_EQ(a.days.size(), b.days.size());
    for (std::size_t d = 0; d < a.days.size(); ++d) {
        const LedgerDay& x = a.days[d];
        const LedgerDay& y = b.days[d];
        EXPECT_EQ(x.spent, y.spent) << "day " << d + 1;
        EXPECT_EQ(x.received, y.received) << "day " << d + 1;
        EXPECT_EQ(x.spentText, y.spentText) << "day " << d + 1;
        EXPECT_EQ(x.receivedText, y.receivedText) << "day " << d + 1;
        EXPECT_EQ(x.noteText, y.noteText) << "day " << d + 1;
        EXPECT_EQ(x.hasAmounts, y.hasAmounts) << "day " << d + 1;
        EXPECT_EQ(x.hasNotes, y.hasNotes) << "day " << d + 1;
    }
    EXPECT_EQ(a.currency, b.currency);
    EXPECT_EQ(a.expenditure, b.expenditure);
    EXPECT_EQ(a.monthReceived, b.monthReceived);
    EXPECT_EQ(a.salary, b.salary);
}

class LedgerMonthCacheTest : public LedgerFixture {
protected:
    // March gets something of each kind, spent, received, a note and a salary, so a change to one
    // of them shows in the comparison.
    void SetUp() override
    {
        LedgerFixture::SetUp();
        amount(QDate(2026, 3, 5), QStringLiteral("Groceries"), 150);
        amount(QDate(2026, 3, 12), QStringLiteral("Bonus"), -200);
        note(QDate(2026, 3, 20), QStringLiteral("Pay rent"));
        salary(QDate(2026, 3, 1), 300);
    }
    static LedgerMonthCache::Request march(const QString& currency = QStringLiteral("INR"))
    {
        return LedgerMonthCache::shownMonth(QDate(2026, 3, 17), currency);
    }
    // Goes past the cache, so it gives the present state of the database and leaves cache.reads()
    // as it was.
    static LedgerMonth readNow(const LedgerMonthCache::Request& r)
    {
        return ComputeLedgerMonth(r.figures, r.currency, r.year, r.month, r.dayCount);
    }
    LedgerMonthCache cache;
};

// The reads add up to six: one for March, two for February and April read ahead, and one each for
// USD, the April figures and the other user. Asking again adds none.
TEST_F(LedgerMonthCacheTest, AMonthAskedForAgainIsNotReadAgainWhileNothingChanges)
{
    const LedgerMonthCache::Request r = march();
    EXPECT_EQ(r.dayCount, 31);
    EXPECT_EQ(r.figures, QDate(2026, 3, 1));
    expectSameMonth(cache.month(r), readNow(r));
    expectSameMonth(cache.month(r), readNow(r));
    EXPECT_EQ(cache.reads(), 1);

    // Read ahead, the months beside it cost no read when they are shown.
    cache.readAhead(LedgerMonthCache::shownMonth(QDate(2026, 2, 1), QStringLiteral("INR")));
    cache.readAhead(LedgerMonthCache::shownMonth(QDate(2026, 4, 1), QStringLiteral("INR")));
    cache.readAhead(LedgerMonthCache::shownMonth(QDate(2026, 4, 1), QStringLiteral("INR")));
    EXPECT_EQ(cache.reads(), 3);
    const LedgerMonthCache::Request february = LedgerMonthCache::shownMonth(QDate(2026, 2, 9), QStringLiteral("INR"));
    EXPECT_EQ(february.dayCount, 28);
    expectSameMonth(cache.month(february), readNow(february));
    expectSameMonth(cache.month(r), readNow(r));
    EXPECT_EQ(cache.reads(), 3);

    // Another currency, another user and another month's figures are other months.
    expectSameMonth(cache.month(march(QStringLiteral("USD"))), readNow(march(QStringLiteral("USD"))));
    LedgerMonthCache::Request figuresOfApril = r;
    figuresOfApril.figures = QDate(2026, 4, 2);
    expectSameMonth(cache.month(figuresOfApril), readNow(figuresOfApril));
    EXPECT_EQ(cache.reads(), 5);
    // The request is the same as before, yet it is read anew: a month belongs to the user signed
    // in when it is asked for.
    actAs(other);
    EXPECT_TRUE(cache.month(r).expenditure.isZero());
    EXPECT_EQ(cache.reads(), 6);
}

// Every way the database can change between two asks makes the second one read anew.
TEST_F(LedgerMonthCacheTest, AnyChangeOfTheDatabaseMakesTheMonthReadAnew)
{
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const QString path = AppFolder::databasePath(appPath());
    // The changes run in this order and are not undone, so each starts from what the earlier ones
    // left.
    const Change changes[] = {
        {"an amount added", [&] { amount(QDate(2026, 3, 5), QStringLiteral("Bus"), 25); }},
        {"an amount changed", [&] { exec(QStringLiteral("UPDATE ExpCalculator SET Amount = 175 WHERE SpendOnItem = 'Groceries'")); }},
        {"a note removed", [&] { exec(QStringLiteral("DELETE FROM Notes")); }},
        {"a salary changed", [&] { exec(QStringLiteral("UPDATE Salary SET Amount = Amount + 1")); }},
        {"a change rolled back after a read inside its transaction",
         [&] {
             // The read inside the transaction sees doubled amounts, 350 for Groceries instead of
             // 175, which are wrong after the rollback. It also raises the count by itself, so
             // here the comparison with readNow is what would reveal a stale month.
             exec(QStringLiteral("BEGIN"));
             exec(QStringLiteral("UPDATE ExpCalculator SET Amount = Amount * 2"));
             expectSameMonth(cache.month(march()), readNow(march()));
             exec(QStringLiteral("ROLLBACK"));
         }},
        {"a commit of another connection",
         [&] {
             // The insert does not pass through gConnection, so the cache has to notice a commit
             // made by someone else.
             Database elsewhere;
             ASSERT_TRUE(elsewhere.open(path, DatabaseKey::ofBuild()));
             ASSERT_EQ(elsewhere.execute(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note) VALUES (?, '2026-03-21', 'from elsewhere')"), {uid}),
                       DbStatus::Ok);
         }},
        {"the file opened anew after a change elsewhere",
         [&] {
             // The change falls between closing and opening. SQLite's change counters belong to
             // one connection, so the values from before cannot vouch for the reopened file.
             gConnection.close();
             Database elsewhere;
             ASSERT_TRUE(elsewhere.open(path, DatabaseKey::ofBuild()));
             ASSERT_EQ(elsewhere.execute(QStringLiteral("DELETE FROM ExpCalculator WHERE Amount < 0"), {}), DbStatus::Ok);
             elsewhere.close();
             ASSERT_TRUE(EnsureConnection());
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const LedgerMonth before = cache.month(march());
        // Counted after the ask that fills the cache, so that a rise comes from what follows. The
        // check is for more reads, not for one, because the rollback case makes two.
        const int reads = cache.reads();
        change.make();
        const LedgerMonth after = cache.month(march());
        EXPECT_GT(cache.reads(), reads);
        expectSameMonth(after, readNow(march()));
    }
}

} // namespace
