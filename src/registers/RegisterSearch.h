#pragma once
// The search routines of the bill, password, address and document registers. A search
// selects the grid rows whose compared columns contain the search text, letter case
// ignored; it hides nothing and keeps the order. The text is compared as plain text, so
// "*" and "?" stand for themselves. The grid's own rows are walked (all of them, read
// from the table, not only those shown so far), never gRecordset.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataGrid;
class DataGridModel;

// Whether a stored value contains the text (case ignored). An empty or NULL value contains
// nothing, not even the empty text; any other value contains the empty text.
bool ContainsText(const QVariant& value, const QString& text);

// The rows of the model in which at least one of the columns contains the text, in order.
QList<int> MatchingRows(const DataGridModel& rows, const QStringList& columns, const QString& text);

// The document search's rows: those whose Doc_Name or Description contains the text, and
// those whose stored file (DocId's file name) is one of the normal files of `folder` whose
// names contain the text. An empty text matches nothing. The folder is listed once.
QList<int> MatchingDocumentRows(const DataGridModel& rows, const QString& text, const QString& folder);

// The four routines: clear the grid's selection, then select the matching rows.
// `folder` is used only by SearchDocuments (the user's document folder).
void SearchBills(const QString& text, const QString& folder, DataGrid& grid);
void SearchPasswords(const QString& text, const QString& folder, DataGrid& grid);
void SearchAddresses(const QString& text, const QString& folder, DataGrid& grid);
void SearchDocuments(const QString& text, const QString& folder, DataGrid& grid);
