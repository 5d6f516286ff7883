// The readers of typed amounts and dates, and the import's check of one row, on any text.
// An amount read is written back as a text that reads as the same amount; a date read is
// written back as a text that reads as the same date.
#include "FuzzSupport.h"
#include "ledger/LedgerImport.h"
#include "platform/services/DateText.h"
#include "platform/services/Money.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(Fuzz::bytes(data, size));
    if (const std::optional<Money> amount = Money::parse(text); amount && amount->isValid()) {
        const std::optional<Money> again = Money::parse(amount->toString());
        if (!again || *again != *amount)
            std::abort();
    }
    for (const QDate& date : {DateText::fromShort(text), DateText::fromMonthFirst(text)}) {
        if (date.isValid() && (DateText::fromShort(DateText::toShort(date)) != date || DateText::fromMonthFirst(DateText::toMonthFirst(date)) != date))
            std::abort();
    }

    // The same text in every place of an import row, beside sound cells.
    const CellValue typed = CellValue::fromText(text);
    const CellValue day = CellValue::fromDateTime(QDate(2026, 3, 5));
    const CellValue amount = CellValue::fromNumber(12.5);
    for (const ImportRow& row : {ImportRow{2, typed, typed, amount}, ImportRow{2, day, typed, typed}, ImportRow{2, typed, typed, typed}}) {
        const CheckedRow checked = CheckImportRow(row);
        if (checked.ok == !checked.refusal.isEmpty() || (checked.ok && (!checked.date.isValid() || !checked.amount.isValid())))
            std::abort();
    }
    return 0;
}
