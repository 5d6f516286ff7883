#pragma once
#include <QString>

// One GET of a page, run to its end (with a time limit) before returning.
// Returns the HTTP status, or 0 when no answer came (no network, bad host, timeout).
namespace HttpCheck {
int statusOf(const QString& url, int timeoutMs);
}
