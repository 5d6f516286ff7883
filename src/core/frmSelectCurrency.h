#pragma once
#include "platform/widgets/Form.h"

class QComboBox;
class QPushButton;

// Makes one of the signed-in user's currencies the base currency.
class frmSelectCurrency : public FormDialog {
    Q_OBJECT
public:
    explicit frmSelectCurrency(QWidget* parent = nullptr);

    void Form_Load() override;
    void cmdOk_Click();

    QComboBox* cmbCur = nullptr;
    QPushButton* cmdOk = nullptr;
};
