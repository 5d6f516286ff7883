#pragma once
// What the .xls reader process and the program agree on: how the reader is started, the limits
// it runs under, and the framed stream of cells it writes to its standard output.
//
// The stream is a header (kMagic) followed by records, each a one-byte tag, a 32-bit payload
// length and the payload; every integer little-endian, every text UTF-8:
//   Book    u8 date1904, u32 sheet count of the workbook        (once, first)
//   Sheet   name                                                (before the sheet's cells)
//   Number  u32 row, u16 column, f64 value
//   Text    u32 row, u16 column, text
//   Date    u32 row, u16 column, u8 DateKind, "YYYY-MM-DD", "HH:MM:SS" or both with a blank
//   End     u32 sheets written, u32 cells written               (last, on success)
//   Refusal u8 Refusal                                          (last, when the file is refused)
// Rows and columns count from 0; cells come in row order, then column order, within their sheet.
// Plain C++ only: the reader links nothing of the program.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace XlsFrames {

inline constexpr std::string_view kMagic{"CVXLS1\n", 7};

enum class Tag : std::uint8_t {
    Book = 'B',
    Sheet = 'S',
    Number = 'N',
    Text = 'T',
    Date = 'D',
    End = 'E',
    Refusal = 'R',
};

enum class DateKind : std::uint8_t { Date = 1, DateTime = 2, Time = 3 };

// Why the reader refused the file, when it could tell.
enum class Refusal : std::uint8_t {
    NotAWorkbook = 1,  // no compound file, or no workbook stream in it
    Damaged = 2,       // the reader found the content broken
    OutOfMemory = 3,   // the file asks for more memory than the reader may take
    Protected = 4,     // encrypted with a password
    NoSheet = 5,
    TooManySheets = 6,
    TooManyCells = 7,  // the sheets declare more positions than the cell budget
};

// What the format can hold: 65,536 rows of 256 columns, texts of 32,767 characters (up to three
// UTF-8 bytes each), sheet names of 255 characters.
inline constexpr std::uint32_t kFormatRows = 65536;
inline constexpr std::uint32_t kFormatColumns = 256;
inline constexpr std::uint32_t kMaxTextBytes = 32767 * 3;
inline constexpr std::uint32_t kMaxNameBytes = 255 * 3;
// Record header: tag and payload length.
inline constexpr std::size_t kRecordHeader = 5;

// The limits the reader puts on itself before it opens the file.
inline constexpr std::uint64_t kMemoryBytes = std::uint64_t(512) << 20;
inline constexpr unsigned kCpuSeconds = 4;
inline constexpr unsigned kOpenFiles = 16;

// The reader's command line: options, then "--" and the file's path.
//   --first-sheet-only  --max-rows=N  --max-columns=N  --max-cells=N  --max-sheets=N
// A bound of 0 means no bound of the caller's own (the format's bounds hold).
struct Request {
    bool firstSheetOnly = false;
    std::uint32_t maxRows = 0;
    std::uint32_t maxColumns = 0;
    std::uint64_t maxCells = 0;
    std::uint32_t maxSheets = 0;
};

inline void put8(std::string& out, std::uint8_t v)
{
    out.push_back(char(v));
}
inline void put16(std::string& out, std::uint16_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char(v >> 8));
}
inline void put32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}
inline void putDouble(std::string& out, double v)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(char((bits >> (8 * i)) & 0xFF));
}

// Appends one record whose payload is `payload`.
inline void appendRecord(std::string& out, Tag tag, std::string_view payload)
{
    put8(out, std::uint8_t(tag));
    put32(out, std::uint32_t(payload.size()));
    out.append(payload);
}

} // namespace XlsFrames
