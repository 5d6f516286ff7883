#include "RegisterSearch.h"

#include "platform/widgets/DataGrid.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringMatcher>

namespace {

bool isAscii(QByteArrayView text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The text to look for, with its search table built once for the whole walk. Stored texts are
// compared as they come from the table: where both are plain ASCII, case folding is that of A to
// Z alone, so they are compared byte by byte; any other text is folded as Qt folds it.
class Needle {
public:
    explicit Needle(const QString& text) : m_matcher(text, Qt::CaseInsensitive)
    {
        for (QChar c : text)
            if (c.unicode() >= 0x80)
                return;
        m_ascii = text.toLatin1().toLower();
        m_isAscii = true;
    }
    bool foundIn(const QVariant& value) const
    {
        if (value.isNull() || !value.isValid())
            return false;
        const QString v = value.toString();
        return !v.isEmpty() && m_matcher.indexIn(v) >= 0;
    }
    bool foundIn(const GridRowValues& values, int i) const
    {
        if (!values.isText(i))
            return foundIn(values.value(i));
        const QByteArrayView text = values.utf8(i);
        if (text.isEmpty())
            return false;
        if (m_isAscii && isAscii(text))
            return foundInAscii(text);
        return m_matcher.indexIn(QString::fromUtf8(text)) >= 0;
    }
    bool foundInAny(const GridRowValues& values, int count) const
    {
        for (int i = 0; i < count; ++i)
            if (foundIn(values, i))
                return true;
        return false;
    }

private:
    bool foundInAscii(QByteArrayView text) const
    {
        const qsizetype n = m_ascii.size();
        for (qsizetype at = 0; at + n <= text.size(); ++at) {
            qsizetype k = 0;
            while (k < n && asciiLower(text[at + k]) == m_ascii[k])
                ++k;
            if (k == n)
                return true;
        }
        return false;
    }

    QStringMatcher m_matcher;
    QByteArray m_ascii; // the text in lower case, when it is plain ASCII
    bool m_isAscii = false;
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
    const int count = int(columns.size());
    rows.rowsWhere(columns, [&](const GridRowValues& values) { return needle.foundInAny(values, count); }, matches);
    return matches;
}

QList<int> MatchingDocumentRows(const DataGridModel& rows, const QString& text, const QString& folder)
{
    QList<int> matches;
    if (text.isEmpty())
        return matches;
    const QSet<QString> files = listedFileNames(folder, text);
    const Needle needle(text);
    rows.rowsWhere({QStringLiteral("Doc_Name"), QStringLiteral("Description"), QStringLiteral("DocId")},
                   [&](const GridRowValues& values) {
                       if (needle.foundInAny(values, 2))
                           return true;
                       // The row keeps the stored copy's full path; the listing gives bare names.
                       const QString stored = QFileInfo(QDir::fromNativeSeparators(values.value(2).toString())).fileName();
                       return !stored.isEmpty() && files.contains(stored.toLower());
                   },
                   matches);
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
