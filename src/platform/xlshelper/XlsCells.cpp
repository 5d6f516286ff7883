/*
 * Reads an .xls workbook through FreeXL and passes it to a sink as a stream of records. A full
 * read gives a Book record, then for each sheet a Sheet record followed by its filled cells, and
 * last an End record with the totals; a refusal ends the stream instead, possibly after cells were
 * already sent. read opens and checks the file, writeSheet walks a sheet, cellRecord encodes a
 * position, and FrameWriter gathers the records into pieces. A sink that returns false stops the
 * walk without a refusal.
 */
#include "XlsCells.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <freexl.h>
#include <optional>

namespace XlsCells {
namespace {

using namespace XlsFrames;

// Records are gathered and handed over in pieces of about this size.
constexpr std::size_t kFlushBytes = 64 * 1024;
// FreeXL hands dates and times over as text; a longer one makes the sheet count as damaged.
constexpr std::size_t kMaxDateText = 32;

// Puts kMagic ahead of the first record and remembers when the sink has had enough. It keeps a
// reference to the sink, which must outlive it.
class FrameWriter {
public:
    explicit FrameWriter(const Sink& sink) : m_sink(sink) { m_buffer.append(kMagic); }

    // The sink is asked only when a piece is full, so true may just mean that the record was
    // buffered. Callers stop at the first false or ask open().
    bool record(Tag tag, std::string_view payload)
    {
        appendRecord(m_buffer, tag, payload);
        return m_buffer.size() < kFlushBytes || flush();
    }
    void refuse(Refusal why)
    {
        std::string payload;
        put8(payload, std::uint8_t(why));
        record(Tag::Refusal, payload);
        flush();
    }
    bool flush()
    {
        if (m_buffer.empty())
            return m_open;
        // Once the sink has returned false it is not called again. The buffer is emptied either
        // way, so it cannot grow after that.
        m_open = m_open && m_sink(m_buffer);
        m_buffer.clear();
        return m_open;
    }
    bool open() const { return m_open; }

private:
    const Sink& m_sink;
    std::string m_buffer;
    bool m_open = true;
};

// Closes the workbook on whichever path read returns. out() is for freexl_open to fill, get() for
// the calls after it.
class Handle {
public:
    ~Handle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

// Row and column lead the payload of a cell's record; cellRecord appends the value behind them.
std::string cellPayload(std::uint32_t row, std::uint16_t column)
{
    std::string p;
    put32(p, row);
    put16(p, column);
    return p;
}

// A cell's text, when it is no longer than `limit` bytes.
std::optional<std::string_view> textOf(const FreeXL_CellValue& cell, std::size_t limit)
{
    const char* text = cell.value.text_value ? cell.value.text_value : "";
    // Looking one byte past the limit is enough to tell a text that fits from one that is too
    // long: with a limit of 32, a result of 33 means too long. The view points into FreeXL's text,
    // so it is copied into the payload at once.
    const std::size_t size = strnlen(text, limit + 1);
    if (size > limit)
        return std::nullopt;
    return std::string_view(text, size);
}

// One cell as a record; false when its content cannot be a cell of a sound file.
bool cellRecord(const FreeXL_CellValue& cell, std::uint32_t row, std::uint16_t column, Tag* tag, std::string* payload)
{
    *payload = cellPayload(row, column);
    switch (cell.type) {
    case FREEXL_CELL_INT:
        *tag = Tag::Number;
        putDouble(*payload, double(cell.value.int_value));
        return true;
    case FREEXL_CELL_DOUBLE:
        *tag = Tag::Number;
        putDouble(*payload, cell.value.double_value);
        return true;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const auto text = textOf(cell, kMaxTextBytes);
        if (!text)
            return false;
        *tag = Tag::Text;
        payload->append(*text);
        return true;
    }
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: {
        const auto text = textOf(cell, kMaxDateText);
        if (!text)
            return false;
        *tag = Tag::Date;
        const DateKind kind = cell.type == FREEXL_CELL_DATE ? DateKind::Date
                              : cell.type == FREEXL_CELL_TIME ? DateKind::Time
                                                              : DateKind::DateTime;
        put8(*payload, std::uint8_t(kind));
        payload->append(*text);
        return true;
    }
    // Tag{} stands for "no record", and writeSheet passes over such a position.
    default:
        *tag = Tag{};
        return true; // an empty cell
    }
}

// The sheets to read and how far into each: the caller's bounds within the format's.
struct Bounds {
    std::uint32_t rows;
    std::uint32_t columns;
    std::uint64_t cells; // positions walked over all sheets
};

// A 0 in the request means no bound from the caller. Rows and columns never go beyond the format's
// own limits, whatever is asked for.
Bounds boundsOf(const Request& request)
{
    return {request.maxRows ? std::min(request.maxRows, kFormatRows) : kFormatRows,
            request.maxColumns ? std::min(request.maxColumns, kFormatColumns) : kFormatColumns,
            request.maxCells ? request.maxCells : std::uint64_t(kFormatRows) * kFormatColumns * kFormatRows};
}

// Writes one sheet's cells; the refusal when the sheet cannot be read whole.
bool writeSheet(const void* xls, std::uint32_t index, const Bounds& bounds, std::uint64_t* walked, std::uint32_t* cells,
                FrameWriter& out, Refusal* why)
{
    // The sheet must be made the active one first, because the dimensions and cell values below
    // are read from the active sheet.
    const char* name = nullptr;
    if (freexl_get_worksheet_name(xls, std::uint16_t(index), &name) != FREEXL_OK
        || freexl_select_active_worksheet(xls, std::uint16_t(index)) != FREEXL_OK) {
        *why = Refusal::Damaged;
        return false;
    }
    unsigned int declaredRows = 0;
    unsigned short declaredColumns = 0;
    if (freexl_worksheet_dimensions(xls, &declaredRows, &declaredColumns) != FREEXL_OK) {
        *why = Refusal::Damaged;
        return false;
    }
    const std::size_t nameSize = name ? strnlen(name, kMaxNameBytes + 1) : 0;
    if (nameSize > kMaxNameBytes) {
        *why = Refusal::Damaged;
        return false;
    }
    // FreeXL walks every declared position, filled or not: the walk is what costs.
    const std::uint32_t rows = std::min<std::uint32_t>(declaredRows, bounds.rows);
    // Rows and columns past the bounds are left out without a refusal: of 500 declared rows with
    // maxRows 100, rows 0 to 99 are read.
    const std::uint32_t columns = std::min<std::uint32_t>(declaredColumns, bounds.columns);
    *walked += std::uint64_t(rows) * columns;
    // The total runs over all sheets and is tested before the walk starts. A sheet of 10 rows by 4
    // columns adds 40, even with three cells filled.
    if (*walked > bounds.cells) {
        *why = Refusal::TooManyCells;
        return false;
    }
    // A closed sink is not a fault of the sheet, so the result is true and the loop in read ends
    // through open().
    if (!out.record(Tag::Sheet, std::string_view(name ? name : "", nameSize)))
        return true;
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint32_t c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(xls, r, std::uint16_t(c), &cell) != FREEXL_OK) {
                *why = Refusal::Damaged;
                return false;
            }
            Tag tag;
            std::string payload;
            if (!cellRecord(cell, r, std::uint16_t(c), &tag, &payload)) {
                *why = Refusal::Damaged;
                return false;
            }
            if (tag == Tag{})
                continue;
            // Counts filled cells only, unlike *walked, which counts positions.
            ++*cells;
            if (!out.record(tag, payload))
                return true;
        }
    }
    return true;
}

// Takes digits only: a sign, a space, trailing characters as in "12x" or a value beyond 64 bits
// gives false.
bool readNumber(std::string_view text, std::uint64_t* value)
{
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

void read(const char* path, const Request& request, const Sink& sink)
{
    FrameWriter out(sink);
    Handle xls;
    const int opened = freexl_open(path, xls.out());
    if (opened == FREEXL_INVALID_CFBF_HEADER || opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND)
        return out.refuse(Refusal::NotAWorkbook);
    if (opened == FREEXL_INSUFFICIENT_MEMORY)
        return out.refuse(Refusal::OutOfMemory);
    if (opened != FREEXL_OK)
        return out.refuse(Refusal::Damaged);

    unsigned int info = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return out.refuse(Refusal::Protected);
    // A date mode that cannot be read counts as not 1904.
    const bool date1904 = freexl_get_info(xls.get(), FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK && info == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheets = 0;
    if (freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return out.refuse(Refusal::NoSheet);
    // Sheets are addressed by a 16-bit index.
    const std::uint32_t sheetLimit = request.maxSheets ? std::min<std::uint32_t>(request.maxSheets, 65536) : 65536;
    // The limit applies to the sheets to be read, so firstSheetOnly passes with any number of
    // sheets. Too many sheets are refused, not cut short as rows are.
    const std::uint32_t toRead = request.firstSheetOnly ? 1 : sheets;
    if (toRead > sheetLimit)
        return out.refuse(Refusal::TooManySheets);

    std::string book;
    put8(book, date1904 ? 1 : 0);
    // This is the number of sheets in the workbook, while End gives the number read: 3 here and 1
    // there when only the first of three is wanted.
    put32(book, sheets);
    out.record(Tag::Book, book);

    const Bounds bounds = boundsOf(request);
    std::uint64_t walked = 0;
    std::uint32_t cells = 0;
    for (std::uint32_t index = 0; index < toRead && out.open(); ++index) {
        Refusal why = Refusal::Damaged;
        if (!writeSheet(xls.get(), index, bounds, &walked, &cells, out, &why))
            return out.refuse(why);
    }
    // Also reached after the sink has closed; flush then drops the record.
    std::string end;
    put32(end, toRead);
    put32(end, cells);
    out.record(Tag::End, end);
    out.flush();
}

// The sink here accepts every piece, so the result holds the entire stream, with a refusal as its
// last record if there was one.
std::string readAll(const char* path, const Request& request)
{
    std::string frames;
    read(path, request, [&](std::string_view piece) {
        frames.append(piece);
        return true;
    });
    return frames;
}

// Options come first, then "--" and the path, as in "--max-rows=100 -- book.xls". An option given
// twice keeps its last value.
bool parseArguments(int argc, const char* const* argv, Request& request, const char** path)
{
    request = Request();
    *path = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") {
            // Exactly one argument must follow "--": with argc 3 and "--" at 1, 1 + 2 = 3 holds. A
            // path that starts with dashes is therefore still read as a path.
            if (i + 2 != argc)
                return false;
            *path = argv[i + 1];
            return **path != '\0';
        }
        if (arg == "--first-sheet-only") {
            request.firstSheetOnly = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        std::uint64_t value = 0;
        if (eq == std::string_view::npos || !readNumber(arg.substr(eq + 1), &value))
            return false;
        const std::string_view key = arg.substr(0, eq);
        // A value too large for 32 bits is refused, not cut: 4294967296 would become 0, which
        // means no bound.
        const bool fits32 = value <= 0xFFFFFFFFu;
        if (key == "--max-rows" && fits32)
            request.maxRows = std::uint32_t(value);
        else if (key == "--max-columns" && fits32)
            request.maxColumns = std::uint32_t(value);
        else if (key == "--max-sheets" && fits32)
            request.maxSheets = std::uint32_t(value);
        else if (key == "--max-cells")
            request.maxCells = value;
        else
            return false;
    }
    // The arguments ended without "--", so there is no path.
    return false;
}

} // namespace XlsCells
