#pragma once
#include "core/AddDialog.h"

class DateBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds one reminder and puts the note "Reminder added:" on its day.
class frmAddReminder final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddReminder(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click(); // "Ok"
    void Command3_Click(); // ".." beside the date

    QLineEdit* Text1 = nullptr;  // Description (required)
    DateBox* Text2 = nullptr;    // Date (required)
    QComboBox* Combo1 = nullptr; // Alert Type (required)
    QLineEdit* Text4 = nullptr;  // Amount
    QComboBox* cmbCur = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;
};
