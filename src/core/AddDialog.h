#pragma once
// What the add dialogs of the registers share: a frame of labelled boxes, the ".." buttons
// beside date and file boxes (the date box itself is calendar/DateBox), the currency box,
// "Ok" as the default button, and the steps of a save from "Ok" to the reloaded register.
//
// A dialog's save reads like this (the bill dialog):
//
//   if (!RequireFilled({!Text1->text().isEmpty(), !Text3->text().isEmpty(), Text4->hasDate()}))
//       return;                                        // "kindly fill the fields.."
//   ... copy the attachment, if any ...
//   RowInsert row(QStringLiteral("Bill"));             // Uid is gUserId, read now
//   row.set("Agent", Text1->text()).set("DueOn", Text4->date());
//   if (row.execute() != 0) { ...; MsgBox(failure); return; }  // the dialog stays open
//   finishSave({}, AutomaticNote{Text4->date(), "Bill due:" + ...}, "frmBill");
//
// finishSave shows "Updated Sucessfully", adds the note (its failure passes in silence),
// unloads the dialog and loads the register again, also when another list window shows.
#include "platform/widgets/Form.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <optional>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

// One insert into a register's table, every value bound; Uid is the signed-in user's.
class RowInsert {
public:
    explicit RowInsert(QString table) : m_table(std::move(table)) {}
    RowInsert& set(const QString& column, const QVariant& value);
    // ExecuteSQL's result: 0 when the row is stored, 1 when it is not.
    int execute() const;
    QString sql() const;

private:
    QString m_table;
    QStringList m_columns;
    QVariantList m_values;
};

// The note that some saves put on the record's day (table Notes; Type is not written).
struct AutomaticNote {
    QDate date;
    QString text;
};
// Inserts the note; its result is not looked at.
void AddAutomaticNote(const AutomaticNote& note);

// Clears the box and lists the non-empty slots of gCurrencies in slot order; the box then
// shows gBaseCurrency (the box also takes a typed code; a stored code is never cut).
void FillCurrencyBox(QComboBox* cmbCur);

// "kindly fill the fields.." when any of the flags is false. Returns whether all were true.
bool RequireFilled(std::initializer_list<bool> filled);

class AddDialog : public FormDialog {
    Q_OBJECT
public:
    // caption: the window's; frameCaption: the frame around the boxes.
    AddDialog(const QString& caption, const QString& frameCaption, QWidget* parent = nullptr);

protected:
    // A text box that keeps at most maxLength characters (the kinds are in TextLimit.h).
    QLineEdit* addTextRow(const QString& label, const QString& name, int maxLength);
    // A drop-down list from which the user can only pick; nothing is picked at first. Long
    // entries are elided: the list never widens the dialog.
    QComboBox* addListRow(const QString& label, const QString& name, const QStringList& items);
    // An amount box with the currency box (label "Cur") beside it.
    QLineEdit* addAmountRow(const QString& label, const QString& name, QComboBox** cmbCur);
    // A box with a ".." button beside it (a date box and its picker button, a file box and its
    // choose button); the button's handler is the dialog's. The box gets `name` as its name.
    QPushButton* addBoxWithButton(const QString& label, QWidget* box, const QString& name, const QString& buttonName);
    // The "Ok" button below the frame, at its right. Default: Enter saves.
    QPushButton* addOkButton(const QString& name, bool isDefault = true);

    // The end of a successful save: "Updated Sucessfully" (information icon, the dialog's
    // title), the automatic note, then the dialog unloads and the register loads again.
    void finishSave(const QString& successTitle, const std::optional<AutomaticNote>& note, const QString& registerName);

private:
    QGroupBox* m_frame = nullptr;
    QFormLayout* m_form = nullptr;
};
