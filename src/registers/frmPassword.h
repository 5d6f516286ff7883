#pragma once
#include "SecretColumnsRegister.h"

class QLineEdit;

// The password register. The password column (Upass, index 3) is hidden until
// "Show Passwords" is pressed, and shown in full then; it is never searched.
class frmPassword final : public SecretColumnsRegister {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent = nullptr);

    void Command1_Click(); // "Search"
    void Command3_Click() { toggleSecrets(); }

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr; // "Show Passwords" / "Hide Passwords"
};
