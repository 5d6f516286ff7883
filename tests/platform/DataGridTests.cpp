/*
 * Binds a DataGrid to real tables that hold rows of two users, then edits and deletes through the
 * grid and compares what it shows with what SQL finds in the table. A typed value is first checked
 * against the kind of its column, then put to the BeforeColUpdate question, and only then written
 * and shown; a delete passes the BeforeDelete question first. The fixture answers both questions
 * from its refuse flags and counts them, so a test can tell a value turned away early from one
 * cancelled by the answer. Warnings are collected through ui and taken by the test that causes
 * them. Later tests cover registers of thousands of rows, the limits of number columns and the
 * parsing of typed text without a grid.
 */
#include "core/modMain.h"
#include "platform/services/DateText.h"
#include "platform/widgets/DataGrid.h"
#include "GridFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

// The two rows of a user are alike in all the columns SetUp fills, so it takes the rowid to tell
// which of them an edit or delete has reached.
class DataGridTest : public TwoUsersFixture {
protected:
    void SetUp() override
    {
        TwoUsersFixture::SetUp();
        // Two users with two identical rows each.
        for (qint64 uid : {alice, bob})
            for (int i = 0; i < 2; ++i)
                exec(QStringLiteral("INSERT INTO Bill (Uid, Agent, BillNo, Amount, Curr, DueOn) VALUES (?, 'Airtel', '7', '450', 'INR', '2026-03-05')"),
                     {uid});
        // The last argument names the columns to be treated as dates. The connections below belong
        // to the grid and not to the table, so they go on counting when a test binds the grid
        // again.
        grid.bind(gConnection, QStringLiteral("Bill"), alice, {QStringLiteral("DueOn")});
        QObject::connect(&grid, &DataGrid::BeforeColUpdate, [this](int col, const QVariant& old, bool* cancel) {
            ++updateQuestions;
            lastColumn = col;
            lastOld = old;
            *cancel = refuseEdits;
        });
        QObject::connect(&grid, &DataGrid::BeforeDelete, [this](bool* cancel) {
            ++deleteQuestions;
            *cancel = refuseDeletes;
        });
    }

    // Hands the text to the model with the edit role, as a cell editor does, but needs no window.
    // The result is true for a value that was stored and also for one equal to what the cell
    // holds.
    bool edit(int row, const QString& column, const QString& typed)
    {
        DataGridModel* m = grid.rows();
        return m->setData(m->index(row, m->columnIndex(column)), typed, Qt::EditRole);
    }
    int count(qint64 uid) { return scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {uid}).toInt(); }
    // In rowid order, the order of the grid's rows, so position n in the list is row n of the grid
    // as long as both hold the same rows.
    QStringList agents(qint64 uid)
    {
        Recordset rs;
        gConnection.query(QStringLiteral("SELECT Agent FROM Bill WHERE Uid = ? ORDER BY rowid"), {uid}, rs);
        QStringList out;
        for (const auto& r : rs.rows())
            out << r.value(0).toString();
        return out;
    }

    DataGrid grid;
    int updateQuestions = 0;
    int deleteQuestions = 0;
    // No column has this number, so a test cannot mistake the start value for a question about
    // column 0.
    int lastColumn = -1;
    QVariant lastOld;
    bool refuseEdits = false;
    bool refuseDeletes = false;
};

TEST_F(DataGridTest, ShowsOnlyTheOwnersRowsWithTheTablesColumnsInOrder)
{
    exec(QStringLiteral("INSERT INTO Bill (Uid, Agent) VALUES (?, 'Gas')"), {alice});
    // The new bill went straight into the table, so the grid is bound again to read it. It has the
    // highest rowid and comes last, as row 2, with DueOn left NULL.
    grid.bind(gConnection, QStringLiteral("Bill"), alice, {QStringLiteral("DueOn")});
    DataGridModel* m = grid.rows();
    EXPECT_EQ(m->columns(), (QStringList{"Uid", "Agent", "BillNo", "Amount", "Curr", "DueOn", "Paid", "BillId"}));
    EXPECT_EQ(m->headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("DueOn"));
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->text(2, 1), QStringLiteral("Gas"));
    for (int r = 0; r < m->rowCount(); ++r)
        EXPECT_EQ(m->value(r, 0).toLongLong(), alice);
    // Rows come in rowid order, which the tests rely on when they match grid rows with agents().
    EXPECT_LT(m->rowId(0), m->rowId(1));
    // Dates show in the short date form, NULL as an empty cell.
    EXPECT_EQ(m->text(0, 5), DateText::toShort(QDate(2026, 3, 5)));
    EXPECT_EQ(m->text(2, 5), QString());
    EXPECT_EQ(m->kind(0), ColumnKind::Integer);
    EXPECT_EQ(m->kind(5), ColumnKind::Date);
    EXPECT_EQ(m->kind(1), ColumnKind::Text);
}

TEST_F(DataGridTest, AnEditReachesExactlyOneOfTwoIdenticalRows)
{
    ASSERT_TRUE(edit(1, QStringLiteral("Agent"), QStringLiteral("Vodafone")));
    // An UPDATE that looked for the old values would have changed both of alice's rows, and
    // without the Uid also bob's.
    EXPECT_EQ(agents(alice), (QStringList{"Airtel", "Vodafone"}));
    EXPECT_EQ(agents(bob), (QStringList{"Airtel", "Airtel"}));
    EXPECT_EQ(grid.rows()->text(1, 1), QStringLiteral("Vodafone"));
    EXPECT_EQ(updateQuestions, 1);
    EXPECT_EQ(lastColumn, 1);
    EXPECT_EQ(lastOld.toString(), QStringLiteral("Airtel"));
}

TEST_F(DataGridTest, ADeleteRemovesExactlyOneOfTwoIdenticalRows)
{
    // Taken before the delete, since the row that stays moves up from number 1 to number 0 and can
    // then be known only by its rowid.
    const qint64 kept = grid.rows()->rowId(1);
    grid.selectRows({0});
    ASSERT_TRUE(grid.deleteSelectedRows());
    EXPECT_EQ(deleteQuestions, 1);
    EXPECT_EQ(grid.rows()->rowCount(), 1);
    EXPECT_EQ(grid.rows()->rowId(0), kept);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {alice}).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT rowid FROM Bill WHERE Uid = ?"), {alice}).toLongLong(), kept);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {bob}).toInt(), 2);
}

TEST_F(DataGridTest, ACancelledEditOrDeleteChangesNothing)
{
    refuseEdits = true;
    EXPECT_FALSE(edit(0, QStringLiteral("Agent"), QStringLiteral("Vodafone")));
    EXPECT_EQ(grid.rows()->text(0, 1), QStringLiteral("Airtel"));
    EXPECT_EQ(agents(alice), (QStringList{"Airtel", "Airtel"}));

    refuseDeletes = true;
    // With both rows selected, a delete that went ahead in spite of the answer would leave none.
    grid.selectRows({0, 1});
    EXPECT_FALSE(grid.deleteSelectedRows());
    EXPECT_EQ(grid.rows()->rowCount(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {alice}).toInt(), 2);
}

TEST_F(DataGridTest, ValuesTheColumnRefusesAreTurnedAwayBeforeTheQuestion)
{
    // Each text fails for its own reason: 31/31 is no date whichever part is the month, February
    // 2026 has 28 days, and 2.5 is no whole number. "1e3" equals the 1000 already in Amount, so a
    // parser that took exponents would call the cell unchanged and setData would return true.
    struct Case {
        const char* table;
        const char* column;
        const char* typed;
    } cases[] = {
        {"Bill", "DueOn", "31/31/2026"},
        {"Bill", "DueOn", "2026-02-30"},
        {"Bill", "DueOn", "next Monday"},
        {"Salary", "Amount", "ten"},
        {"Salary", "Amount", "1e3"},
        {"Salary", "Amount", "12.5.1"},
        {"MarketShare", "NoShares", "ten"},
        {"MarketShare", "NoShares", "2.5"},
    };
    exec(QStringLiteral("INSERT INTO Salary (Uid, Month, Amount) VALUES (?, '2026-01-31', 1000)"), {alice});
    exec(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, NoShares) VALUES (?, 'ABC', 10)"), {alice});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " <- " + c.typed);
        // The date list serves all three tables, though none of the cases needs both names.
        grid.bind(gConnection, QString::fromLatin1(c.table), alice, {QStringLiteral("DueOn"), QStringLiteral("Month")});
        const int col = grid.rows()->columnIndex(QString::fromLatin1(c.column));
        const QString before = grid.rows()->text(0, col);
        updateQuestions = 0;
        EXPECT_FALSE(grid.rows()->setData(grid.rows()->index(0, col), QString::fromLatin1(c.typed), Qt::EditRole));
        // Taking the box in each round ties the message to its own case; the prompt has to quote
        // the typed text.
        const auto box = ui->takeBox();
        EXPECT_TRUE(box.prompt.contains(QString::fromLatin1(c.typed))) << box.prompt.toStdString();
        EXPECT_EQ(box.style & Msg::Exclamation, Msg::Exclamation);
        EXPECT_EQ(updateQuestions, 0);
        EXPECT_EQ(grid.rows()->text(0, col), before);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT DueOn FROM Bill WHERE Uid = ? LIMIT 1"), {alice}).toString(), QStringLiteral("2026-03-05"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM Salary WHERE Uid = ?"), {alice}).toDouble(), 1000.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NoShares FROM MarketShare WHERE Uid = ?"), {alice}).toInt(), 10);
}

TEST_F(DataGridTest, AcceptedValuesAreStoredAsTheColumnKeepsThem)
{
    // Its apostrophe would end a quoted SQL literal and the rest would run as a statement. It
    // comes back unchanged because values are bound and not pasted into the SQL.
    const QString sqlText = QStringLiteral("O'Brien \"x\"; DROP TABLE Bill; --");
    const int dueOn = grid.rows()->columnIndex(QStringLiteral("DueOn"));
    EXPECT_EQ(grid.rows()->text(0, dueOn), DateText::toShort(QDate(2026, 3, 5)));
    ASSERT_TRUE(edit(0, QStringLiteral("DueOn"), DateText::toShort(QDate(2027, 1, 9))));
    EXPECT_EQ(grid.rows()->text(0, dueOn), DateText::toShort(QDate(2027, 1, 9))) << "the cell shows what was stored";
    // A date may be typed in the short form or as year-month-day; the table gets year-month-day
    // for both, as the joined DueOn values below show.
    ASSERT_TRUE(edit(1, QStringLiteral("DueOn"), QStringLiteral("2027-02-10")));
    ASSERT_TRUE(edit(0, QStringLiteral("Agent"), sqlText));
    EXPECT_EQ(agents(alice).value(0), sqlText);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(DueOn) FROM Bill WHERE Uid = ?"), {alice}).toString(),
              QStringLiteral("2027-01-09,2027-02-10"));
    // An emptied date cell stores nothing at all.
    ASSERT_TRUE(edit(0, QStringLiteral("DueOn"), QString()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ? AND DueOn IS NULL"), {alice}).toInt(), 1);

    exec(QStringLiteral("INSERT INTO Salary (Uid, Month, Amount) VALUES (?, '2026-01-31', 1000)"), {alice});
    grid.bind(gConnection, QStringLiteral("Salary"), alice, {QStringLiteral("Month")});
    ASSERT_TRUE(edit(0, QStringLiteral("Amount"), QStringLiteral("1500.50")));
    // typeof shows that the typed text became a number: "1500.50" is held as real 1500.5, and the
    // cell loses the final zero too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(Amount) || ':' || Amount FROM Salary")).toString(), QStringLiteral("real:1500.5"));
    EXPECT_EQ(grid.rows()->text(0, grid.rows()->columnIndex(QStringLiteral("Amount"))), QStringLiteral("1500.5"));
}

TEST_F(DataGridTest, AnUnchangedCellAsksNothingAndTheOwnerColumnIsNeverEdited)
{
    // Typing the same value again counts as success, so edit() gives true although nobody was
    // asked.
    EXPECT_TRUE(edit(0, QStringLiteral("Agent"), QStringLiteral("Airtel")));
    EXPECT_TRUE(edit(0, QStringLiteral("Paid"), QString())); // NULL stays NULL
    EXPECT_EQ(updateQuestions, 0);

    DataGridModel* m = grid.rows();
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    // Calls setData directly, past the flags that keep a view from opening an editor. Had the
    // write gone through, the row would have moved to bob and alice's count would drop to 1.
    EXPECT_FALSE(m->setData(m->index(0, 0), QString::number(bob), Qt::EditRole));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ?"), {alice}).toInt(), 2);
}

TEST_F(DataGridTest, AnEditOfARowThatIsGoneChangesNoOtherRow)
{
    // Deletes the row behind the grid's back. The model still lists it under its old rowid, so the
    // edit finds nothing to update and must say so.
    exec(QStringLiteral("DELETE FROM Bill WHERE rowid = ?"), {grid.rows()->rowId(0)});
    EXPECT_FALSE(edit(0, QStringLiteral("Agent"), QStringLiteral("Vodafone")));
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("no longer")));
    EXPECT_EQ(agents(alice), QStringList{"Airtel"});
    EXPECT_EQ(agents(bob), (QStringList{"Airtel", "Airtel"}));
}

TEST_F(DataGridTest, ARefusedWriteIsReportedAndKeepsTheOldValue)
{
    // RAISE(ABORT) makes SQLite fail the statement and undo it. The user has already agreed by
    // then, so this is a failure of the write itself, and the cell has to stay with the old value.
    exec(QStringLiteral("CREATE TRIGGER no_edit BEFORE UPDATE ON Bill BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    EXPECT_FALSE(edit(0, QStringLiteral("Agent"), QStringLiteral("Vodafone")));
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("did not take")));
    EXPECT_EQ(grid.rows()->text(0, 1), QStringLiteral("Airtel"));

    // The first trigger fires on updates only; the delete needs one of its own.
    exec(QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON Bill BEGIN SELECT RAISE(ABORT, 'locked'); END"));
    grid.selectRows({0, 1});
    EXPECT_FALSE(grid.deleteSelectedRows());
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("kept")));
    EXPECT_EQ(grid.rows()->rowCount(), 2);
}

// After the two "Airtel" rows come "Row 0" to "Row 2" as grid rows 2 to 4, so grid row 3 shows
// "Row 1".
TEST_F(DataGridTest, DeleteKeyAsksOnceForTheSelectedRowsAndDoubleClickIsRaised)
{
    for (int i = 0; i < 3; ++i)
        exec(QStringLiteral("INSERT INTO Bill (Uid, Agent) VALUES (?, ?)"), {alice, QStringLiteral("Row %1").arg(i)});
    grid.bind(gConnection, QStringLiteral("Bill"), alice);
    grid.resize(800, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));

    int clicks = 0;
    QObject::connect(&grid, &DataGrid::DblClick, [&] { ++clicks; });
    const QRect cell = grid.visualRect(grid.rows()->index(3, 1));
    // The single click comes first, as it does with a real mouse, and makes the cell current. That
    // is the state in which a view may start a delayed edit.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::qWait(QApplication::doubleClickInterval() + 100); // a delayed edit would have started by now
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(grid.currentRowNumber(), 3);
    EXPECT_EQ(grid.currentValue(1).toString(), QStringLiteral("Row 1"));
    EXPECT_TRUE(grid.findChildren<QLineEdit*>().isEmpty()) << "a double click started an edit";

    grid.clearSelectedRows();
    // Takes away the second "Airtel", "Row 1" and "Row 2". The gap at row 2 makes this two
    // separate runs of rows, still with one question.
    grid.selectRows({1, 3, 4});
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(deleteQuestions, 1);
    QStringList left;
    for (int r = 0; r < grid.rows()->rowCount(); ++r)
        left << grid.rows()->text(r, 1);
    EXPECT_EQ(left, (QStringList{"Airtel", "Row 0"}));
    EXPECT_EQ(agents(alice), left);
}

TEST_F(DataGridTest, TypingIntoACellAndPressingEnterGoesThroughTheQuestionToTheTable)
{
    grid.resize(800, 300);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setCurrentIndex(grid.rows()->index(1, 2)); // BillNo of the second row
    grid.setFocus();
    QTest::keyClicks(&grid, QStringLiteral("9"));   // typing starts the edit with the typed text
    // The editor is a child of the grid only while a cell is being edited, so finding it proves
    // that the key press opened one.
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("1"));
    QTest::keyClick(editor, Qt::Key_Return);
    processEvents(); // the view commits an edit ended by Enter from the event loop
    EXPECT_EQ(updateQuestions, 1);
    // The 9 replaced the old 7 and the 1 followed it, giving 91 in the second row; the first row
    // keeps its 7.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(BillNo) FROM Bill WHERE Uid = ?"), {alice}).toString(), QStringLiteral("7,91"));

    refuseEdits = true;
    grid.setCurrentIndex(grid.rows()->index(0, 2));
    QTest::keyClicks(&grid, QStringLiteral("5"));
    // Looked up again, because the view makes a new editor for each edit and the earlier pointer
    // must not be used.
    editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Tab ends the edit and commits it like Enter. The question is asked a second time, and after
    // the refusal both cell and table are still at 7.
    QTest::keyClick(editor, Qt::Key_Tab);
    processEvents();
    EXPECT_EQ(updateQuestions, 2);
    EXPECT_EQ(grid.rows()->text(0, 2), QStringLiteral("7"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(BillNo) FROM Bill WHERE Uid = ?"), {alice}).toString(), QStringLiteral("7,91"));
}

TEST_F(DataGridTest, ATableThatCannotBeReadLeavesTheGridEmpty)
{
    // SetUp has already bound the grid to Bill, so a failed bind must also clear the rows and
    // columns shown before.
    EXPECT_FALSE(grid.bind(gConnection, QStringLiteral("NoSuchTable"), alice));
    EXPECT_EQ(grid.rows()->rowCount(), 0);
    EXPECT_EQ(grid.rows()->columnCount(), 0);
    EXPECT_FALSE(grid.rows()->lastError().isEmpty());
}

// Alice's bills "Bill 0" ... and as many of bob's, entered in turns.
void addInterleavedBills(qint64 alice, qint64 bob, int each)
{
    // n counts from 0 to 2 * each - 1; even numbers go to alice, odd ones to bob, and i / 2 drops
    // the remainder. So i = 4 is alice's "Bill 2" and i = 5 bob's. The values are bound in the
    // order last number, bob, alice. With each = 0 the starting row would still be inserted, so it
    // must be at least 1. A failed ASSERT leaves this helper only, not the test that called it.
    Database& db = gConnection;
    ASSERT_EQ(db.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                        "INSERT INTO Bill (Uid, Agent, BillNo) SELECT CASE WHEN i % 2 THEN ? ELSE ? END, "
                                        "'Bill ' || (i / 2), 'No ' || (i / 2) FROM n"),
                         {2 * each - 1, bob, alice}),
              DbStatus::Ok);
}

TEST_F(DataGridTest, ALongRegisterOpensWithEveryRowAndReadsTheValuesAsTheyAreShown)
{
    // Without the two "Airtel" rows, alice's grid row r is exactly "Bill r", which the checks
    // below build on.
    exec(QStringLiteral("DELETE FROM Bill"));
    addInterleavedBills(alice, bob, 3000);
    grid.bind(gConnection, QStringLiteral("Bill"), alice);
    DataGridModel* m = grid.rows();
    ASSERT_EQ(m->rowCount(), 3000);
    // The row count is known at once, but the values of at most 300 of the 3000 rows may have been
    // read by now.
    EXPECT_LE(m->rowsHeld(), 300) << "values were read ahead of being shown";
    // Jumps from the end to the start and into the middle, so the values cannot come from reading
    // forward only.
    for (int r : {2999, 0, 1500, 1})
        EXPECT_EQ(m->text(r, 1), QStringLiteral("Bill %1").arg(r));
    for (int r = 0; r < m->rowCount(); ++r) {
        ASSERT_EQ(m->value(r, 0).toLongLong(), alice);
        if (r > 0) {
            ASSERT_LT(m->rowId(r - 1), m->rowId(r));
        }
    }
    EXPECT_LE(m->rowsHeld(), 32 * 128) << "every row read stayed in memory";

    // Scrolling to the end shows the last row.
    grid.resize(800, 400);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    // Ctrl+End goes to the last row, whose values must be read at that moment if they are not
    // held.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    processEvents();
    EXPECT_EQ(grid.currentRowNumber(), 2999);
    EXPECT_EQ(grid.currentValue(1).toString(), QStringLiteral("Bill 2999"));
    EXPECT_TRUE(grid.viewport()->rect().contains(grid.visualRect(m->index(2999, 1))));
}

TEST_F(DataGridTest, EditsAndDeletesFarDownALongRegisterReachExactlyTheirRows)
{
    exec(QStringLiteral("DELETE FROM Bill"));
    addInterleavedBills(alice, bob, 3000);
    grid.bind(gConnection, QStringLiteral("Bill"), alice);
    ASSERT_TRUE(edit(2500, QStringLiteral("Agent"), QStringLiteral("Edited")));
    // BillNo was not edited, so it tells which bill got the new name: "No 2500" and no other.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(BillNo) FROM Bill WHERE Agent = 'Edited'")).toString(), QStringLiteral("No 2500"));

    // A row another window deleted reads empty and takes no edit.
    exec(QStringLiteral("DELETE FROM Bill WHERE rowid = ?"), {grid.rows()->rowId(2800)});
    EXPECT_TRUE(grid.rows()->text(2800, 1).isEmpty());
    EXPECT_FALSE(edit(2800, QStringLiteral("Agent"), QStringLiteral("Lost")));
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("no longer")));

    // Every third row: far more runs of rows than a view is told of one by one.
    QList<int> doomed;
    // Rows 0, 3, 6 up to 2997, 1000 in all. Neither 2500 nor 2800 is among them, as both leave 1
    // when divided by 3.
    for (int r = 0; r < 3000; r += 3)
        doomed << r;
    grid.selectRows(doomed);
    ASSERT_TRUE(grid.deleteSelectedRows());
    EXPECT_EQ(deleteQuestions, 1);
    // The grid still counts the row deleted behind its back: 3000 - 1000 = 2000, while the table
    // has 1999.
    EXPECT_EQ(grid.rows()->rowCount(), 2000);
    EXPECT_EQ(count(alice), 1999); // less the one deleted behind the grid's back
    EXPECT_EQ(count(bob), 3000);
    // The LIKE keeps out the bill named "Edited": its sixth letter on is "d", which casts to 0 and
    // would count as a multiple of 3.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Bill WHERE Uid = ? AND Agent LIKE 'Bill %' AND CAST(substr(Agent, 6) AS INTEGER) % 3 = 0"), {alice}).toInt(), 0);
    for (int r : {0, 1, 1999})
        EXPECT_EQ(grid.rows()->text(r, 2), QStringLiteral("No %1").arg(r / 2 * 3 + r % 2 + 1));
    EXPECT_TRUE(grid.selectedRowNumbers().isEmpty());
}

TEST_F(DataGridTest, WholeNumbersAndDecimalsAreStoredExactlyOrRefused)
{
    exec(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, NoShares, TotalAmt) VALUES (?, 'ABC', 9007199254740992, 1000)"),
         {alice});
    grid.bind(gConnection, QStringLiteral("MarketShare"), alice);
    // Unchanged is accepted without a question; only Stored asks, and only Refused warns.
    enum Outcome { Stored, Unchanged, Refused };
    // The cases build on each other: each starts from the value the one before left, so a refused
    // case expects that earlier value in held and shown. The first goes from 2^53 to 2^53 + 1,
    // which are the same number as doubles; a comparison by way of double would take the cell for
    // unchanged.
    struct Case {
        const char* column; // NoShares is INTEGER, TotalAmt REAL
        const char* typed;
        Outcome outcome;
        const char* held;   // typeof and value in the table afterwards
        const char* shown;  // and in the grid
    } cases[] = {
        {"NoShares", "9007199254740993", Stored, "integer:9007199254740993", "9007199254740993"}, // 2^53 + 1
        {"NoShares", "9007199254740993", Unchanged, "integer:9007199254740993", "9007199254740993"},
        {"NoShares", "9007199254740992", Stored, "integer:9007199254740992", "9007199254740992"},
        {"NoShares", "9223372036854775807", Stored, "integer:9223372036854775807", "9223372036854775807"}, // 2^63 - 1
        {"NoShares", "9223372036854775808", Refused, "integer:9223372036854775807", "9223372036854775807"},
        {"NoShares", "-9223372036854775808", Stored, "integer:-9223372036854775808", "-9223372036854775808"},
        {"NoShares", "-9223372036854775809", Refused, "integer:-9223372036854775808", "-9223372036854775808"},
        {"NoShares", " +42 ", Stored, "integer:42", "42"},
        {"NoShares", "42.5", Refused, "integer:42", "42"},
        {"TotalAmt", "9007199254740993", Refused, "real:1000.0", "1000"},
        {"TotalAmt", "1234567890123456", Refused, "real:1000.0", "1000"}, // 16 digits: a REAL would round it
        {"TotalAmt", "1000.00", Unchanged, "real:1000.0", "1000"},
        {"TotalAmt", "123456789012345", Stored, "real:123456789012345.0", "123456789012345"}, // 15 digits are kept
        {"TotalAmt", "12345678901.2345", Stored, "real:12345678901.2345", "12345678901.2345"},
        {"TotalAmt", "-2.0625", Stored, "real:-2.0625", "-2.0625"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " <- " + c.typed);
        const QString column = QString::fromLatin1(c.column);
        const int questionsBefore = updateQuestions;
        EXPECT_EQ(edit(0, column, QString::fromLatin1(c.typed)), c.outcome != Refused);
        // The difference is used because the counter runs on through all the cases.
        EXPECT_EQ(updateQuestions - questionsBefore, c.outcome == Stored ? 1 : 0);
        if (c.outcome == Refused) {
            const auto box = ui->takeBox();
            EXPECT_TRUE(box.prompt.contains(QString::fromLatin1(c.typed))) << box.prompt.toStdString();
            EXPECT_EQ(box.style & Msg::Exclamation, Msg::Exclamation);
        }
        // A column name cannot be bound as a value, so it is put into the text, where arg() fills
        // both places. typeof keeps integer 42 apart from real 42.0.
        EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(%1) || ':' || %1 FROM MarketShare").arg(column)).toString(),
                  QString::fromLatin1(c.held));
        EXPECT_EQ(grid.rows()->text(0, grid.rows()->columnIndex(column)), QString::fromLatin1(c.shown));
    }
}

// parseTyped is static and needs neither table nor grid, so this test does without the fixture.
TEST(DataGridParse, TypedTextsByColumnKind)
{
    // Text keeps its outer spaces, while numbers lose them; a space or comma inside a number is
    // refused. Blank input for a number or date is accepted and gives a null QVariant, which is
    // stored as NULL. 29 February passes for 2024, a leap year, and fails for 2023.
    struct Case {
        ColumnKind kind;
        const char* typed;
        bool ok;
        QVariant stored;
    } cases[] = {
        {ColumnKind::Text, "  spaced ", true, QStringLiteral("  spaced ")},
        {ColumnKind::Integer, " 42 ", true, qlonglong(42)},
        {ColumnKind::Integer, "-7", true, qlonglong(-7)},
        {ColumnKind::Integer, "4 2", false, {}},
        {ColumnKind::Integer, "", true, QVariant()},
        {ColumnKind::Real, "0.25", true, 0.25},
        {ColumnKind::Real, "1,000", false, {}},
        {ColumnKind::Date, "2024-02-29", true, QStringLiteral("2024-02-29")},
        {ColumnKind::Date, "2023-02-29", false, {}},
        {ColumnKind::Date, " ", true, QVariant()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QVariant stored;
        QString why;
        EXPECT_EQ(DataGridModel::parseTyped(c.kind, QString::fromLatin1(c.typed), &stored, &why), c.ok);
        if (c.ok) {
            EXPECT_EQ(stored, c.stored);
        } else {
            // Each refusal must come with a reason, since the user is to be told why the text was
            // turned away.
            EXPECT_FALSE(why.isEmpty());
        }
    }
}

} // namespace
