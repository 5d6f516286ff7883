#pragma once
#include "SecretColumnsRegister.h"

// The bank register: accounts and fixed deposits. The PIN and password columns (ATM_Pin,
// IPIN_Pass, TPIN_Id) stay hidden behind the "Show PIN/Passwords" toggle.
class frmBank final : public SecretColumnsRegister {
    Q_OBJECT
public:
    explicit frmBank(QWidget* parent = nullptr);

    void Command3_Click() { toggleSecrets(); }
    QPushButton* Command3 = nullptr; // the show/hide toggle
};
