#pragma once
#include "core/RegisterWindow.h"

class QLineEdit;
class QPushButton;

// The bill register; a double click opens the row's stored bill (BillId, column 7).
class frmBill final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmBill(QWidget* parent = nullptr);

    void Command1_Click(); // "Search"
    void gridMain_DblClick();

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
