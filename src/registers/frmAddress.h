/*
 * Declares a register window with one search box and its button.
 */
#pragma once
#include "core/RegisterWindow.h"

class QLineEdit;
class QPushButton;

// The address book.
class frmAddress final : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmAddress(QWidget* parent = nullptr);

    void Command1_Click(); // "Search"

    // Null until the constructor has called addSearchFrame.
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
};
