#pragma once
#include "platform/widgets/Form.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Reminder Note": records a typed note of type "Normal" or "Important" on the ledger day it shows.
class frmNoteReminder : public FormDialog {
    Q_OBJECT
public:
    explicit frmNoteReminder(QWidget* parent = nullptr);

    void Form_Load() override;
    void Command1_Click();

    QDate day() const { return m_day; }

    QGroupBox* Frame1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;

private:
    QDate m_day;
};
