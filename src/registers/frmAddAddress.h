#pragma once
#include "core/AddDialog.h"

class QLineEdit;
class QPushButton;

// Adds one address; only the name is required.
class frmAddAddress final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddAddress(QWidget* parent = nullptr);

    void Command1_Click(); // "Ok"

    QLineEdit* Text1 = nullptr; // Name (required)
    QLineEdit* Text2 = nullptr; // Address
    QLineEdit* Text3 = nullptr; // City
    QLineEdit* Text4 = nullptr; // Phone
    QPushButton* Command1 = nullptr;
};
