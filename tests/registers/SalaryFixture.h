/*
 * Puts the salary register under a fixed day: opens the main window, inserts payments with plain
 * SQL and reads back what the grid and the chart hold. Payments go in before openRegister, because
 * the load fills both.
 */
#pragma once
// The salary register shown in the main window on a fixed day, with payments stored directly.
#include "RegisterFixture.h"

#include "platform/services/Clock.h"
#include "registers/frmSalary.h"

#include <QComboBox>

inline const QDate kSalaryToday(2026, 3, 15);

class SalaryFixture : public RegisterFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the clock is fixed before a window opens, so that
        // windows reading it start on 15 March 2026.
        RegisterFixture::SetUp();
        Clock::setFixed(QDateTime(kSalaryToday, QTime(9, 30)));
        main = show<frmMain>(QStringLiteral("frmMain"));
    }
    void addSalary(qint64 uid, const QString& isoDay, double amount, const QString& curr = QStringLiteral("INR"),
                   const QString& slip = {})
    {
        exec(QStringLiteral("INSERT INTO Salary (Uid, [Month], Company, Bank, AccNo, [Amount], Curr, SlipId) "
                            "VALUES (?, ?, 'WIPRO', 'SBI', '42', ?, ?, ?)"),
             {uid, isoDay, amount, curr, slip.isEmpty() ? QVariant() : QVariant(slip)});
    }
    frmSalary* openRegister() { return show<frmSalary>(QStringLiteral("frmSalary")); }
    // The listed rows' days, in grid order.
    static QStringList days(frmSalary* w)
    {
        QStringList out;
        for (int r = 0; r < w->gridMain->rows()->rowCount(); ++r)
            out << w->gridMain->rows()->value(r, QStringLiteral("Month")).toString();
        return out;
    }
    static QStringList values(const QVector<QStringList>& rows)
    {
        QStringList out;
        for (const QStringList& r : rows)
            out << r.value(1);
        return out;
    }
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so it is emitted
    // by hand. A failed assertion leaves this helper, not the calling test.
    static void pick(QComboBox* box, const QString& text)
    {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Slots count from 0, so {{1, "7"}} puts "7" in February.
    static QStringList twelve(std::initializer_list<std::pair<int, const char*>> set)
    {
        QStringList v(12, QStringLiteral("0"));
        for (const auto& [slot, value] : set)
            v[slot] = QString::fromLatin1(value);
        return v;
    }

    frmMain* main = nullptr;
};

