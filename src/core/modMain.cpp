/*
 * Holds the state the windows share and the routines they use on it. Queries and statements pass
 * through EnsureConnection, which opens the database when it is closed. Rows land in the single
 * gRecordset, so a caller must finish reading before anything else queries. gAppPath leads to both
 * the database and the attachment folders and has to be set before either is used.
 */
#include "modMain.h"

#include "BuildSettings.h"
#include "platform/services/AppFolder.h"
#include "platform/services/HttpCheck.h"

#include <QDir>
#include <QFileInfo>

QString gAppPath;
Database gConnection;
Recordset gRecordset;
std::int16_t gUserId = 0;
QString gDisplayName;
QString gCurrentTab;
QString gBaseCurrency;
std::array<QString, 16> gCurrencies;
std::int16_t gEditUserMode = 0;
qint64 gEditUserUid = 0;
bool gPickStartDate = false;
QDate gPickedDate;
QDateTime gLedgerDate;
QString gDebitFlag;
QString gAmountText;
bool gShowSpent = false;
bool gShowReceived = false;
bool gShowNotes = false;
QString gNoteText;
QString gHelpText;
QString gHomeCurrency;

bool EnsureConnection()
{
    if (gConnection.isOpen())
        return true;
    return gConnection.open(AppFolder::databasePath(gAppPath), DatabaseKey::ofBuild());
}

QString LastDatabaseError()
{
    return gConnection.lastError();
}

QueryResult QueryRecordsetChecked(const QString& sql, const QVariantList& values)
{
    if (!EnsureConnection())
        return QueryResult::Failed;
    // The rows are read into a local and moved over only on success. An empty result counts as
    // success and replaces the earlier rows too.
    Recordset result;
    if (gConnection.query(sql, values, result) != DbStatus::Ok)
        return QueryResult::Failed;
    gRecordset = std::move(result);
    return gRecordset.eof() ? QueryResult::Empty : QueryResult::Rows;
}

int QueryRecordset(const QString& sql, const QVariantList& values)
{
    return QueryRecordsetChecked(sql, values) == QueryResult::Rows ? 1 : 0;
}

int ExecuteSQL(const QString& sql, const QVariantList& values)
{
    if (!EnsureConnection())
        return 1;
    return gConnection.execute(sql, values) == DbStatus::Ok ? 0 : 1;
}

QString GetMonthName(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Month 7 reads names[6], "July". Month 0 gives an empty text, which reminder entries without
    // a month depend on.
    if (month < 1 || month > 12)
        return {};
    return QString::fromLatin1(names[month - 1]);
}

namespace {
// A sum of exactly 12 stays December; any other sum wraps into 1..11 (or 0 for sums of 24...).
int foldMonth(int sum)
{
    return sum == 12 ? 12 : sum % 12;
}
}

bool FillScheduleMonths(int kind, int& month, std::span<std::int16_t> months)
{
    if (kind == 2) {
        if (months.size() < 2)
            return false;
        months[0] = std::int16_t(month);
        // Month 6 gives 12, which stays December; month 9 gives 15, which folds to 3.
        months[1] = std::int16_t(foldMonth(month + 6));
        return true;
    }
    if (kind == 3) {
        if (months.size() < 4)
            return false;
        // `month` is the caller's own variable and moves along with the loop. Starting at 11 the
        // slots get 11, 2, 5, 8, and the fourth step brings it back to 11.
        for (int slot = 0; slot < 4; ++slot) {
            months[slot] = std::int16_t(month);
            month = foldMonth(month + 3);
        }
        return true;
    }
    // Any other kind has no due months to work out: the span is left alone and the call still
    // succeeds.
    return true;
}

void SortArray(std::span<std::int16_t> values)
{
    // Also guards the subtraction below: for an empty span, size() - 1 would wrap round to a huge
    // unsigned number.
    if (values.size() < 2)
        return;
    // Each pass carries the largest remaining value to `end`. For 11, 2, 5, 8 the first pass
    // already gives 2, 5, 8, 11.
    for (std::size_t end = values.size() - 1; end >= 1; --end) {
        for (std::size_t j = 1; j <= end; ++j)
            if (values[j - 1] > values[j])
                std::swap(values[j - 1], values[j]);
    }
}

bool EnsureFolder(const QString& path, QString* error)
{
    QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    // mkdir makes one level only, so a missing parent is caught here and gets its own message.
    if (!QFileInfo(parent).isDir()) {
        if (error)
            *error = QStringLiteral("the parent folder does not exist: ") + parent;
        return false;
    }
    // A user's store folder is theirs alone, made so at once rather than after the fact.
    if (!QDir(parent).mkdir(info.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        if (error)
            *error = QStringLiteral("cannot create the folder: ") + path;
        return false;
    }
    return QFileInfo(path).isDir();
}

int DaysInMonth(const QString& monthFirstDate)
{
    const QStringList parts = monthFirstDate.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return -1;
    bool ok = false;
    const int month = parts[0].trimmed().toInt(&ok);
    if (!ok)
        return -1;
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2: {
        if (parts.size() < 3)
            return -1;
        // Only February needs the year. Keeping four characters drops a time that follows it:
        // "2/1/2024 10:30" still reads as 2024.
        const int year = parts[2].trimmed().left(4).toInt(&ok);
        if (!ok)
            return -1;
        // The Gregorian leap rule: 2023 gives 28, 2024 gives 29, 1900 gives 28 and 2000 gives 29.
        if (year % 4 != 0)
            return 28;
        if (year % 100 != 0)
            return 29;
        return year % 400 == 0 ? 29 : 28;
    }
    default:
        return 0;
    }
}

bool IsInternetAvailableAt(const QString& url, int timeoutMs)
{
    // Any answer but "not found" counts as a working connection.
    const int status = HttpCheck::statusOf(url, timeoutMs);
    // A status of 200 or 500 passes; 0 and 404 do not.
    return status != 0 && status != 404;
}

bool IsInternetAvailable()
{
    return IsInternetAvailableAt(QString::fromUtf8(BuildSettings::ConnectivityUrl), BuildSettings::ConnectivityTimeoutMs);
}

// Builds the path only: uid 7 gives "/Salary/Salary7" under gAppPath. EnsureFolder adds just the
// last level, so "/Salary" must already be there.
QString SalaryFolder(qint64 uid)
{
    return gAppPath + QStringLiteral("/Salary/Salary") + QString::number(uid);
}

QString BillFolder(qint64 uid)
{
    return gAppPath + QStringLiteral("/Bills/Bill") + QString::number(uid);
}

QString DocumentFolder(qint64 uid)
{
    return gAppPath + QStringLiteral("/Document/Document") + QString::number(uid);
}

void ResetSharedState()
{
    // gAppPath is the one shared value kept, so the next database call can open the same database
    // again.
    gConnection.close();
    gRecordset.release();
    gUserId = 0;
    gDisplayName.clear();
    gCurrentTab.clear();
    gBaseCurrency.clear();
    gCurrencies.fill(QString());
    gEditUserMode = 0;
    gEditUserUid = 0;
    gPickStartDate = false;
    gPickedDate = QDate();
    gLedgerDate = QDateTime();
    gDebitFlag.clear();
    gAmountText.clear();
    gShowSpent = gShowReceived = gShowNotes = false;
    gNoteText.clear();
    gHelpText.clear();
    gHomeCurrency.clear();
}
