#pragma once
#include "core/AddDialog.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds one bank account or fixed deposit. A maturity date also puts a note on that day.
class frmAddBank final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddBank(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click(); // "Ok"
    void Command3_Click(); // ".." beside the maturity date

    QLineEdit* Text1 = nullptr;  // Bank Name (required)
    QLineEdit* Text2 = nullptr;  // Branch Name
    QComboBox* Combo1 = nullptr; // Account Type (required)
    QLineEdit* Text3 = nullptr;  // Account No (required)
    QLineEdit* Text4 = nullptr;  // Amount
    QComboBox* cmbCur = nullptr; // written only with an amount
    DateBox* Text5 = nullptr;    // Maturity Period
    QLineEdit* Text6 = nullptr;  // Website Address
    QLineEdit* Text7 = nullptr;  // Phone No
    QLineEdit* Text8 = nullptr;  // ATM PIN No
    QLineEdit* Text9 = nullptr;  // IPIN ID
    QLineEdit* Text10 = nullptr; // IPIN Pass
    QLineEdit* Text11 = nullptr; // TPIN ID
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
};
