/*
 * Shows the Bill table in a register window, refills the grid from a search, and opens the stored
 * file of a row on a double click.
 */
#include "frmBill.h"

#include "AttachmentStore.h"
#include "RegisterSearch.h"
#include "core/modMain.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Grid column whose value is handed to OpenAttachment; it depends on the column order of the table
// and has to change with it.
constexpr int kBillIdColumn = 7;

RegisterLook billLook()
{
    return {QStringLiteral("Bill Details"), QStringLiteral("Bill Details"), QStringLiteral("Bill"), {QStringLiteral("DueOn")},
            QStringLiteral("Maintain your Bills here. This includes your Mobile/Electricity/Gas bills.. Kindly double click "
                           "the row to load the attached document. Search option is available for Agent, Bill No and Bill "
                           "Id fields..")};
}
}

frmBill::frmBill(QWidget* parent) : RegisterWindow(billLook(), parent)
{
    // Sets Text1 and Command1, so it has to run before the connect on Command1.
    addSearchFrame(&Text1, &Command1);
    connect(Command1, &QPushButton::clicked, this, &frmBill::Command1_Click);
    connect(gridMain, &DataGrid::DblClick, this, &frmBill::gridMain_DblClick);
}

void frmBill::Command1_Click()
{
    SearchBills(Text1->text(), gAppPath, *gridMain);
}

void frmBill::gridMain_DblClick()
{
    OpenAttachment(AttachmentKind::Bill, gUserId, gridMain->currentValue(kBillIdColumn).toString());
}
