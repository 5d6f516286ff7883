#pragma once
#include "platform/widgets/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Adds a currency code to the signed-in user's list, with an optional exchange rate
// against one of the codes already there.
class frmAddCurrency : public FormDialog {
    Q_OBJECT
public:
    explicit frmAddCurrency(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();

    QLineEdit* Text1 = nullptr; // New Currency Name
    QComboBox* cmbCur = nullptr; // an existing currency, for the rate
    QLineEdit* Text4 = nullptr; // Exchange Rate
    QPushButton* Command1 = nullptr;
};

// A rate the dialog stores: a plain number greater than zero.
bool IsExchangeRate(const QString& text);
