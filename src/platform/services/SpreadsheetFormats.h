#pragma once
// The readers and the writer behind Spreadsheet::read and Spreadsheet::write.
#include "Spreadsheet.h"
#include "platform/xlshelper/XlsFrames.h"

namespace Spreadsheet::detail {
Result readXlsx(const QString& path, Workbook& out, const ReadOptions& options);
Result readXls(const QString& path, Workbook& out, const ReadOptions& options);
Result writeXlsx(const Workbook& workbook, const QString& path);
// What the .xls reader is asked for, from the options of a read.
XlsFrames::Request xlsRequest(const ReadOptions& options);
// The workbook from the .xls reader's frames; Damaged for anything but a whole, sound stream.
Result decodeXlsFrames(const QByteArray& frames, const QString& path, const ReadOptions& options, Workbook& out);

Result failure(Status status, const QString& path, const QString& what);
// True when a number format code shows a date or a time.
bool isDateFormat(int numFmtId, const QString& code);
}
