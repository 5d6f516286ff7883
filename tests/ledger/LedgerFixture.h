/*
 * Puts ledger rows straight into the database tables through SQL, so tests can prepare data
 * without the code they check. SetUp stores two users and acts as the first; the row helpers then
 * file under that user unless an owner is passed. They work only after SetUp, because uid is 0
 * until then.
 */
#pragma once
#include "support/AppFixture.h"

#include "core/modMain.h"

#include <QDate>
#include <ostream>

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// A signed-in user with a base currency, and quick ways to store ledger rows.
class LedgerFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        uid = addPlainUser(QStringLiteral("ann"));
        other = addPlainUser(QStringLiteral("bob"));
        actAs(uid);
        gBaseCurrency = QStringLiteral("INR");
        gCurrencies[0] = QStringLiteral("USD");
        gCurrencies[1] = QStringLiteral("INR");
        gCurrencies[2] = QStringLiteral("EUR");
    }

    // The ledger never signs in: a user row without password hashing is enough.
    qint64 addPlainUser(const QString& name)
    {
        exec(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"), {name, name});
        // The id is that of the latest insert on this connection, so it must be fetched before
        // another row is stored.
        return gConnection.lastInsertRowId();
    }

    // An owner of 0 stands for uid; pass other to store a row for the second user.
    void amount(const QDate& day, const QString& item, double value, const QString& curr = QStringLiteral("INR"), qint64 owner = 0)
    {
        exec(QStringLiteral("INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, Amount, Curr) VALUES (?, ?, ?, ?, ?)"),
             {owner ? owner : uid, day, item, value, curr});
    }
    void note(const QDate& day, const QString& text, const QString& type = QString(), qint64 owner = 0)
    {
        exec(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note, Type) VALUES (?, ?, ?, ?)"),
             {owner ? owner : uid, day, text, type.isNull() ? QVariant() : QVariant(type)});
    }
    void salary(const QDate& day, double value, const QString& curr = QStringLiteral("INR"), qint64 owner = 0)
    {
        exec(QStringLiteral("INSERT INTO Salary (Uid, [Month], Company, Amount, Curr) VALUES (?, ?, 'Acme', ?, ?)"),
             {owner ? owner : uid, day, value, curr});
    }
    // Counts the rows of both users unless the condition names a Uid: the default condition 1 is
    // true for each row. Only the values are bound; table and condition become part of the
    // statement.
    qint64 count(const QString& table, const QString& where = QStringLiteral("1"), const QVariantList& values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), values).toLongLong();
    }

    qint64 uid = 0;
    qint64 other = 0;
};
