#pragma once
#include "core/AddDialog.h"

class DateBox;
class QLineEdit;
class QPushButton;

// Adds one share holding to MarketShare. The numbers are checked before the insert, so a
// count or a price that is not a number stores nothing.
class frmAddNewMarketShare final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddNewMarketShare(QWidget* parent = nullptr);

    void Command1_Click(); // "Ok"
    void Command2_Click(); // ".." beside the date

    QLineEdit* Text1 = nullptr; // Market Symbol (required)
    QLineEdit* Text2 = nullptr; // Description (required)
    QLineEdit* Text3 = nullptr; // Share Price (required)
    QLineEdit* Text4 = nullptr; // No of Shares (required)
    QLineEdit* Text5 = nullptr; // Total amount
    DateBox* Text6 = nullptr;   // Date
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
};
