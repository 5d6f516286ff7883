#pragma once
#include "platform/services/Money.h"
#include "platform/widgets/Form.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Add Expense": records one amount spent or received (gDebitFlag "Y" or "N") on the
// ledger day it shows.
class frmExpenseAdd : public FormDialog {
    Q_OBJECT
public:
    explicit frmExpenseAdd(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();

    // The day the dialog shows and stores on: the ledger's selected day when it loaded.
    QDate day() const { return m_day; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QComboBox* cmbCur = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    // Why the amount is refused, to follow the refusal message ("" when no reason is known).
    QString refusalOf(const MoneyEntry& amount) const;

    QDate m_day;
};
