#pragma once
// Two users (the signed-in one and another) and the rows the home page's figures read.
#include "core/modMain.h"
#include "support/AppFixture.h"

class HomeFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        me = user("anna");
        other = user("ben");
        actAs(me);
    }
    // A user row without a password: the home page never looks at it.
    qint64 user(const char* name)
    {
        exec(QStringLiteral("INSERT INTO UserMaster (Uname, Admin, Display_Name) VALUES (?, 0, ?)"),
             {QString::fromUtf8(name), QString::fromUtf8(name)});
        return gConnection.lastInsertRowId();
    }
    void ledger(qint64 uid, const char* date, double amount, const char* curr = "INR")
    {
        exec(QStringLiteral("INSERT INTO ExpCalculator (Uid, Date, SpendOnItem, Amount, Curr) VALUES (?, ?, 'x', ?, ?)"),
             {uid, QString::fromUtf8(date), amount, QString::fromUtf8(curr)});
    }
    void salary(qint64 uid, const char* date, double amount, const char* curr = "INR")
    {
        exec(QStringLiteral("INSERT INTO Salary (Uid, Month, Company, Amount, Curr) VALUES (?, ?, 'Acme', ?, ?)"),
             {uid, QString::fromUtf8(date), amount, QString::fromUtf8(curr)});
    }

    qint64 me = 0;
    qint64 other = 0;
};
