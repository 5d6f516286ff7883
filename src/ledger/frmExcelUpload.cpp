/*
 * Carries spreadsheet rows into the ledger in two steps, a read and an upload. The read fills
 * m_read and copies its texts into the table; the upload takes m_read and ignores the table, so
 * the two must change together. A successful upload closes the dialog and reopens the ledger
 * window, while a failed one keeps the rows. Preparing a template copy for editing stands apart
 * and leaves m_read alone.
 */
#include "frmExcelUpload.h"

#include "core/modMain.h"
#include "frmExpense.h"
#include "platform/services/Spreadsheet.h"
#include "platform/widgets/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The table never grows to fit a read, so this must not fall below the number of rows
// ReadImportRows can return; sheet rows 2 to 100 make 99.
constexpr int kPreviewRows = 100;
}

frmExcelUpload::frmExcelUpload(QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(QStringLiteral("Excel"));
    auto* outer = new QVBoxLayout(this);
    Frame2 = new QGroupBox(QStringLiteral("Excel Upload"), this);
    outer->addWidget(Frame2);
    auto* column = new QVBoxLayout(Frame2);
    Command1 = new QPushButton(QStringLiteral("Click to load the Excel Sheet for Editing!"), Frame2);
    column->addWidget(Command1);
    Frame1 = new QGroupBox(QStringLiteral("Read from Excel"), Frame2);
    auto* readColumn = new QVBoxLayout(Frame1);
    Command2 = new QPushButton(QStringLiteral("Click to load the Excel Sheet to database!"), Frame1);
    Command2->setDefault(true);
    readColumn->addWidget(Command2);
    MSFG = new QTableWidget(kPreviewRows, 3, Frame1);
    MSFG->horizontalHeader()->hide();
    MSFG->verticalHeader()->hide();
    // Edits typed here would be lost, as the upload reads m_read and not the cells.
    MSFG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFG->setColumnWidth(0, 100);
    MSFG->setColumnWidth(1, 220);
    MSFG->horizontalHeader()->setStretchLastSection(true);
    MSFG->setMinimumSize(440, 260);
    readColumn->addWidget(MSFG);
    column->addWidget(Frame1, 1);
    auto* buttons = new QHBoxLayout;
    Command3 = new QPushButton(QStringLiteral("Upload to Database"), Frame2);
    Command4 = new QPushButton(QStringLiteral("Cancel"), Frame2);
    buttons->addWidget(Command3);
    buttons->addStretch(1);
    buttons->addWidget(Command4);
    column->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmExcelUpload::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmExcelUpload::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmExcelUpload::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmExcelUpload::Command4_Click);
}

// A copy of the shipped template with rows 2 to 100 emptied, opened in the desktop's
// spreadsheet application; the template itself is never changed.
void frmExcelUpload::Command1_Click()
{
    const QString folder = gAppPath + QStringLiteral("/MarketHistory");
    Workbook book;
    const Spreadsheet::Result read = Spreadsheet::read(folder + QStringLiteral("/Expense.xlsx"), book);
    if (!read.ok()) {
        MsgBox(read.message, Msg::Exclamation);
        return;
    }
    // sheet(0) below needs a sheet to exist, even when the template has none.
    if (book.sheetCount() == 0)
        book.addSheet(QStringLiteral("Sheet1"));
    for (int row = kImportFirstRow; row <= kImportLastRow; ++row)
        book.sheet(0).clearRow(row);
    const Spreadsheet::Result shown = Spreadsheet::showInApplication(
        book, folder, QStringLiteral("Expense"), [](const QString& path) { return Dialogs::service().openWithDesktop(path); });
    if (!shown.ok())
        MsgBox(shown.message, Msg::Exclamation);
}

// Empties the cells and m_read together, so that no row can be uploaded that is no longer on view;
// the table keeps its row and column counts.
void frmExcelUpload::clearPreview()
{
    MSFG->clearContents();
    m_read = ImportRead();
}

void frmExcelUpload::Command2_Click()
{
    const QString path = Dialogs::service().pickOpenFile(QString(), QString());
    if (path.isEmpty())
        return; // a cancelled picker changes nothing
    // Cleared after the picker but before the read: a cancel keeps the earlier rows, while a
    // failed read leaves none to upload.
    clearPreview();
    ImportRead read = ReadImportRows(path);
    if (!read.ok) {
        MsgBox(read.message, Msg::Exclamation);
        return;
    }
    m_read = std::move(read);
    for (int i = 0; i < m_read.rows.size(); ++i) {
        const ImportRow& row = m_read.rows[i];
        const QString texts[] = {row.dateText(), row.descriptionText(), row.amountText()};
        // The table owns the items and deletes them when clearContents runs.
        for (int c = 0; c < 3; ++c)
            MSFG->setItem(i, c, new QTableWidgetItem(texts[c]));
    }
}

void frmExcelUpload::Command3_Click()
{
    // The upload is handed the rows alone, so the read's moreRowsAfterLast is copied into the
    // outcome before report() is called.
    ImportOutcome outcome = UploadImportRows(m_read.rows, gBaseCurrency);
    outcome.moreRowsAfterLast = m_read.moreRowsAfterLast;
    // Refused rows turn the message into a warning, yet the dialog still closes as long as the
    // outcome counts as saved.
    const bool allStored = outcome.saved && outcome.refused.isEmpty();
    MsgBox(outcome.report(), allStored ? int(Msg::OKOnly) : int(Msg::Exclamation));
    if (!outcome.saved)
        return; // nothing stored: the rows stay for another try
    close();
    // The ledger window is reopened so that its month is read again with the new amounts.
    frmExpense::reopen();
}

void frmExcelUpload::Command4_Click()
{
    close();
}
