/*
 * Keeps workbooks in memory in the order they were opened and runs a built-in macro on one of
 * them. run() splits the qualified name, finds the book, checks that the book binds the macro,
 * lets the macro work on the book, and shows the result if the host is visible. The last opened
 * book is the active one.
 */
#include "MacroHost.h"

#include "Clock.h"
#include "DateText.h"

#include <QFileInfo>

namespace {

// Which built-in macros a workbook binds, by the base name of its file.
bool binds(const QString& fileName, const QString& macro)
{
    // "MarketHistory.xlsx" matches; "MarketHistory.v2.xlsx" has the base name "MarketHistory.v2"
    // and does not.
    return QFileInfo(fileName).completeBaseName().compare(QLatin1String("MarketHistory"), Qt::CaseInsensitive) == 0 &&
           macro == QLatin1String(PriceHistoryMacro::Name);
}

} // namespace

Spreadsheet::Result MacroHost::openReadOnly(const QString& path)
{
    Workbook book;
    Spreadsheet::Result res = Spreadsheet::read(path, book);
    if (!res.ok())
        return res;
    // Reached only after a good read, so a failed one leaves the active book as it was. List nodes
    // do not move, so a pointer from activeWorkbook() outlasts later openings, until closeAll().
    m_books.push_back({QFileInfo(path).absoluteFilePath(), QFileInfo(path).fileName(), std::move(book)});
    return res;
}

Workbook* MacroHost::activeWorkbook()
{
    return m_books.empty() ? nullptr : &m_books.back().book;
}

MacroHost::OpenBook* MacroHost::find(const QString& fileName)
{
    // Searched from the back: of two books with the same name, the later opened one is used.
    for (auto it = m_books.rbegin(); it != m_books.rend(); ++it) {
        if (it->fileName.compare(fileName, Qt::CaseInsensitive) == 0)
            return &*it;
    }
    return nullptr;
}

bool MacroHost::hasWorkbook(const QString& fileName) const
{
    return std::any_of(m_books.begin(), m_books.end(),
                       [&](const OpenBook& b) { return b.fileName.compare(fileName, Qt::CaseInsensitive) == 0; });
}

MacroHost::RunResult MacroHost::run(const QString& qualifiedName)
{
    RunResult result;
    const qsizetype bang = qualifiedName.lastIndexOf(QLatin1Char('!'));
    // Without a "!" bang is -1, so mid(0) takes the whole name.
    const QString macro = qualifiedName.mid(bang + 1).trimmed();
    OpenBook* open = bang < 0 ? (m_books.empty() ? nullptr : &m_books.back()) : find(qualifiedName.left(bang).trimmed());
    if (!open || !binds(open->fileName, macro)) {
        result.message = QStringLiteral("The macro %1 is not available.").arg(qualifiedName);
        return result;
    }

    result.macro = PriceHistoryMacro::Historical_Prices(open->book, m_env.priceHistory);
    if (result.macro.cancelled) {
        result.status = RunResult::Status::Cancelled;
        return result;
    }
    if (!result.macro.ok) {
        result.status = RunResult::Status::Failed;
        result.message = result.macro.error;
        return result;
    }
    result.status = RunResult::Status::Ran;
    if (!m_visible)
        return result;
    const QFileInfo source(open->path);
    const QString folder = m_env.showFolder.isEmpty() ? source.absolutePath() : m_env.showFolder;
    const QString baseName = source.completeBaseName() + QLatin1Char(' ') + DateText::toIso(Clock::today());
    const Spreadsheet::Result shown = Spreadsheet::showInApplication(open->book, folder, baseName, m_env.open, &result.shownPath);
    if (!shown.ok()) {
        result.status = RunResult::Status::ShowFailed;
        result.message = shown.message;
    }
    return result;
}
