/*
 * Looks up, stores and forgets values under case-folded names.
 */
#include "PropertyBag.h"

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    return m_values.value(key(name), defaultValue);
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    // An invalid default means none was given, so the value is stored.
    if (defaultValue.isValid() && value == defaultValue)
        m_values.remove(key(name));
    else
        m_values.insert(key(name), value);
}
