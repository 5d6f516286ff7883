#pragma once
// The shared module: the one database connection, the query and execute routines,
// the small helpers several windows use, and the state that windows share.
#include "platform/services/Database.h"
#include "platform/services/Recordset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>
#include <span>

// ---- Shared state --------------------------------------------------------------
extern QString gAppPath;            // the application folder, without a trailing slash
extern Database gConnection;        // opened on first use, kept open
extern Recordset gRecordset;        // the result of the last successful query
extern std::int16_t gUserId;        // Uid of the signed-in user
extern QString gDisplayName;
extern QString gCurrentTab;         // "", "bank", "salary", "expense", "share", "reminder", "bill", "password", "address", "document"
extern QString gBaseCurrency;
extern std::array<QString, 16> gCurrencies;
extern std::int16_t gEditUserMode;  // 1: the user dialog edits the verified user
extern qint64 gEditUserUid;   // the Uid whose security answer was verified
extern bool gPickStartDate;
extern QDate gPickedDate;
extern QDateTime gLedgerDate;       // invalid until the ledger first opens
extern QString gDebitFlag;          // "Y" spent, "N" received
extern QString gAmountText;
extern bool gShowSpent;
extern bool gShowReceived;
extern bool gShowNotes;
extern QString gNoteText;
extern QString gHelpText;
extern QString gHomeCurrency;       // the home page's pascur: "" means the base currency

// ---- Database routines -----------------------------------------------------------
// 1 when the query ran and has a row (gRecordset then holds it, first row current);
// 0 when it is empty or failed (gRecordset is left as it was on failure).
int QueryRecordset(const QString& sql, const QVariantList& values = {});
// 0 when the statement ran, 1 on any failure. Shows nothing.
int ExecuteSQL(const QString& sql, const QVariantList& values = {});

// For the callers that must tell a failed query from an empty one.
enum class QueryResult { Rows, Empty, Failed };
QueryResult QueryRecordsetChecked(const QString& sql, const QVariantList& values = {});
// Opens gConnection when it is closed; false when the database cannot be opened.
bool EnsureConnection();
QString LastDatabaseError();

// ---- Helpers ----------------------------------------------------------------------
QString GetMonthName(int month);
// Half-yearly (kind 2) or quarterly (kind 3) due months of a reminder in month `month`.
// The span must hold 2 (kind 2) or 4 (kind 3) slots; returns false (and writes nothing) otherwise.
bool FillScheduleMonths(int kind, int& month, std::span<std::int16_t> months);
void SortArray(std::span<std::int16_t> values);
// Creates the last level of the folder when missing, open to its owner only; true when it
// exists afterwards.
// A failure (missing parent, no permission) is reported through `error`.
bool EnsureFolder(const QString& path, QString* error = nullptr);
// Days of the month of a month-first date text ("m/d/yyyy"); 0 for a month outside 1 to 12;
// -1 when the text does not read.
int DaysInMonth(const QString& monthFirstDate);
bool IsInternetAvailable();
// The same check against another page and time limit.
bool IsInternetAvailableAt(const QString& url, int timeoutMs);

// The per-user attachment folders.
QString SalaryFolder(qint64 uid);
QString BillFolder(qint64 uid);
QString DocumentFolder(qint64 uid);

// Forgets the connection and the shared state (tests; log-off leaves the state as it is).
void ResetSharedState();
