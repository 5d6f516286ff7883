// Selecting whole rows and deleting them as a person does: clicks on the record selectors,
// clicks on cells, keys.
#include "core/modMain.h"
#include "platform/widgets/DataGrid.h"
#include "GridFixture.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

// Each user gets six bills, "Bill 0" to "Bill 5", entered in turns, so alice's rows in the table
// have bob's between them. A delete that ran over a range of rowids instead of the chosen ones
// would take some of bob's as well.
class DataGridSelectionTest : public TwoUsersFixture {
protected:
    void SetUp() override
    {
        TwoUsersFixture::SetUp();
        for (int i = 0; i < 6; ++i)
            for (qint64 uid : {alice, bob})
                exec(QStringLiteral("INSERT INTO Bill (Uid, Agent) VALUES (?, ?)"), {uid, QStringLiteral("Bill %1").arg(i)});
        grid.bind(gConnection, QStringLiteral("Bill"), alice);
        grid.setColumnVisible(0, false);
        // The answer goes back through the pointer while the signal is being raised, so the test
        // sets refuseDeletes before it presses the key. The lambda holds the fixture, which also
        // owns the grid that calls it.
        QObject::connect(&grid, &DataGrid::BeforeDelete, [this](bool* cancel) {
            ++deleteQuestions;
            *cancel = refuseDeletes;
        });
        grid.resize(700, 400);
        grid.show();
        // Clicks are aimed by the geometry of sections and cells, which is settled once the window
        // is up. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // A click on the record selector of a row, as a person aims at it: in its middle.
    void clickSelector(int row, Qt::KeyboardModifiers keys = {})
    {
        QHeaderView* selectors = grid.verticalHeader();
        // sectionViewportPosition already allows for scrolling, so the point fits the viewport
        // that receives the click.
        const QPoint middle(selectors->width() / 2, selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2);
        QTest::mouseClick(selectors->viewport(), Qt::LeftButton, keys, middle);
    }
    void clickCell(int row, int column)
    {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.rows()->index(row, column)).center());
    }
    QStringList agents(qint64 uid)
    {
        // The inner SELECT puts the names in rowid order before they are joined. Without rows the
        // result is NULL, which becomes an empty list and not a list of one empty name. A name
        // with a comma in it would come apart here.
        return scalar(QStringLiteral("SELECT group_concat(Agent, ',') FROM (SELECT Agent FROM Bill WHERE Uid = ? ORDER BY rowid)"), {uid})
            .toString()
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    QStringList shownAgents()
    {
        QStringList out;
        // Reads the model and not the table; compared with agents(), it tells whether both agree
        // after a delete.
        for (int r = 0; r < grid.rows()->rowCount(); ++r)
            out << grid.rows()->text(r, 1);
        return out;
    }

    DataGrid grid;
    int deleteQuestions = 0;
    bool refuseDeletes = false;
};

TEST_F(DataGridSelectionTest, TheRecordSelectorIsWideEnoughToHitAndSelectsItsRow)
{
    EXPECT_GE(grid.verticalHeader()->width(), 14);
    clickSelector(2);
    EXPECT_EQ(grid.selectedRowNumbers(), QList<int>{2});
    EXPECT_EQ(grid.currentRowNumber(), 2);
    // Ctrl adds a row and takes one away; Shift takes the rows from the last one clicked.
    clickSelector(4, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowNumbers(), (QList<int>{2, 4}));
    // Row 2 loses its selection but remains the start for the next Shift click. Counted from row
    // 4, that click would give only 4 and 5.
    clickSelector(2, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowNumbers(), QList<int>{4});
    clickSelector(5, Qt::ShiftModifier); // from 2, the row last clicked
    EXPECT_EQ(grid.selectedRowNumbers(), (QList<int>{2, 3, 4, 5}));
    // A click on a cell takes the place of the selected rows.
    clickCell(5, 1);
    EXPECT_TRUE(grid.selectedRowNumbers().isEmpty());
    EXPECT_EQ(grid.currentRowNumber(), 5);
}

TEST_F(DataGridSelectionTest, ASelectedRowShowsSelectedInItsCellsAndItsRecordSelector)
{
    clickSelector(1);
    clickSelector(3, Qt::ControlModifier);
    processEvents();
    QHeaderView* selectors = grid.verticalHeader();
    const QImage selectorPicture = selectors->grab().toImage();
    const QImage cellPicture = grid.viewport()->grab().toImage();
    const QColor highlight = grid.palette().color(QPalette::Active, QPalette::Highlight);
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const bool selected = row == 1 || row == 3;
        // Off the marker in the middle, and off the cell's text.
        const int y = selectors->sectionViewportPosition(row) + selectors->sectionSize(row) / 2;
        EXPECT_EQ(QColor(selectorPicture.pixel(selectors->width() - 4, y)) == highlight, selected);
        // Column 2 was given no value by SetUp, so there is no text that could cover the pixel
        // near its right edge.
        const QRect cell = grid.visualRect(grid.rows()->index(row, 2));
        EXPECT_EQ(QColor(cellPicture.pixel(cell.right() - 2, cell.center().y())) == highlight, selected);
    }
}

TEST_F(DataGridSelectionTest, DeleteAsksOnceAndRemovesExactlyTheRowsSelectedBySelectors)
{
    clickSelector(1);
    clickSelector(3, Qt::ControlModifier);
    clickSelector(4, Qt::ControlModifier);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(deleteQuestions, 1);
    // Rows 1, 3 and 4 go in one delete. Removing them singly by row numbers that shift after each
    // removal would leave other bills than 0, 2 and 5.
    const QStringList left{"Bill 0", "Bill 2", "Bill 5"};
    EXPECT_EQ(shownAgents(), left);
    EXPECT_EQ(agents(alice), left);
    EXPECT_EQ(agents(bob).size(), 6);
    EXPECT_TRUE(grid.selectedRowNumbers().isEmpty());
}

TEST_F(DataGridSelectionTest, DeleteOnACellWithoutSelectedRowsRemovesThatCellsRowAfterTheQuestion)
{
    clickCell(3, 1);
    refuseDeletes = true;
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(deleteQuestions, 1);
    EXPECT_EQ(agents(alice).size(), 6);

    refuseDeletes = false;
    // No new click: the refused delete must have left the current cell on row 3.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(deleteQuestions, 2);
    const QStringList left{"Bill 0", "Bill 1", "Bill 2", "Bill 4", "Bill 5"};
    EXPECT_EQ(agents(alice), left);
    EXPECT_EQ(shownAgents(), left);
    EXPECT_EQ(agents(bob).size(), 6);
}

TEST_F(DataGridSelectionTest, DeleteWhileEditingACellEditsInsteadOfDeleting)
{
    clickCell(2, 1);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Home puts the cursor before the B and drops any selection of the text, so Delete takes one
    // letter and not the whole name.
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(editor->text(), QStringLiteral("ill 2"));
    EXPECT_EQ(deleteQuestions, 0);
    EXPECT_EQ(agents(alice).size(), 6);
}

TEST_F(DataGridSelectionTest, TheCornerButtonAndCtrlASelectEveryRow)
{
    auto* corner = grid.findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseClick(corner, Qt::LeftButton);
    EXPECT_EQ(grid.selectedRowNumbers(), (QList<int>{0, 1, 2, 3, 4, 5}));

    clickCell(0, 1);
    // Stops the test if the corner button's selection is still there, because the count after
    // Ctrl+A would then prove nothing.
    ASSERT_TRUE(grid.selectedRowNumbers().isEmpty());
    QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedRowNumbers().size(), 6);
    refuseDeletes = true;
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(deleteQuestions, 1);
    EXPECT_EQ(agents(alice).size(), 6);
}

} // namespace
