#pragma once
#include <QDate>
#include <QLineEdit>

// A date box of a dialog: read-only, filled only by the date picker, keeping the picked
// QDate itself (its text, in the short date form, is never parsed back).
class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate& date);
    void clearDate();
    bool hasDate() const { return m_date.isValid(); }

    // Opens the date picker for this box: the day picked there comes back only into this box.
    void pick();

signals:
    void dateChanged(const QDate& date);

private:
    QDate m_date;
};

// The box the open date picker writes into (nullptr once that box is gone).
namespace DatePicker {
void setTarget(DateBox* box);
DateBox* target();
}
