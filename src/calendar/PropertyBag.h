#pragma once
#include <QHash>
#include <QString>
#include <QVariant>

// The stored properties a host keeps for a control it places: named values whose names
// match without regard to letter case. A value equal to its default is not stored, and a
// missing name reads as the default the reader gives.
class PropertyBag {
public:
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = {}) const;
    // Stores the value, or forgets the name when the value equals the default.
    void WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = {});

    bool contains(const QString& name) const { return m_values.contains(key(name)); }
    int count() const { return int(m_values.size()); }

private:
    static QString key(const QString& name) { return name.toCaseFolded(); }
    QHash<QString, QVariant> m_values;
};
