// The .xlsx reader on any file: libzip, the relationship walk, the XML of every part. It must
// refuse or read, never crash, and stay within its limits; what it reads goes through the
// import's row checks.
#include "FuzzSupport.h"
#include "ledger/LedgerImport.h"
#include "platform/services/SpreadsheetFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = Fuzz::asFile(data, size, ".xlsx");
    for (Spreadsheet::ReadOptions options : {Spreadsheet::ReadOptions(), ImportReadOptions()}) {
        // Smaller limits than the program's keep each input quick; the rules are the same.
        options.maxPartBytes = std::min<qint64>(options.maxPartBytes, qint64(8) << 20);
        Workbook book;
        if (!Spreadsheet::detail::readXlsx(path, book, options).ok())
            continue;
        for (const ImportRow& row : ImportRowsOf(book).rows)
            (void)CheckImportRow(row);
    }
    return 0;
}
