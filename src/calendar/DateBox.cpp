/*
 * Keeps a picked date with its text and links the box to the picker: pick() records the box as
 * target first, then shows the window.
 */
#include "DateBox.h"

#include "platform/services/DateText.h"
#include "platform/widgets/WindowRegistry.h"

#include <QPointer>

namespace {
QPointer<DateBox>& pickTarget()
{
    // One target serves the whole program, so a later pick() replaces the earlier box.
    static QPointer<DateBox> target;
    return target;
}
}

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void DateBox::setDate(const QDate& date)
{
    m_date = date;
    setText(DateText::toShort(date));
    emit dateChanged(m_date);
}

void DateBox::clearDate()
{
    m_date = QDate();
    clear();
    emit dateChanged(m_date);
}

void DateBox::pick()
{
    DatePicker::setTarget(this);
    WindowRegistry::instance().show(QStringLiteral("frmCalender"));
}

void DatePicker::setTarget(DateBox* box)
{
    pickTarget() = box;
}

DateBox* DatePicker::target()
{
    return pickTarget().data();
}
