/*
 * Finds, deletes and refills one sample user through SQL on the shared database connection. The
 * account row comes first: createAccount() returns its Uid, and the two write functions bind that
 * Uid to each row they insert. Each write function works in its own transaction, as does remove(),
 * so the three stand apart from one another. planRuns() touches no database; it only works out the
 * dated salary and expense rows that writeHistory() then stores.
 */
#include "DemoUser.h"

#include "BuildSettings.h"
#include "modMain.h"
#include "platform/services/PasswordHash.h"

namespace DemoUser {

namespace {

// Opens no transaction of its own; the callers here already hold one, so a note is committed along
// with the row it describes.
void insertNote(qint64 uid, const QDate& date, const QString& note)
{
    ExecuteSQL(QStringLiteral("INSERT INTO Notes (Uid, [Date], Note) VALUES (?, ?, ?)"), {uid, date, note});
}

// Writes two rows with one date: the reminder and a note that tells of it. The amount is text, so
// the note repeats it exactly as stored: "Rent" with "700" gives "Reminder Added:Rent; Amount:700
// INR".
void insertReminder(qint64 uid, const QString& description, const QDate& date, const QString& alert, const QString& amount)
{
    ExecuteSQL(QStringLiteral("INSERT INTO Reminder (Uid, Description, [Date], Alert, Amount, Curr, Disable) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {uid, description, date, alert, amount, QStringLiteral("INR"), QStringLiteral("0")});
    insertNote(uid, date, QStringLiteral("Reminder Added:%1; Amount:%2 INR").arg(description, amount));
}

// Amount, currency and maturity are variants so that a savings account can leave them without a
// value while a fixed deposit passes text and a date.
void insertBank(qint64 uid, const QString& bank, const QString& branch, const QString& type, const QString& accNo,
                const QVariant& amount, const QVariant& curr, const QVariant& maturity, const QString& website)
{
    ExecuteSQL(QStringLiteral("INSERT INTO Bank (Uid, Bank_Name, Branch_Name, TypeAcc, AccNo, Amount, Curr, Maturity, Website) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {uid, bank, branch, type, accNo, amount, curr, maturity, website});
}

} // namespace

QString name()
{
    return QString::fromUtf8(BuildSettings::DemoUserName);
}

QString password()
{
    return QString::fromUtf8(BuildSettings::DemoUserPassword);
}

// Compares the whole name, so a name that merely begins with the demonstration user's is not a
// match.
bool isDemoName(const QString& userName)
{
    return userName.compare(name(), Qt::CaseInsensitive) == 0;
}

qint64 findUid()
{
    // Any result but 1 is reported as 0, so callers can treat 0 as "no user". The row is read from
    // the shared gRecordset, so a caller should not count on an earlier result still being there.
    if (QueryRecordset(QStringLiteral("SELECT Uid FROM UserMaster WHERE Uname = ?"), {name()}) != 1)
        return 0;
    return gRecordset(QStringLiteral("Uid")).toInt();
}

Removal remove()
{
    // The Uid is kept in a local before anything is deleted: the UserMaster row goes first, and
    // the later deletes can no longer look it up by name.
    const qint64 uid = findUid();
    if (uid == 0)
        return Removal::NoneFound;
    // A table name cannot be bound as a parameter, so it is put into the statement text below;
    // keep these entries fixed literals, each naming a table with a Uid column.
    static const char* const tables[] = {"Reminder", "Bank",  "Salary",    "ExpCalculator", "MarketShare", "Notes",
                                         "Bill",     "DocHeader", "Address", "Password",      "Preference"};
    DbTransaction tx(gConnection);
    if (!tx.active())
        return Removal::Failed;
    // ExecuteSQL returns 0 on success. Once one delete fails, ok stays false and the && skips the
    // remaining statements.
    bool ok = ExecuteSQL(QStringLiteral("DELETE FROM UserMaster WHERE Uid = ?"), {uid}) == 0;
    for (const char* table : tables)
        ok = ok && ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE Uid = ?").arg(QLatin1String(table)), {uid}) == 0;
    // commit() is tried only when every delete succeeded; otherwise tx leaves scope uncommitted
    // and the caller gets Failed.
    if (!ok || !tx.commit())
        return Removal::Failed;
    return Removal::Removed;
}

// The password is folded and then hashed, matching the fold that the login dialog applies before
// it verifies; leaving the fold out here could make the right password fail. Admin is stored as 0.
// The new Uid is read back by name through findUid().
qint64 createAccount()
{
    if (ExecuteSQL(QStringLiteral("INSERT INTO UserMaster (Uname, Upass, Admin, Display_Name) VALUES (?, ?, 0, ?)"),
                   {name(), PasswordHash::hash(PasswordHash::foldPassword(password())), QStringLiteral("Test User")}) != 0)
        return 0;
    return findUid();
}

void writeAccountsAndReminders(qint64 uid, const QDate& today)
{
    DbTransaction tx(gConnection);
    // Takes only the month from today: on 15 March 2024 this gives 6 March 2010. Day 6 exists in
    // each month, so the date is always valid.
    insertReminder(uid, QStringLiteral("LIC"), QDate(2010, today.month(), 6), QStringLiteral("Quaterly"), QStringLiteral("10000"));
    insertReminder(uid, QStringLiteral("ULIP- Bajaj Allianz"), QDate(2011, 1, 1), QStringLiteral("Yearly"), QStringLiteral("50000"));
    insertReminder(uid, QStringLiteral("Vodafone"), QDate(2012, 1, 1), QStringLiteral("Monthly"), QStringLiteral("700"));

    const QVariant none;
    insertBank(uid, QStringLiteral("SBI"), QStringLiteral("PBB Koramangala"), QStringLiteral("Savings"), QStringLiteral("123456"),
               none, none, none, QStringLiteral("https://www.onlinesbi.sbi"));
    insertBank(uid, QStringLiteral("HSBC"), QStringLiteral("HSBC Hebbal"), QStringLiteral("Savings"), QStringLiteral("222333"),
               none, none, none, QStringLiteral("https://www.hsbc.co.in"));
    // One variable feeds both the deposit and its note, so the two dates agree. addDays carries
    // over month ends: 30 March gives 1 April.
    const QDate maturity = today.addDays(2);
    insertBank(uid, QStringLiteral("AXIS Bank"), QStringLiteral("MG Road"), QStringLiteral("Fixed"), QStringLiteral("4534453"),
               QStringLiteral("200000"), QStringLiteral("INR"), maturity, QStringLiteral("https://www.axisbank.com"));
    insertNote(uid, maturity, QStringLiteral("Fixed Deposit Matured: AXIS Bank; Amount: 200000 INR"));

    // The bill falls due tomorrow, and its note below carries the same date.
    const QDate due = today.addDays(1);
    ExecuteSQL(QStringLiteral("INSERT INTO Bill (Uid, Agent, BillNo, Amount, Curr, DueOn) VALUES (?, ?, ?, ?, ?, ?)"),
               {uid, QStringLiteral("Electricity Bill"), QStringLiteral("4622453"), QStringLiteral("1211.0"), QStringLiteral("INR"), due});
    insertNote(uid, due, QStringLiteral("Bill due:Electricity Bill; Amount: 1211.0 INR"));
    tx.commit();
}

// Appends to both lists without clearing them, so pass them in empty. The pointers must not be
// null.
void planRuns(const QDate& today, QList<SalarySample>* salaries, QList<ExpenseSample>* expenses)
{
    // One flag alternates both runs; the expense run starts where the salary run left it.
    bool flag = false;
    // Both runs begin on 1 January of last year and include today, which gives 13 salaries in
    // January and up to 24 in December.
    const QDate start(today.year() - 1, 1, 1);
    for (QDate d = start; d <= today; d = d.addMonths(1)) {
        // The first salary is 30000, the second 50500, and so on in turn. Because the run starts
        // on the 1st, addMonths never has to shorten a date.
        salaries->append({d, flag ? 50500.00 : 30000.00});
        flag = !flag;
    }
    // The number of salaries decides which expense comes first. On 10 March 2024 there are 15, so
    // flag ends true and the run opens with Groceries on 1 January 2023, then Tuition fee on 6
    // January. In April there are 16, and Tuition fee comes first.
    for (QDate d = start; d <= today; d = d.addDays(5)) {
        if (flag)
            expenses->append({d, QStringLiteral("Groceries"), 1500.00});
        else
            expenses->append({d, QStringLiteral("Tuition fee"), -3500.00});
        flag = !flag;
    }
}

void writeHistory(qint64 uid, const QDate& today)
{
    QList<SalarySample> salaries;
    QList<ExpenseSample> expenses;
    // The rows are planned before the transaction opens, so it covers only the writes.
    planRuns(today, &salaries, &expenses);

    DbTransaction tx(gConnection);
    for (const SalarySample& s : salaries) {
        // The bank and account number repeat those of the first savings account in
        // writeAccountsAndReminders(); change them together. The Month column receives the full
        // date, the 1st of the month.
        ExecuteSQL(QStringLiteral("INSERT INTO Salary (Uid, [Month], Company, Bank, AccNo, [Amount], Curr) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {uid, s.date, QStringLiteral("Wipro"), QStringLiteral("SBI"), QStringLiteral("123456"), s.amount, QStringLiteral("INR")});
        // Format 'f' with no decimals writes 50500.00 as "50500".
        insertNote(uid, s.date, QStringLiteral("Salary credited:%1 INR").arg(s.amount, 0, 'f', 0));
    }
    // Expenses get no note, and their sign is stored as planned: 1500 for groceries, -3500 for
    // tuition.
    for (const ExpenseSample& e : expenses)
        ExecuteSQL(QStringLiteral("INSERT INTO ExpCalculator (Uid, [Date], SpendOnItem, [Amount], Curr) VALUES (?, ?, ?, ?, ?)"),
                   {uid, e.date, e.item, e.amount, QStringLiteral("INR")});

    const std::pair<const char*, const char*> shares[] = {
        {"RIL.BO", "Reliance Industries"}, {"GOOG", "Google Limited"}, {"YHOO", "Yahoo Group"}, {"TTM", "Tata"}};
    for (auto [symbol, description] : shares)
        ExecuteSQL(QStringLiteral("INSERT INTO MarketShare (Uid, MarketSymbol, Description, UnitPrice) VALUES (?, ?, ?, ?)"),
                   {uid, QString::fromUtf8(symbol), QString::fromUtf8(description), QStringLiteral("150")});

    const char* const addresses[][4] = {{"Oliver", "Park Street", "London", "+440000000001"},
                                        {"Jordan", "High Street", "New York", "+010000000002"},
                                        {"Kiran", "Shivajinagar", "Bangalore", "+91000000003"},
                                        {"Arjun", "Veyoor", "Trivandrum", "+910000000004"},
                                        {"Nikhil", "Kazhakoottam", "Kochi", "+910000000005"}};
    for (const auto& a : addresses)
        ExecuteSQL(QStringLiteral("INSERT INTO Address (Uid, Name, [Address], City, PhNo) VALUES (?, ?, ?, ?, ?)"),
                   {uid, QString::fromUtf8(a[0]), QString::fromUtf8(a[1]), QString::fromUtf8(a[2]), QString::fromUtf8(a[3])});

    const char* const passwords[][3] = {{"SBI", "Rowan", "marigold1"}, {"AXIS Bank", "Tobias", "marigold2"},
                                        {"SAP", "rowan", "marigold3"}, {"LIC", "rowan", "marigold4"}};
    for (const auto& p : passwords)
        ExecuteSQL(QStringLiteral("INSERT INTO [Password] (Uid, Identity, Uname, Upass) VALUES (?, ?, ?, ?)"),
                   {uid, QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2])});

    // These dates are fixed, unlike the salary and expense runs, which move with today.
    const std::tuple<const char*, const char*, QDate> documents[] = {{"Salary slip", "March 2011", QDate(2011, 1, 3)},
                                                                     {"Income Tax", "ITR V", QDate(2012, 1, 1)},
                                                                     {"Movie", "PVR Blre", QDate(2012, 1, 2)}};
    for (const auto& [docName, description, date] : documents)
        ExecuteSQL(QStringLiteral("INSERT INTO DocHeader (Uid, Doc_Name, Description, [Date], DocId) VALUES (?, ?, ?, ?, ?)"),
                   {uid, QString::fromUtf8(docName), QString::fromUtf8(description), date, QString()});
    tx.commit();
}

} // namespace DemoUser
