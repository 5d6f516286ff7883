// The program's side of the .xls reader: any bytes as the reader's answer. They are read as a
// workbook only when they are a whole, sound stream within the options' bounds.
#include "FuzzSupport.h"
#include "ledger/LedgerImport.h"
#include "platform/services/SpreadsheetFormats.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray frames = Fuzz::bytes(data, size);
    for (const Spreadsheet::ReadOptions& options : {Spreadsheet::ReadOptions(), ImportReadOptions()}) {
        Workbook book;
        if (!Spreadsheet::detail::decodeXlsFrames(frames, QStringLiteral("input.xls"), options, book).ok())
            continue;
        for (int i = 0; i < book.sheetCount(); ++i) {
            const Sheet& sheet = book.sheet(i);
            // The bounds the stream was checked against hold for what was kept.
            if ((options.maxRows > 0 && sheet.lastRow() > options.maxRows) || (options.maxColumns > 0 && sheet.lastColumn() > options.maxColumns))
                std::abort();
        }
        if (options.firstSheetOnly && book.sheetCount() != 1)
            std::abort();
        for (const ImportRow& row : ImportRowsOf(book).rows)
            (void)CheckImportRow(row);
    }
    return 0;
}
