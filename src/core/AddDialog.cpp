/*
 * Builds the rows of an add dialog and carries its save through to the register's reload. The
 * constructor makes the frame and form layout that the row builders fill, so a derived dialog only
 * calls them in the order the rows should appear. On saving, RequireFilled stops an incomplete
 * entry, RowInsert gathers columns and values into one bound statement, and finishSave closes the
 * dialog after the row is stored. RowInsert and AddAutomaticNote both take the user from gUserId.
 */
#include "AddDialog.h"

#include "RegisterWindow.h"
#include "modMain.h"
#include "platform/widgets/BoundedList.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/TextLimit.h"
#include "platform/widgets/WindowRegistry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString bracketed(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}
}

RowInsert& RowInsert::set(const QString& column, const QVariant& value)
{
    m_columns << column;
    m_values << value;
    return *this;
}

QString RowInsert::sql() const
{
    // Uid leads the names here just as gUserId leads the values in execute(), so the two lists
    // must keep the same order. With table Bill and columns Agent and DueOn the result is INSERT
    // INTO [Bill] (Uid, [Agent], [DueOn]) VALUES (?, ?, ?).
    QStringList names{QStringLiteral("Uid")};
    for (const QString& c : m_columns)
        names << bracketed(c);
    QStringList marks;
    for (qsizetype i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + bracketed(m_table) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

int RowInsert::execute() const
{
    // The user id is read at this moment, not when the RowInsert was built.
    QVariantList values{qint64(gUserId)};
    values += m_values;
    return ExecuteSQL(sql(), values);
}

void AddAutomaticNote(const AutomaticNote& note)
{
    ExecuteSQL(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note) VALUES (?, ?, ?)"), {qint64(gUserId), note.date, note.text});
}

void FillCurrencyBox(QComboBox* cmbCur)
{
    cmbCur->clear();
    for (const QString& code : gCurrencies)
        if (!code.isEmpty())
            cmbCur->addItem(code);
    // Only an editable combo box has a line edit. The base code is admitted before it is set
    // below, so that the box's length limit does not cut it.
    if (cmbCur->lineEdit())
        AdmitStoredText(cmbCur->lineEdit(), gBaseCurrency);
    cmbCur->setCurrentText(gBaseCurrency);
}

bool RequireFilled(std::initializer_list<bool> filled)
{
    // Stops at the first empty field, so several empty fields still give one message.
    for (bool f : filled) {
        if (!f) {
            MsgBox(QStringLiteral("kindly fill the fields.."), Msg::Exclamation, {});
            return false;
        }
    }
    return true;
}

AddDialog::AddDialog(const QString& caption, const QString& frameCaption, QWidget* parent) : FormDialog(parent)
{
    setWindowTitle(caption);
    m_frame = new QGroupBox(frameCaption, this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_form = new QFormLayout(m_frame);
    m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_frame);
    // Holds the dialog at its layout's size hint: it grows with each added row, and the user
    // cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit* AddDialog::addTextRow(const QString& label, const QString& name, int maxLength)
{
    auto* box = new QLineEdit(m_frame);
    box->setObjectName(name);
    LimitText(box, maxLength);
    box->setMinimumWidth(260);
    m_form->addRow(label, box);
    return box;
}

QComboBox* AddDialog::addListRow(const QString& label, const QString& name, const QStringList& items)
{
    auto* list = new QComboBox(m_frame);
    list->setObjectName(name);
    list->setEditable(false);
    list->addItems(items);
    // Must follow addItems, because filling an empty combo box selects its first entry.
    list->setCurrentIndex(-1);
    BoundList(list);
    m_form->addRow(label, list);
    return list;
}

QLineEdit* AddDialog::addAmountRow(const QString& label, const QString& name, QComboBox** cmbCur)
{
    auto* row = new QHBoxLayout;
    auto* box = new QLineEdit(m_frame);
    box->setObjectName(name);
    LimitText(box, TextMax::Amount);
    auto* cur = new QComboBox(m_frame);
    cur->setObjectName(QStringLiteral("cmbCur"));
    cur->setEditable(true);
    // A typed code stays in the edit field and is not added to the list on Enter.
    cur->setInsertPolicy(QComboBox::NoInsert);
    LimitText(cur, TextMax::CurrencyCode);
    BoundList(cur, 5);
    row->addWidget(box, 1);
    row->addWidget(new QLabel(QStringLiteral("Cur"), m_frame));
    row->addWidget(cur);
    m_form->addRow(label, row);
    *cmbCur = cur;
    return box;
}

QPushButton* AddDialog::addBoxWithButton(const QString& label, QWidget* box, const QString& name, const QString& buttonName)
{
    auto* row = new QHBoxLayout;
    box->setParent(m_frame);
    box->setObjectName(name);
    auto* button = new QPushButton(QStringLiteral(".."), m_frame);
    button->setObjectName(buttonName);
    // Keeps Enter from pressing this button in place of Ok.
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    row->addWidget(box, 1);
    row->addWidget(button);
    m_form->addRow(label, row);
    return button;
}

QPushButton* AddDialog::addOkButton(const QString& name, bool isDefault)
{
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(name);
    ok->setDefault(isDefault);
    ok->setAutoDefault(isDefault);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    // The cast relies on the constructor having given the dialog a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    return ok;
}

void AddDialog::finishSave(const QString& successTitle, const std::optional<AutomaticNote>& note, const QString& registerName)
{
    MsgBox(QStringLiteral("Updated Sucessfully"), Msg::Information, successTitle);
    if (note)
        AddAutomaticNote(*note);
    // Nothing after this call uses the dialog's members.
    WindowRegistry::instance().unload(objectName());
    ReloadRegister(registerName);
}
