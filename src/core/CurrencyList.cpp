/*
 * Loads a user's currency codes into the shared slots and fills combo boxes from them, so the
 * slots must be read before a box is listed.
 */
#include "CurrencyList.h"

#include "modMain.h"

#include <QComboBox>

bool ReadCurrencySlots()
{
    const QueryResult result = QueryRecordsetChecked(
        QStringLiteral("SELECT Currency, Base FROM Preference WHERE Uid = ? ORDER BY rowid"), {int(gUserId)});
    if (result == QueryResult::Failed)
        return false;
    std::size_t slot = 0;
    // The slot advances for blank codes too, keeping each code at its row's position;
    // ListCurrencySlots skips the blanks.
    for (; !gRecordset.eof(); gRecordset.MoveNext(), ++slot) {
        const QString code = gRecordset(QStringLiteral("Currency")).text();
        if (slot < gCurrencies.size())
            gCurrencies[slot] = code;
        if (gRecordset(QStringLiteral("Base")).text() == QLatin1String("X"))
            gBaseCurrency = code;
    }
    return true;
}

void ListCurrencySlots(QComboBox* box)
{
    box->clear();
    for (const QString& code : gCurrencies)
        if (!code.isEmpty())
            box->addItem(code);
    box->setCurrentIndex(-1);
}
