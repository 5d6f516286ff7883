// The whole .xls path in one process: FreeXL on the input (what the reader process does), then
// the program's check of the frames. FreeXL faults found here are expected: they are why FreeXL
// runs only in the reader process, under limits. Faults in our own code are not.
#include "FuzzSupport.h"
#include "XlsCells.h"
#include "ledger/LedgerImport.h"
#include "platform/services/SpreadsheetFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = Fuzz::asFile(data, size, ".xls");
    const Spreadsheet::ReadOptions options = ImportReadOptions();
    const std::string frames = XlsCells::readAll(QFile::encodeName(path).constData(), Spreadsheet::detail::xlsRequest(options));
    Workbook book;
    if (Spreadsheet::detail::decodeXlsFrames(QByteArray::fromStdString(frames), path, options, book).ok()) {
        for (const ImportRow& row : ImportRowsOf(book).rows)
            (void)CheckImportRow(row);
    }
    return 0;
}
