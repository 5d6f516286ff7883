#pragma once
#include "LedgerImport.h"
#include "platform/widgets/Form.h"

class QGroupBox;
class QPushButton;
class QTableWidget;

// "Excel": the spreadsheet import. Opens a copy of the template for editing, reads the first
// sheet of a workbook the user picks into the preview, and stores the previewed rows as
// ledger amounts in the base currency.
class frmExcelUpload : public FormDialog {
    Q_OBJECT
public:
    explicit frmExcelUpload(QWidget* parent = nullptr);

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

    // The rows of the last read.
    const QVector<ImportRow>& rowsRead() const { return m_read.rows; }

    QGroupBox* Frame2 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* Command2 = nullptr;
    QTableWidget* MSFG = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;

private:
    void clearPreview();
    ImportRead m_read;
};
