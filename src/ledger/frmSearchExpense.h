#pragma once
#include "platform/widgets/Form.h"

class QGroupBox;
class QPushButton;
class QTableWidget;
class frmExpense;

// "SearchExpense": the amounts spent, the amounts received and the notes whose text holds
// the ledger's search text, over all dates and currencies. A click on a row turns the ledger
// to that row's day (and currency) and switches on the view of that kind of entry.
class frmSearchExpense : public FormDialog {
    Q_OBJECT
public:
    explicit frmSearchExpense(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();
    void gridMain_Click(int row);
    void gridMain1_Click(int row);
    void gridMain2_Click(int row);

    QGroupBox* Frame1 = nullptr;
    QTableWidget* gridMain = nullptr;  // amounts spent
    QGroupBox* Frame2 = nullptr;
    QTableWidget* gridMain1 = nullptr; // amounts received
    QGroupBox* Frame3 = nullptr;
    QTableWidget* gridMain2 = nullptr; // notes
    QPushButton* Command1 = nullptr;

private:
    void relayout(bool spent, bool received, bool notes);
    // Turns the ledger to the row's day; switches the view on (with the row's currency, when
    // the table has one) unless it is on already.
    void turnLedger(QTableWidget* grid, int row, bool viewOn, void (frmExpense::*switchOn)());
};
