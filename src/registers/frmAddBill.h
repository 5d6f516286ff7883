#pragma once
#include "core/AddDialog.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds one bill, copies its file (if any) into the user's bill folder and puts a note on
// the due date.
class frmAddBill final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddBill(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click(); // "Ok"
    void Command2_Click(); // ".." beside the upload box
    void Command3_Click(); // ".." beside the due date

    QLineEdit* Text1 = nullptr;  // Agent (required)
    QLineEdit* Text2 = nullptr;  // Bill No
    QLineEdit* Text3 = nullptr;  // Amount (required)
    QComboBox* cmbCur = nullptr; // always written
    DateBox* Text4 = nullptr;    // Due On (required)
    QLineEdit* Text5 = nullptr;  // Paid Amount
    QLineEdit* Text6 = nullptr;  // Upload Bill: the file to copy
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};
