/*
 * Shows the DocHeader table in a register window, refills the grid from a search, and opens the
 * stored file of a row on a double click.
 */
#include "frmDocument.h"

#include "AttachmentStore.h"
#include "RegisterSearch.h"
#include "core/modMain.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Has to follow the column order of the grid, since the double click reads the document's id by
// this position.
constexpr int kDocIdColumn = 4;

RegisterLook documentLook()
{
    return {QStringLiteral("Documents"), QStringLiteral("Document Details"), QStringLiteral("DocHeader"), {QStringLiteral("Date")},
            QStringLiteral("Maintain your Office/Personal docs here. Anything and everything for future use.. Kindly double "
                           "click the record to view the attached document. Search option is available for Doc Id, Document "
                           "Name and Description fields")};
}
}

frmDocument::frmDocument(QWidget* parent) : RegisterWindow(documentLook(), parent)
{
    addSearchFrame(&Text1, &Command1);
    connect(Command1, &QPushButton::clicked, this, &frmDocument::Command1_Click);
    connect(gridMain, &DataGrid::DblClick, this, &frmDocument::gridMain_DblClick);
}

void frmDocument::Command1_Click()
{
    // The search is given the user's own document folder, because it also looks at the stored
    // files and not just at the table.
    SearchDocuments(Text1->text(), AttachmentFolder(AttachmentKind::Document, gUserId), *gridMain);
}

void frmDocument::gridMain_DblClick()
{
    OpenAttachment(AttachmentKind::Document, gUserId, gridMain->currentValue(kDocIdColumn).toString());
}
