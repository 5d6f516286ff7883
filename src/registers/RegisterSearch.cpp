#include "RegisterSearch.h"

#include "platform/widgets/DataGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringMatcher>

namespace {

QList<int> columnIndexes(const DataGridModel& rows, const QStringList& columns)
{
    QList<int> indexes;
    for (const QString& c : columns)
        if (int i = rows.columnIndex(c); i >= 0)
            indexes << i;
    return indexes;
}

// The text to look for, with its search table built once for the whole walk.
class Needle {
public:
    explicit Needle(const QString& text) : m_matcher(text, Qt::CaseInsensitive) {}
    bool foundIn(const QVariant& value) const
    {
        if (value.isNull() || !value.isValid())
            return false;
        const QString v = value.toString();
        return !v.isEmpty() && m_matcher.indexIn(v) >= 0;
    }

private:
    QStringMatcher m_matcher;
};

bool rowMatches(const DataGridModel& rows, int row, const QList<int>& columns, const Needle& needle)
{
    for (int c : columns)
        if (needle.foundIn(rows.value(row, c)))
            return true;
    return false;
}

// The normal files of the folder (no folders, hidden or system files) whose names contain the text.
QSet<QString> listedFileNames(const QString& folder, const QString& text)
{
    QSet<QString> names;
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : files)
        if (name.contains(text, Qt::CaseInsensitive))
            names.insert(name.toLower());
    return names;
}

void selectMatches(DataGrid& grid, const QList<int>& matches)
{
    grid.clearSelectedRows();
    grid.selectRows(matches);
}

} // namespace

bool ContainsText(const QVariant& value, const QString& text)
{
    return Needle(text).foundIn(value);
}

QList<int> MatchingRows(const DataGridModel& rows, const QStringList& columns, const QString& text)
{
    const QList<int> compared = columnIndexes(rows, columns);
    const Needle needle(text);
    QList<int> matches;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rowMatches(rows, r, compared, needle))
            matches << r;
    return matches;
}

QList<int> MatchingDocumentRows(const DataGridModel& rows, const QString& text, const QString& folder)
{
    QList<int> matches;
    if (text.isEmpty())
        return matches;
    const QSet<QString> files = listedFileNames(folder, text);
    const QList<int> compared = columnIndexes(rows, {QStringLiteral("Doc_Name"), QStringLiteral("Description")});
    const int docId = rows.columnIndex(QStringLiteral("DocId"));
    const Needle needle(text);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // The row keeps the stored copy's full path; the listing gives bare names.
        const QString stored = QFileInfo(QDir::fromNativeSeparators(rows.value(r, docId).toString())).fileName();
        if ((!stored.isEmpty() && files.contains(stored.toLower())) || rowMatches(rows, r, compared, needle))
            matches << r;
    }
    return matches;
}

void SearchBills(const QString& text, const QString&, DataGrid& grid)
{
    if (grid.rows())
        selectMatches(grid, MatchingRows(*grid.rows(), {QStringLiteral("Agent"), QStringLiteral("BillNo"), QStringLiteral("BillId")}, text));
}

void SearchPasswords(const QString& text, const QString&, DataGrid& grid)
{
    if (grid.rows())
        selectMatches(grid, MatchingRows(*grid.rows(), {QStringLiteral("Identity"), QStringLiteral("Uname")}, text));
}

void SearchAddresses(const QString& text, const QString&, DataGrid& grid)
{
    if (grid.rows())
        selectMatches(grid, MatchingRows(*grid.rows(), {QStringLiteral("Name"), QStringLiteral("Address")}, text));
}

void SearchDocuments(const QString& text, const QString& folder, DataGrid& grid)
{
    if (grid.rows())
        selectMatches(grid, MatchingDocumentRows(*grid.rows(), text, folder));
}
