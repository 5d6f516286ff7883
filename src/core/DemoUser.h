#pragma once
#include <QDate>
#include <QString>
#include <cstdint>

// The demonstration account: its name and password are build settings, its rows sample data
// whose dates follow from `today`.
namespace DemoUser {

QString name();
QString password();
// True for the demonstration user's name, letter case ignored (the user dialog refuses it).
bool isDemoName(const QString& userName);

// The Uid of the demonstration user, or 0 when there is none (or the query failed).
qint64 findUid();

enum class Removal { NoneFound, Removed, Failed };
// Deletes the demonstration user and every row of it, in one transaction, by its Uid.
Removal remove();

// Adds the demonstration user's UserMaster row and returns its Uid (0 on failure).
qint64 createAccount();

// The sample rows written before the main window loads again: reminders, banks, the bill.
void writeAccountsAndReminders(qint64 uid, const QDate& today);
// The sample rows written after it: salary and expense runs, shares, addresses, passwords, documents.
void writeHistory(qint64 uid, const QDate& today);

// The two runs' alternation, exposed for the tests: salary amounts then expense rows.
struct ExpenseSample { QDate date; QString item; double amount; };
struct SalarySample { QDate date; double amount; };
void planRuns(const QDate& today, QList<SalarySample>* salaries, QList<ExpenseSample>* expenses);

} // namespace DemoUser
