/*
 * Works the Excel import window as a user would: it clicks the buttons, lets ui stand in for the
 * file picker, the message boxes and the desktop, and then looks at the preview grid, the messages
 * and the table. Command1 opens a copy of the template, Command2 reads a workbook into the
 * preview, Command3 stores what was read and Command4 closes. Boxes pile up in ui, so a test must
 * take the earlier ones before it can check a later one.
 */
#include "LedgerWindowFixture.h"

#include "ledger/frmExcelUpload.h"
#include "platform/services/Spreadsheet.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ImportWindowTest : public LedgerWindowFixture {
protected:
    void SetUp() override
    {
        LedgerWindowFixture::SetUp();
        // The shipped template, with a row a user left in it.
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
        s.setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
        s.setCell(1, 2, CellValue::fromText(QStringLiteral("Description")));
        s.setCell(1, 3, CellValue::fromText(QStringLiteral("Amount")));
        // Rows 2 and 100 are the two ends of the range that a copy has emptied; row 101 lies just
        // outside it and must be kept.
        s.setCell(2, 1, CellValue::fromDateTime(QDate(2020, 1, 1)));
        s.setCell(100, 3, CellValue::fromNumber(9));
        s.setCell(101, 1, CellValue::fromText(QStringLiteral("below the rows")));
        ASSERT_TRUE(Spreadsheet::write(book, templatePath()).ok());
    }
    QString templatePath() const { return appPath() + QStringLiteral("/MarketHistory/Expense.xlsx"); }

    // The window is reached through the day menu of the ledger, so a ledger must be open first.
    // The result is null when no import window came up.
    frmExcelUpload* openImport(frmExpense* ledger)
    {
        dayMenu(ledger, 1, QStringLiteral("Upload Excel"));
        return window<frmExcelUpload>("frmExcelUpload");
    }
    // Entry i goes to sheet row i + 2. Only column A gets a header, and the rows are still read,
    // because the columns are taken by position.
    QString rows(const std::vector<std::array<CellValue, 3>>& cells, const QString& name)
    {
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("Sheet1"));
        s.setCell(1, 1, CellValue::fromText(QStringLiteral("Date")));
        for (std::size_t i = 0; i < cells.size(); ++i)
            for (int c = 0; c < 3; ++c)
                s.setCell(int(i) + 2, c + 1, cells[i][std::size_t(c)]);
        const QString path = appPath() + QLatin1Char('/') + name;
        EXPECT_TRUE(Spreadsheet::write(book, path).ok());
        return path;
    }
    // Row 0 of the grid shows sheet row 2. A grid cell that was never filled has no item and reads
    // as an empty text, just like an emptied one.
    QString cell(frmExcelUpload* w, int row, int column)
    {
        QTableWidgetItem* item = w->MSFG->item(row, column);
        return item ? item->text() : QString();
    }
};

// A copy takes the next free name: with Expense.xlsx in place, the first click makes "Expense
// (2).xlsx" and the second "Expense (3).xlsx".
TEST_F(ImportWindowTest, TemplateOpensAsAFreshCopyWithItsRowsEmptied)
{
    frmExcelUpload* w = openImport(openLedger());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Excel"));
    w->Command1->click();
    ASSERT_EQ(ui->openedWithDesktop.size(), 1u);
    const QString copy = ui->openedWithDesktop.front();
    EXPECT_EQ(copy, appPath() + QStringLiteral("/MarketHistory/Expense (2).xlsx"));
    Workbook book;
    ASSERT_TRUE(Spreadsheet::read(copy, book).ok());
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(s.cell(1, 3).text(), QStringLiteral("Amount"));
    EXPECT_EQ(s.lastRow(), 101); // rows 2 to 100 emptied, the rest as shipped
    EXPECT_TRUE(s.cell(2, 1).isEmpty());
    EXPECT_TRUE(s.cell(100, 3).isEmpty());
    Workbook shipped;
    ASSERT_TRUE(Spreadsheet::read(templatePath(), shipped).ok());
    EXPECT_EQ(shipped.sheet(0).cell(100, 3).number(), 9); // the template itself is untouched

    // No application to open it: the user is told where the copy is.
    ui->setDesktopOpenResult(false);
    w->Command1->click();
    const auto box = ui->takeBox();
    EXPECT_TRUE(box.prompt.contains(QDir::toNativeSeparators(appPath() + QStringLiteral("/MarketHistory/Expense (3).xlsx"))))
        << box.prompt.toStdString();

    // With the template gone there is nothing to copy, and the message names the missing file.
    QFile::remove(templatePath());
    w->Command1->click();
    EXPECT_TRUE(ui->takePrompt().contains(QStringLiteral("Expense.xlsx")));
}

// A second read replaces the rows of the first. The preview also shows the row without an amount,
// since rows are checked only on upload; of sheet rows 2 to 4, row 3 is then refused.
TEST_F(ImportWindowTest, ReadPreviewsAndUploadStoresInTheBaseCurrency)
{
    amount(QDate(2026, 3, 5), QStringLiteral("already there"), 10);
    const QString first = rows({{CellValue::fromDateTime(QDate(2026, 3, 1)), CellValue::fromText(QStringLiteral("first book")), CellValue::fromNumber(1)}},
                               QStringLiteral("first.xlsx"));
    const QString second = rows({{CellValue::fromDateTime(QDate(2026, 3, 2)), CellValue::fromText(QStringLiteral("Groceries")), CellValue::fromNumber(150)},
                                 {CellValue::fromDateTime(QDate(2026, 3, 3)), CellValue::fromText(QStringLiteral("no amount")), CellValue()},
                                 {CellValue::fromDateTime(QDate(2026, 3, 5)), CellValue::fromText(QStringLiteral("Bonus")), CellValue::fromNumber(-2000)}},
                                QStringLiteral("second.xlsx"));
    frmExpense* ledger = openLedger();
    frmExcelUpload* w = openImport(ledger);
    ui->answerFile(first);
    w->Command2->click();
    // Each click on Command2 leaves a box, even when the picker is cancelled; it has to be taken
    // so that the report can be checked later.
    ui->takeBox();
    EXPECT_EQ(cell(w, 0, 1), QStringLiteral("first book"));
    ui->answerFile(second);
    w->Command2->click();
    ui->takeBox();
    EXPECT_EQ(cell(w, 0, 0), DateText::toShort(QDate(2026, 3, 2)));
    EXPECT_EQ(cell(w, 0, 2), QStringLiteral("150"));
    EXPECT_EQ(cell(w, 1, 1), QStringLiteral("no amount"));
    EXPECT_EQ(cell(w, 2, 2), QStringLiteral("-2000"));
    EXPECT_EQ(cell(w, 3, 0), QString());
    EXPECT_EQ(w->MSFG->rowCount(), 100);

    // A cancelled picker keeps what was read.
    ui->answerFile(QString());
    w->Command2->click();
    ui->takeBox();
    EXPECT_EQ(w->rowsRead().size(), 3);

    // The currency changes after the window was opened and the rows were read, so the EUR rows
    // below prove that it is looked up on upload.
    gBaseCurrency = QStringLiteral("EUR");
    w->Command3->click();
    // Pending events are run so that the closing of the window is complete before it is looked up.
    processEvents();
    const auto report = ui->takeBox();
    EXPECT_EQ(report.prompt, QStringLiteral("Sucessfully Updated..\n\n2 rows stored.\n\nRows not stored:\nRow 3: no amount."));
    EXPECT_EQ(report.style, int(Msg::Exclamation));
    EXPECT_EQ(window<frmExcelUpload>("frmExcelUpload"), nullptr);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("Curr = 'EUR'")), 2);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator"), QStringLiteral("SpendOnItem = 'first book'")), 0);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 3);
    // The ledger was closed and loaded again.
    frmExpense* reloaded = frmExpense::loaded();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, ledger);
    EXPECT_EQ(reloaded->cmbCur->currentText(), QStringLiteral("EUR"));
    // Bonus was stored as -2000; the ledger shows a negative amount as money received, without the
    // sign.
    EXPECT_EQ(receivedMark(reloaded, 5), 2000);
}

// A failed read also drops the rows of an earlier good one. Otherwise Command3 would store rows
// from a file that is no longer the one chosen.
TEST_F(ImportWindowTest, NotAWorkbookLeavesThePreviewEmpty)
{
    const QString good = rows({{CellValue::fromDateTime(QDate(2026, 3, 2)), CellValue::fromText(QStringLiteral("x")), CellValue::fromNumber(1)}},
                              QStringLiteral("good.xlsx"));
    const QString bad = appPath() + QStringLiteral("/bad.xls");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last hex escape ends at the space, which is no hex digit. The write stops at the closing
    // null, and no byte before it is zero.
    f.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 not really");
    f.close();
    frmExcelUpload* w = openImport(openLedger());
    ui->answerFile(good);
    w->Command2->click();
    ui->takeBox();
    ui->answerFile(bad);
    w->Command2->click();
    ui->takeBox();
    // A failed read leaves a second box after the usual one, and it is the second that names the
    // file.
    const auto box = ui->takeBox();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("bad.xls"))) << box.prompt.toStdString();
    EXPECT_EQ(box.style, int(Msg::Exclamation));
    EXPECT_EQ(cell(w, 0, 1), QString());
    EXPECT_TRUE(w->rowsRead().isEmpty());

    // Upload without rows: nothing stored, said so, the ledger reloaded.
    w->Command3->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Sucessfully Updated..\n\n0 rows stored."));
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
}

TEST_F(ImportWindowTest, DamagedSpreadsheetsAreRefusedAndNothingIsStored)
{
    const QString good = rows({{CellValue::fromDateTime(QDate(2026, 3, 2)), CellValue::fromText(QStringLiteral("x")), CellValue::fromNumber(1)}},
                              QStringLiteral("good.xlsx"));
    frmExcelUpload* w = openImport(openLedger());
    for (const char* name : {"crashes-reader-1.xls", "crashes-reader-2.xls", "exhausts-memory-1.xls", "exhausts-memory-2.xls"}) {
        // The good file is read again in each pass, so that there is a row to clear each time; the
        // ASSERT below makes sure of it.
        ui->answerFile(good);
        w->Command2->click();
        ui->takeBox();
        ASSERT_EQ(w->rowsRead().size(), 1);
        ui->answerFile(QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/damaged/") + QString::fromLatin1(name));
        w->Command2->click();
        ui->takeBox();
        const auto box = ui->takeBox();
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("%1 cannot be read").arg(QString::fromLatin1(name)))) << box.prompt.toStdString();
        EXPECT_EQ(box.style, int(Msg::Exclamation));
        EXPECT_TRUE(w->rowsRead().isEmpty()) << name;
        EXPECT_EQ(cell(w, 0, 1), QString()) << name;
    }
    w->Command3->click();
    EXPECT_EQ(ui->takePrompt(), QStringLiteral("Sucessfully Updated..\n\n0 rows stored."));
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
}

TEST_F(ImportWindowTest, CancelClosesWithoutStoring)
{
    const QString good = rows({{CellValue::fromDateTime(QDate(2026, 3, 2)), CellValue::fromText(QStringLiteral("x")), CellValue::fromNumber(1)}},
                              QStringLiteral("good.xlsx"));
    frmExcelUpload* w = openImport(openLedger());
    ui->answerFile(good);
    w->Command2->click();
    ui->takeBox();
    // Reading a workbook writes nothing to the table, so closing the window here has nothing to
    // undo.
    w->Command4->click();
    processEvents();
    EXPECT_EQ(window<frmExcelUpload>("frmExcelUpload"), nullptr);
    EXPECT_EQ(count(QStringLiteral("ExpCalculator")), 0);
}

} // namespace
