#pragma once
#include "core/AddDialog.h"

class QLineEdit;
class QPushButton;

// Adds one password entry.
class frmAddPassword final : public AddDialog {
    Q_OBJECT
public:
    explicit frmAddPassword(QWidget* parent = nullptr);

    void Command1_Click(); // "Ok"

    QLineEdit* Text1 = nullptr; // Identity (required)
    QLineEdit* Text2 = nullptr; // Name (required)
    QLineEdit* Text3 = nullptr; // Password (required)
    QPushButton* Command1 = nullptr;
};
