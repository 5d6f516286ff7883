#include "RegisterSearch.h"

#include "platform/widgets/DataGrid.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringMatcher>

namespace {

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
    bool foundInAny(const QVariantList& values, qsizetype count) const
    {
        for (qsizetype i = 0; i < count; ++i)
            if (foundIn(values[i]))
                return true;
        return false;
    }

private:
    QStringMatcher m_matcher;
};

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
    const Needle needle(text);
    QList<int> matches;
    // Every row of the grid is compared, those never shown included: they are read here.
    rows.forEachRow(columns, [&](int row, const QVariantList& values) {
        if (needle.foundInAny(values, values.size()))
            matches << row;
    });
    return matches;
}

QList<int> MatchingDocumentRows(const DataGridModel& rows, const QString& text, const QString& folder)
{
    QList<int> matches;
    if (text.isEmpty())
        return matches;
    const QSet<QString> files = listedFileNames(folder, text);
    const Needle needle(text);
    rows.forEachRow({QStringLiteral("Doc_Name"), QStringLiteral("Description"), QStringLiteral("DocId")},
                    [&](int row, const QVariantList& values) {
                        // The row keeps the stored copy's full path; the listing gives bare names.
                        const QString stored = QFileInfo(QDir::fromNativeSeparators(values[2].toString())).fileName();
                        if ((!stored.isEmpty() && files.contains(stored.toLower())) || needle.foundInAny(values, 2))
                            matches << row;
                    });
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
