/*
 * Checks what SearchLedger finds for the current user across dates and currencies. The tests store
 * amounts and notes, search, and read the three lists of the result: spent, received and notes.
 * The text is matched anywhere in an item or note, letter case aside, and has no wildcard
 * characters.
 */
#include "LedgerFixture.h"

#include "ledger/LedgerSearch.h"

#include <gtest/gtest.h>

namespace {

class LedgerSearchTest : public LedgerFixture {};

TEST_F(LedgerSearchTest, SplitsFindsIntoSpentReceivedAndNotesOverAllDatesAndCurrencies)
{
    // "Parent" contains "rent", so the gift is found although no word of it starts with the text;
    // Groceries and the other user's rows must stay out. The sizes are asserted before indexing,
    // because a short list would otherwise be read past its end.
    amount(QDate(2020, 1, 2), QStringLiteral("Rent flat"), 1500);
    amount(QDate(2026, 3, 5), QStringLiteral("rent refund"), -250.5, QStringLiteral("USD"));
    amount(QDate(2026, 3, 6), QStringLiteral("Parent gift"), 0);
    amount(QDate(2026, 3, 7), QStringLiteral("Groceries"), 80);
    amount(QDate(2026, 3, 7), QStringLiteral("Bob's rent"), 900, QStringLiteral("INR"), other);
    note(QDate(2026, 4, 1), QStringLiteral("Pay RENT today"), QStringLiteral("Important"));
    note(QDate(2026, 4, 1), QStringLiteral("Call bank"));
    note(QDate(2026, 4, 1), QStringLiteral("Bob's rent note"), QString(), other);

    const LedgerSearchResult r = SearchLedger(QStringLiteral("rent"));
    ASSERT_EQ(r.spent.size(), 1);
    EXPECT_EQ(r.spent[0].date, QDate(2020, 1, 2));
    EXPECT_EQ(r.spent[0].item, QStringLiteral("Rent flat"));
    EXPECT_EQ(r.spent[0].amount, Money::fromWhole(1500));
    EXPECT_EQ(r.spent[0].currency, QStringLiteral("INR"));
    ASSERT_EQ(r.received.size(), 2);
    EXPECT_EQ(r.received[0].amount.toString(), QStringLiteral("250.5")); // shown positive
    EXPECT_EQ(r.received[0].currency, QStringLiteral("USD"));
    EXPECT_EQ(r.received[1].item, QStringLiteral("Parent gift")); // an amount of 0 counts as received
    EXPECT_TRUE(r.received[1].amount.isZero());
    ASSERT_EQ(r.notes.size(), 1);
    EXPECT_EQ(r.notes[0].note, QStringLiteral("Pay RENT today"));
    EXPECT_EQ(r.notes[0].date, QDate(2026, 4, 1));
}

TEST_F(LedgerSearchTest, FindsEveryMatchAndTextsWithQuotes)
{
    // The 650 rows must come back in full, so a limit on the count of results, such as 500, fails
    // here.
    for (int i = 0; i < 650; ++i)
        amount(QDate(2026, 1, 1).addDays(i), QStringLiteral("Coffee"), 3);
    note(QDate(2026, 5, 1), QStringLiteral("O'Brien's \"birthday\""));
    EXPECT_EQ(SearchLedger(QStringLiteral("coffee")).spent.size(), 650);
    EXPECT_EQ(SearchLedger(QStringLiteral("O'Brien's \"b")).notes.size(), 1);
    EXPECT_TRUE(SearchLedger(QStringLiteral("nothing like it")).empty());
}

TEST_F(LedgerSearchTest, TheSearchTextIsTakenLiterallyIgnoringTheCaseOfLetters)
{
    const QStringList items = {QStringLiteral("100% cotton"), QStringLiteral("tea_bags"), QStringLiteral("C:\\bills\\may"),
                               QStringLiteral("O'Brien's \"gift\""), QStringLiteral("Rent FLAT"), QStringLiteral("plain"),
                               QStringLiteral("a[b]c"), QStringLiteral("back\\%slash")};
    // Each text is stored both as an item with a positive amount and as a note, so the spent list
    // and the notes must both equal the expected list, in the order stored.
    for (int i = 0; i < items.size(); ++i) {
        amount(QDate(2026, 1, 1).addDays(i), items[i], 10 + i);
        note(QDate(2026, 1, 1).addDays(i), items[i]);
    }
    // Several texts would find other rows if they were read as patterns: "%" and "_" are wildcards
    // in SQL LIKE, so "t_a" would match tea_bags and "a_b" would also match a[b]c, while "*" and
    // "[b]" have a meaning in GLOB. A backslash is an ordinary character too, so a backslash
    // followed by "%" finds just the row that holds the pair.
    const struct {
        const char* text;
        QStringList found;
    } cases[] = {
        {"%", {QStringLiteral("100% cotton"), QStringLiteral("back\\%slash")}},
        {"_", {QStringLiteral("tea_bags")}},
        {"\\", {QStringLiteral("C:\\bills\\may"), QStringLiteral("back\\%slash")}},
        {"\\%", {QStringLiteral("back\\%slash")}},
        {"0%", {QStringLiteral("100% cotton")}},
        {"a_b", {QStringLiteral("tea_bags")}},
        {"t_a", {}},
        {"%cotton", {}},
        {"'", {QStringLiteral("O'Brien's \"gift\"")}},
        {"\"gift\"", {QStringLiteral("O'Brien's \"gift\"")}},
        {"rent flat", {QStringLiteral("Rent FLAT")}},
        {"RENT", {QStringLiteral("Rent FLAT")}},
        {"[b]", {QStringLiteral("a[b]c")}},
        {"*", {}},
    };
    for (const auto& c : cases) {
        const LedgerSearchResult r = SearchLedger(QString::fromLatin1(c.text));
        QStringList spent, notes;
        for (const FoundAmount& a : r.spent)
            spent << a.item;
        for (const FoundNote& n : r.notes)
            notes << n.note;
        EXPECT_EQ(spent, c.found) << c.text;
        EXPECT_EQ(notes, c.found) << c.text;
    }
}

} // namespace
