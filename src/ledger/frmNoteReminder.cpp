/*
 * Stores a typed note with an alert type for the ledger's selected day. Loading copies that day
 * into m_day, and Ok inserts the row, marks the day and closes the dialog. An empty note or a
 * failed insert leaves the dialog open with its text, so the user can correct it and press Ok
 * again. Each press of Ok ends with the ledger recomputing its month.
 */
#include "frmNoteReminder.h"

#include "LedgerLayout.h"
#include "core/modMain.h"
#include "frmExpense.h"
#include "platform/services/DateText.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/BoundedList.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using LedgerLayout::place;
using LedgerLayout::px;

frmNoteReminder::frmNoteReminder(QWidget* parent) : FormDialog(parent)
{
    // The date label is the text that sets the scale: 1335 is its width below, and k then applies
    // to the whole layout.
    const double k = LedgerLayout::scaleToFit(font(), QStringLiteral("Date(mm/dd/yyyy)"), 1335);
    setWindowTitle(QStringLiteral("Reminder Note"));
    setFixedSize(px(4620 * k), px(2865 * k));
    Frame1 = new QGroupBox(QStringLiteral("Reminder Details"), this);
    place(Frame1, 120, 120, 4335, 2055, k);
    Label2 = new QLabel(QStringLiteral("Date(mm/dd/yyyy)"), Frame1);
    place(Label2, 240, 480, 1335, 255, k);
    Text2 = new QLineEdit(Frame1);
    Text2->setEnabled(false);
    place(Text2, 1680, 480, 1335, 285, k);
    Label1 = new QLabel(QStringLiteral("Note Details"), Frame1);
    place(Label1, 240, 960, 975, 255, k);
    Text1 = new QLineEdit(Frame1);
    LimitText(Text1, TextMax::Note);
    place(Text1, 1680, 960, 2295, 285, k);
    Label3 = new QLabel(QStringLiteral("Alert Type"), Frame1);
    place(Label3, 240, 1440, 855, 375, k);
    Combo1 = new QComboBox(Frame1);
    Combo1->addItems({QStringLiteral("Normal"), QStringLiteral("Important")});
    BoundList(Combo1);
    place(Combo1, 1680, 1440, 1335, 315, k);
    Command1 = new QPushButton(QStringLiteral("Ok"), this);
    Command1->setDefault(true);
    place(Command1, 3120, 2280, 975, 375, k);
    setTabOrder(Text1, Combo1);
    setTabOrder(Combo1, Command1);
    Text1->setFocus();
    connect(Command1, &QPushButton::clicked, this, &frmNoteReminder::Command1_Click);
}

void frmNoteReminder::Form_Load()
{
    // The box is not editable, so this selects the matching entry; the text must be one of those
    // added in the constructor.
    Combo1->setCurrentText(QStringLiteral("Normal"));
    if (frmExpense* ledger = frmExpense::open())
        m_day = ledger->selectedDay();
    Text2->setText(DateText::toMonthFirst(m_day));
}

void frmNoteReminder::Command1_Click()
{
    if (Text1->text().isEmpty()) {
        // Nothing is stored and the dialog stays open.
        MsgBox(QStringLiteral("kindly fill the fields.."), Msg::Exclamation, QStringLiteral("Reminder Note"));
    } else if (m_day.isValid()
               && ExecuteSQL(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note, Type) VALUES (?, ?, ?, ?)"),
                             {qint64(gUserId), m_day, Text1->text(), Combo1->currentText()}) == 0) {
        // The ledger may have moved to another day since the dialog loaded. markSelectedDay acts
        // on the ledger's current selection, so without this comparison the mark could land on the
        // wrong day.
        if (frmExpense* ledger = frmExpense::open(); ledger && ledger->selectedDay() == m_day)
            ledger->markSelectedDay(4, true);
        MsgBox(QStringLiteral("Updated Sucessfully"), Msg::Information);
        close();
    } else {
        // Reached for an invalid day as well as for a failed insert.
        MsgBox(QStringLiteral("Error in Recording the Note.. Check the Fields"), Msg::Exclamation);
    }
    if (frmExpense* ledger = frmExpense::open())
        ledger->MonthRefresh();
}
