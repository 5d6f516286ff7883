#pragma once
#include "platform/widgets/Form.h"

class PropertyBag;
class QComboBox;
class QGroupBox;
class stCalendar;

// The date picker: a month on the calendar with a month box and a year box above it.
// A press on a day writes that date into the date box that opened the picker
// (DatePicker::target()) and closes the picker.
class frmCalender : public FormDialog {
    Q_OBJECT
public:
    explicit frmCalender(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;
    void cmbMonth_Click();
    void cmbYear_Click();
    void Calendar1_DayClicked(int Button, int Shift, int iDay, bool& Cancel);

    // The stored properties of Calendar1 on this window: no year worth showing, no selected
    // day, and the window's small font; the month follows at Load.
    static PropertyBag Calendar1Properties();

    QGroupBox* Frame1 = nullptr;
    QComboBox* cmbMonth = nullptr;
    QComboBox* cmbYear = nullptr;
    stCalendar* Calendar1 = nullptr;
};
