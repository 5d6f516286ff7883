#pragma once
#include "platform/widgets/Form.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

// Creates a user account, or (after a verified password reset) edits the verified one.
class frmNewUser : public FormDialog {
    Q_OBJECT
public:
    explicit frmNewUser(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;
    void Command1_Click(); // Ok
    void Command2_Click(); // Cancel

    QLineEdit* Text1 = nullptr; // Name
    QLineEdit* Text2 = nullptr; // Password
    QLineEdit* Text3 = nullptr; // Display Name
    QLineEdit* Text4 = nullptr; // Base Currency
    QComboBox* Combo1 = nullptr; // Security Question
    QLineEdit* Text6 = nullptr; // Security Answer
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    static constexpr const char* CreationFailed = "User creation failed! Kindly execute this pgm as an Admin.";

protected:
    void reject() override { Command2_Click(); }

private:
    bool editMode() const;
    void loadForEdit();
    // Each returns false after telling the user why nothing was saved.
    bool updateAccount(qint64 uid);
    bool createAccount();
    bool nameIsFree();
    void creationFailed();
};
