#pragma once
#include "core/AddDialog.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Records one salary payment: its date, the company, the bank account it was paid into,
// the amount and currency, and optionally the slip, copied into the user's salary folder.
// A saved payment puts "Salary credited:" and the amount on its day.
class frmAddSalary final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddSalary(QWidget* parent = nullptr);

    void Form_Load() override;
    void Combo1_Click();   // a bank picked: its accounts
    void Command1_Click(); // ".." beside the slip
    void Command2_Click(); // "Ok"
    void Command3_Click(); // ".." beside the date

    DateBox* Text1 = nullptr;    // Month (required)
    QComboBox* Combo3 = nullptr; // Company (required; typed or picked)
    QComboBox* Combo1 = nullptr; // Bank (required)
    QComboBox* Combo2 = nullptr; // Account No (required)
    QLineEdit* Text3 = nullptr;  // Amount (required)
    QComboBox* cmbCur = nullptr;
    QLineEdit* Text5 = nullptr;  // Upload Slip
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
};
