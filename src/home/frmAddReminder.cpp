/*
 * Builds the dialog's rows, checks what was entered and inserts one row into the Reminder table.
 * The constructor makes the widgets that Form_Load and the click handlers use, and Form_Load then
 * fills the currency box. Command1_Click goes from check to insert to finishSave and stops at the
 * first step that fails.
 */
#include "frmAddReminder.h"

#include "calendar/DateBox.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

frmAddReminder::frmAddReminder(QWidget* parent)
    : AddDialog(QStringLiteral("Add new Reminder"), QStringLiteral("Reminder Details"), parent)
{
    Text1 = addTextRow(QStringLiteral("Description"), QStringLiteral("Text1"), TextMax::Description);
    Text2 = new DateBox;
    Command3 = addBoxWithButton(QStringLiteral("Date"), Text2, QStringLiteral("Text2"), QStringLiteral("Command3"));
    // The chosen text itself is stored in Alert, and the home page places reminders by it, so
    // these spellings are data as well as labels.
    Combo1 = addListRow(QStringLiteral("Alert Type"), QStringLiteral("Combo1"),
                        {QStringLiteral("Day Alarm"), QStringLiteral("Monthly"), QStringLiteral("Quaterly"),
                         QStringLiteral("Half-Yearly"), QStringLiteral("Yearly")});
    Text4 = addAmountRow(QStringLiteral("Amount"), QStringLiteral("Text4"), &cmbCur);
    Command1 = addOkButton(QStringLiteral("Command1"));
    connect(Command1, &QPushButton::clicked, this, &frmAddReminder::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmAddReminder::Command3_Click);
}

void frmAddReminder::Form_Load()
{
    FillCurrencyBox(cmbCur);
}

void frmAddReminder::Command3_Click()
{
    Text2->pick();
}

void frmAddReminder::Command1_Click()
{
    // Amount and currency are not part of the check, so a reminder can be stored with an empty
    // amount.
    if (!RequireFilled({!Text1->text().isEmpty(), Text2->hasDate(), Combo1->currentIndex() >= 0}))
        return;
    RowInsert row(QStringLiteral("Reminder"));
    row.set(QStringLiteral("Description"), Text1->text())
        .set(QStringLiteral("Date"), Text2->date())
        .set(QStringLiteral("Alert"), Combo1->currentText())
        .set(QStringLiteral("Amount"), Text4->text())
        .set(QStringLiteral("Curr"), cmbCur->currentText())
        .set(QStringLiteral("Disable"), QStringLiteral("0"));
    // A result other than 0 is a failure: finishSave is skipped and the note is not handed over.
    if (row.execute() != 0) {
        MsgBox(QStringLiteral("Error in Adding Reminder..Try Again"), Msg::Exclamation, {});
        return;
    }
    finishSave({}, AutomaticNote{Text2->date(), QStringLiteral("Reminder added:") + Text1->text()},
               QStringLiteral("frmReminderSettings"));
}
