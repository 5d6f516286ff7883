/*
 * Checks what the five register windows (Bank, Bill, Password, Address, Document) have in common
 * by running the same steps over one table of cases. Most tests insert rows for alice and bob with
 * plain SQL, open a window through show, act on its grid, and then compare both the grid and the
 * database. Message boxes are answered in advance through ui and checked afterwards with
 * expectBox. Within a loop each window is unloaded at the end of its pass, so the next case starts
 * with its own window and its own table. Alice is the user whose rows the windows show, and bob's
 * rows are there to prove that nothing of his is shown or changed.
 */
#include "RegisterFixture.h"

#include "core/RegisterWindow.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTest>

namespace {

// One register window with what it should look like: where its rows come from, the texts around it
// and the columns it hides. A new register joins the looping tests by getting an entry in
// kRegisters.
struct RegisterCase {
    const char* window;
    const char* table;
    const char* insert; // columns and values after Uid
    const char* caption;
    const char* title;
    const char* help;
    // Column numbers hidden in addition to column 0, Uid, which is hidden in each register and so
    // is not listed. An empty list means that Uid alone is hidden.
    QList<int> alsoHidden;
    // The column that the edit test writes to and the cell test clicks on. It has to be a visible
    // one, because a hidden cell has no rectangle to click.
    const char* editColumn;
};

// Bank's insert leaves out its editColumn, Branch_Name, so that case starts from NULL. The other
// four insert a text into theirs, so both kinds of old value go through the edit test.
const RegisterCase kRegisters[] = {
    {"frmBank", "Bank", "(Uid, Bank_Name, TypeAcc, AccNo, ATM_Pin, IPIN_Pass, TPIN_Id) VALUES (?, 'SBI', 'Savings', '0042', '1234', 'secret', '9876')",
     "Bank Details", "Bank Details",
     "Maintain your Bank details here. You can also add your Saving accounts/Fixed Deposits here.", {10, 12, 13}, "Branch_Name"},
    {"frmBill", "Bill", "(Uid, Agent, Amount, DueOn) VALUES (?, 'Airtel', '450', '2026-03-05')", "Bill Details", "Bill Details",
     "Maintain your Bills here. This includes your Mobile/Electricity/Gas bills.. Kindly double click the row to load the "
     "attached document. Search option is available for Agent, Bill No and Bill Id fields..",
     {}, "Agent"},
    {"frmPassword", "Password", "(Uid, Identity, Uname, Upass) VALUES (?, 'Mail', 'me', 'hunter2')", "Password Management",
     "Password Details", "Maintain your passwords here. Includes Bank/System/Security passwords..", {3}, "Uname"},
    {"frmAddress", "Address", "(Uid, Name, Address, City, PhNo) VALUES (?, 'Ann', '1 Main St', 'Pune', '555')", "Address Details",
     "Address Book", "Maintain all Office/Personal addresses here..", {}, "City"},
    {"frmDocument", "DocHeader", "(Uid, Doc_Name, Description, Date, DocId) VALUES (?, 'Passport', 'scan', '2020-01-02', '')",
     "Documents", "Document Details",
     "Maintain your Office/Personal docs here. Anything and everything for future use.. Kindly double click the record to "
     "view the attached document. Search option is available for Doc Id, Document Name and Description fields",
     {}, "Doc_Name"},
};

// Adds the helpers that turn a RegisterCase into SQL. Table and column names are pasted into the
// statement, since SQL cannot bind them, while the user id is bound.
class RegisterPatternTest : public RegisterFixture {
protected:
    // Two users with two identical rows each.
    void addTwoRowsEach(const RegisterCase& c)
    {
        // Alice's pair goes in before bob's. The rows of a pair differ in nothing but their rowid,
        // so a delete or edit that picked its row by column values would hit both and fail the
        // counts.
        for (qint64 uid : {alice, bob})
            for (int i = 0; i < 2; ++i)
                exec(QStringLiteral("INSERT INTO %1 %2").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.insert)), {uid});
    }
    // Reads editColumn of all the user's rows as one text joined with '|', in rowid order, which
    // the inner SELECT sets up. group_concat skips NULL, so coalesce writes '<null>' to keep each
    // row's place. Two fresh Bill rows give "Airtel|Airtel", two fresh Bank rows "<null>|<null>".
    QStringList columnValues(const RegisterCase& c, qint64 uid)
    {
        return row(QStringLiteral("SELECT group_concat(coalesce(%1, '<null>'), '|') FROM (SELECT %1 FROM %2 WHERE Uid = ? ORDER BY rowid)")
                       .arg(QString::fromLatin1(c.editColumn), QString::fromLatin1(c.table)),
                   {uid});
    }
    // The flags expected on both the delete and the edit question: Yes and No buttons, the
    // information icon, and the second button, No, as the default.
    static constexpr int kQuestion = int(Msg::YesNo) | Msg::Information | Msg::DefaultButton2;
};

TEST_F(RegisterPatternTest, EachRegisterShowsOnlyTheUsersRowsWithUidHiddenAndItsHelpText)
{
    // The main window comes first because the help text, the frame and the client area checked
    // below belong to it. It stays open through the whole loop.
    frmMain* main = show<frmMain>(QStringLiteral("frmMain"));
    for (const RegisterCase& c : kRegisters) {
        SCOPED_TRACE(c.window);
        addTwoRowsEach(c);
        // Shown again on each pass, so that finding it hidden further down is the work of this
        // window's opening and not left over from the one before.
        main->Frame2->show();
        auto* w = show<RegisterWindow>(QString::fromLatin1(c.window));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w->Label1->text(), QString::fromLatin1(c.title));
        EXPECT_EQ(w->gridMain->rows()->table(), QString::fromLatin1(c.table));
        // Four rows are in the table and two are alice's. This is an ASSERT because the loop below
        // reads rows 0 and 1.
        ASSERT_EQ(w->gridMain->rows()->rowCount(), 2);
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(w->gridMain->rows()->value(r, 0).toLongLong(), alice);
        // For Bank the columns 0, 10, 12 and 13 must be hidden and the rest visible; for Bill just
        // column 0. Walking over all columns also catches one that is hidden without being listed.
        for (int col = 0; col < w->gridMain->rows()->columnCount(); ++col)
            EXPECT_EQ(w->gridMain->isColumnVisible(col), col != 0 && !c.alsoHidden.contains(col)) << "column " << col;
        EXPECT_EQ(main->Label2->text(), QString::fromLatin1(c.help));
        // isHidden looks at the frame's own state, so the result does not depend on whether the
        // windows around it are visible.
        EXPECT_TRUE(main->Frame2->isHidden());
        // It sits in the main window's client area.
        EXPECT_NE(main->mdiArea->findChild<RegisterWindow*>(QString::fromLatin1(c.window)), nullptr);
        WindowRegistry::instance().unload(QString::fromLatin1(c.window));
    }
}

TEST_F(RegisterPatternTest, AUserWithoutRowsSeesTheColumnHeadersOnly)
{
    // The one row belongs to bob, while the window opens for alice. The doubled quote is SQL's way
    // of writing a single one inside a text.
    exec(QStringLiteral("INSERT INTO Address (Uid, Name) VALUES (?, 'Bob''s friend')"), {bob});
    auto* w = show<RegisterWindow>(QStringLiteral("frmAddress"));
    EXPECT_EQ(w->gridMain->rows()->rowCount(), 0);
    // The column names must be known even when there is no row to take them from.
    EXPECT_EQ(w->gridMain->rows()->columns(), (QStringList{"Uid", "Name", "Address", "City", "PhNo"}));
}

TEST_F(RegisterPatternTest, YesOnTheDeleteQuestionRemovesOneRowOfOneUserAndNoKeepsIt)
{
    for (const RegisterCase& c : kRegisters) {
        SCOPED_TRACE(c.window);
        addTwoRowsEach(c);
        auto* w = show<RegisterWindow>(QString::fromLatin1(c.window));
        // The two rows look the same in every column, so the rowid of the second is the one way to
        // tell later which of them survived.
        const qint64 kept = w->gridMain->rows()->rowId(1);

        // The answer has to be set before the call that asks, since the question comes up inside
        // deleteSelectedRows.
        ui->answerMessage(Msg::No);
        w->gridMain->selectRows({0});
        EXPECT_FALSE(w->gridMain->deleteSelectedRows());
        expectBox(QStringLiteral("Are you sure you want to delete?"), kQuestion, QStringLiteral("Confirm"));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 2);

        ui->answerMessage(Msg::Yes);
        // Row 0 is not selected again, so this also checks that answering No left the selection as
        // it was.
        EXPECT_TRUE(w->gridMain->deleteSelectedRows());
        expectBox(QStringLiteral("Are you sure you want to delete?"), kQuestion, QStringLiteral("Confirm"));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 1);
        EXPECT_EQ(count(QString::fromLatin1(c.table), bob), 2);
        // With one row left for alice, the query yields a single rowid. It must be that of row 1,
        // which shows that the selected row 0 was the one removed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT rowid FROM %1 WHERE Uid = ?").arg(QString::fromLatin1(c.table)), {alice}).toLongLong(), kept);
        WindowRegistry::instance().unload(QString::fromLatin1(c.window));
    }
}

TEST_F(RegisterPatternTest, ARowIsDeletedThroughItsRecordSelectorOrACellOfItAsAPersonDoes)
{
    frmMain* main = show<frmMain>(QStringLiteral("frmMain"));
    main->resize(1200, 800);
    for (const RegisterCase& c : kRegisters) {
        SCOPED_TRACE(c.window);
        addTwoRowsEach(c);
        // A third row for alice, because this test deletes twice and still needs one left to
        // identify. Row 1 is deleted both times, so the row at 0 must be the last one standing.
        exec(QStringLiteral("INSERT INTO %1 %2").arg(QString::fromLatin1(c.table), QString::fromLatin1(c.insert)), {alice});
        auto* w = show<RegisterWindow>(QString::fromLatin1(c.window));
        // Mouse positions are taken from the laid-out grid, so it has to be on screen before they
        // are computed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w->gridMain));
        DataGrid* grid = w->gridMain;
        const qint64 firstRow = grid->rows()->rowId(0);

        // The record selector is there to be seen and hit.
        QHeaderView* selectors = grid->verticalHeader();
        ASSERT_GE(selectors->width(), 14);
        // Section positions count from the header's viewport, so the click goes there and not to
        // the header itself. The point is the middle of the selector of row 1.
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, {},
                          QPoint(selectors->width() / 2, selectors->sectionViewportPosition(1) + selectors->sectionSize(1) / 2));
        ASSERT_EQ(grid->selectedRowNumbers(), QList<int>{1});
        ui->answerMessage(Msg::No);
        QTest::keyClick(grid, Qt::Key_Delete);
        expectBox(QStringLiteral("Are you sure you want to delete?"), kQuestion, QStringLiteral("Confirm"));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 3);
        ui->answerMessage(Msg::Yes);
        // No new click comes before this second Delete: the row must still be selected after the
        // No.
        QTest::keyClick(grid, Qt::Key_Delete);
        expectBox(QStringLiteral("Are you sure you want to delete?"), kQuestion, QStringLiteral("Confirm"));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 2);

        // A click on a cell, then Delete: that cell's row goes, after the same question.
        const QModelIndex cell = grid->rows()->index(1, grid->rows()->columnIndex(QString::fromLatin1(c.editColumn)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        ui->answerMessage(Msg::Yes);
        QTest::keyClick(grid, Qt::Key_Delete);
        expectBox(QStringLiteral("Are you sure you want to delete?"), kQuestion, QStringLiteral("Confirm"));
        EXPECT_EQ(count(QString::fromLatin1(c.table), alice), 1);
        // Both deletes hit row 1, so the remaining row must be the one that was at 0 from the
        // start.
        EXPECT_EQ(scalar(QStringLiteral("SELECT rowid FROM %1 WHERE Uid = ?").arg(QString::fromLatin1(c.table)), {alice}).toLongLong(),
                  firstRow);
        EXPECT_EQ(count(QString::fromLatin1(c.table), bob), 2);
        WindowRegistry::instance().unload(QString::fromLatin1(c.window));
    }
}

TEST_F(RegisterPatternTest, YesOnTheEditQuestionChangesOneRowOfOneUserAndNoRestoresTheCell)
{
    for (const RegisterCase& c : kRegisters) {
        SCOPED_TRACE(c.window);
        addTwoRowsEach(c);
        auto* w = show<RegisterWindow>(QString::fromLatin1(c.window));
        DataGridModel* m = w->gridMain->rows();
        // The second row is edited, so a change that wrongly went to the first matching row would
        // show up in the comparison.
        const QModelIndex cell = m->index(1, m->columnIndex(QString::fromLatin1(c.editColumn)));
        const QString before = m->text(1, cell.column());
        const QStringList aliceBefore = columnValues(c, alice);

        ui->answerMessage(Msg::No);
        // The edit is written straight to the model, without opening a cell editor. The question
        // comes up inside setData, which returns false when the answer is No.
        EXPECT_FALSE(m->setData(cell, QStringLiteral("edited"), Qt::EditRole));
        expectBox(QStringLiteral("Are you sure you want to Edit the details?"), kQuestion, QStringLiteral("Confirm"));
        // Two places are checked after a No: the text the grid shows here, and the stored values
        // on the next line.
        EXPECT_EQ(m->data(cell, Qt::DisplayRole).toString(), before);
        EXPECT_EQ(columnValues(c, alice), aliceBefore);

        ui->answerMessage(Msg::Yes);
        EXPECT_TRUE(m->setData(cell, QStringLiteral("edited"), Qt::EditRole));
        expectBox(QStringLiteral("Are you sure you want to Edit the details?"), kQuestion, QStringLiteral("Confirm"));
        const QStringList first = aliceBefore.value(0).split(QLatin1Char('|'));
        // The first value stays and the second becomes the new text: Bill goes from
        // "Airtel|Airtel" to "Airtel|edited", Bank from "<null>|<null>" to "<null>|edited".
        EXPECT_EQ(columnValues(c, alice), QStringList{first.value(0) + QStringLiteral("|edited")});
        EXPECT_EQ(columnValues(c, bob), aliceBefore); // bob's two rows equal alice's former ones
        WindowRegistry::instance().unload(QString::fromLatin1(c.window));
    }
}

TEST_F(RegisterPatternTest, TheGridTakesTheMainWindowsWidthLessTwiceItsSidePanel)
{
    frmMain* main = show<frmMain>(QStringLiteral("frmMain"));
    main->resize(1400, 800);
    auto* w = show<RegisterWindow>(QStringLiteral("frmBill"));
    EXPECT_EQ(w->gridMain->width(), 1400 - 2 * main->Picture2->width());

    // Narrower than twice the panel: the width cannot be set and the grid keeps its designed one.
    WindowRegistry::instance().unload(QStringLiteral("frmBill"));
    // Makes the window 50 pixels narrower than two panels. With a panel of 100 it would be 150
    // wide, and 150 - 200 leaves -50 for the grid.
    main->resize(main->Picture2->width() * 2 - 50, 800);
    // Confirms that the window really took the small size. If a minimum size had kept it wider,
    // the check below would not be testing the narrow case.
    ASSERT_LT(main->registerGridWidth(), 0);
    w = show<RegisterWindow>(QStringLiteral("frmBill"));
    EXPECT_EQ(w->gridMain->width(), RegisterWindow::DesignedGridWidth);
}

} // namespace
