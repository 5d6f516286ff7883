// The market-data service's answer, read strictly as a price history: any bytes, for every
// data type. A history read has a date on every point and finite values only.
#include "FuzzSupport.h"
#include "platform/services/PriceHistory.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body = Fuzz::bytes(data, size);
    for (const QString& type : PriceHistory::dataTypes()) {
        QVector<PriceHistory::Point> points;
        QString error;
        if (!PriceHistory::readCsv(body, type, &points, &error)) {
            if (error.isEmpty() || !points.isEmpty())
                std::abort();
            continue;
        }
        for (const PriceHistory::Point& p : points) {
            if (!p.date.isValid() || (p.value && !std::isfinite(*p.value)))
                std::abort();
        }
    }
    return 0;
}
