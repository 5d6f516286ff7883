/*
 * Builds an .xls file in memory from cells collected sheet by sheet. Sheets keep their cells in
 * the order added and hand texts to the workbook, which stores equal ones once and gives back an
 * index. On output, workbookStream() writes the global records, then the sheets, filling in their
 * offsets as their positions become known; compoundFile() wraps that stream in sectors with an
 * allocation table and a directory. Output changes nothing in the builder, so more cells can be
 * added and the bytes taken again.
 */
#include "XlsBuilder.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// Little-endian fields of records and compound-file structures.
template <typename T>
void putLittle(QByteArray& b, T v)
{
    char raw[sizeof(T)];
    qToLittleEndian(v, raw);
    b.append(raw, qsizetype(sizeof(T)));
}
void put16(QByteArray& b, std::uint16_t v)
{
    putLittle(b, v);
}
void put32(QByteArray& b, std::uint32_t v)
{
    putLittle(b, v);
}
void putDouble(QByteArray& b, double v)
{
    std::uint64_t bits;
    // The double's bits are copied unchanged into an integer, so the byte order is handled as for
    // the other fields.
    std::memcpy(&bits, &v, sizeof bits);
    putLittle(b, bits);
}
// Overwrites four bytes that must already be there; it does not lengthen the array.
void set32(QByteArray& b, qsizetype at, std::uint32_t v)
{
    qToLittleEndian(v, b.data() + at);
}

// The length field counts the body without the four bytes of type and length. It has 16 bits, so
// callers must keep bodies within the format's limit.
void record(QByteArray& out, std::uint16_t type, const QByteArray& body)
{
    put16(out, type);
    put16(out, std::uint16_t(body.size()));
    out += body;
}

QByteArray utf16(const QString& text)
{
    QByteArray b;
    for (const QChar c : text)
        put16(b, c.unicode());
    return b;
}

// The record types written.
enum : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodepage = 0x0042,
    kDatemode = 0x0022,
    kFont = 0x0031,
    kXf = 0x00E0,
    kBoundsheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kDimensions = 0x0200,
    kNumber = 0x0203,
    kLabelSst = 0x00FD,
};
// The longest body a BIFF8 record may have, its four-byte header not counted.
constexpr int kMaxRecordBody = 8224;
// These are positions in the list of XF records, so they must match the order in which
// workbookStream() writes them: general first, date second.
constexpr std::uint16_t kGeneralXf = 0;
constexpr std::uint16_t kDateXf = 1;

QByteArray bof(std::uint16_t kind)
{
    QByteArray b;
    put16(b, 0x0600); // BIFF8
    put16(b, kind);
    put16(b, 0x0DBB);
    put16(b, 0x07CC);
    put32(b, 0);
    put32(b, 0x06);
    return b;
}

QByteArray xf(std::uint16_t numberFormat)
{
    QByteArray b;
    put16(b, 0); // font
    put16(b, numberFormat);
    put16(b, 0x0001); // locked
    // The zeros bring the record to the 20 bytes that BIFF8 expects.
    b.append(14, '\0');
    return b;
}

QByteArray font()
{
    QByteArray b;
    put16(b, 200); // 10 points
    put16(b, 0);
    put16(b, 0x7FFF);
    put16(b, 400);
    put16(b, 0);
    b.append(4, '\0');
    const QString name = QStringLiteral("Arial");
    b.append(char(name.size()));
    // A flag of 1 says that the characters take two bytes each, as utf16() writes them.
    b.append(char(1));
    b += utf16(name);
    return b;
}

// The shared strings: one SST record, continued at string boundaries when it grows too long.
void sharedStrings(QByteArray& out, const QVector<QString>& strings, int uses)
{
    QByteArray body;
    // The total counts text cells and the next field counts distinct strings: cells "a", "a", "b"
    // give 3 and 2.
    put32(body, std::uint32_t(uses));
    put32(body, std::uint32_t(strings.size()));
    std::uint16_t type = kSst;
    for (const QString& s : strings) {
        QByteArray item;
        put16(item, std::uint16_t(s.size()));
        item.append(char(1));
        item += utf16(s);
        // A string takes three bytes plus two per character. The longest that stringIndex()
        // accepts, 3999 characters, takes 8001 and so fits even behind the eight bytes of counts.
        if (body.size() + item.size() > kMaxRecordBody) {
            record(out, type, body);
            body.clear();
            type = kContinue;
        }
        body += item;
    }
    // Written even without strings, when it holds just the two zero counts.
    record(out, type, body);
}

// A compound file holding one stream, "Workbook", in regular sectors (never the mini stream:
// the stream is padded to the mini-stream cutoff).
QByteArray compoundFile(QByteArray stream)
{
    constexpr int kSector = 512;
    constexpr std::uint32_t kFree = 0xFFFFFFFF, kEnd = 0xFFFFFFFE, kFatSector = 0xFFFFFFFD;
    if (stream.size() < 4096)
        stream.append(4096 - stream.size(), '\0');
    const std::uint32_t streamSectors = std::uint32_t((stream.size() + kSector - 1) / kSector);
    std::uint32_t fatSectors = 1;
    // A table sector has 128 four-byte entries, which must cover the table itself, the directory
    // and the stream. With 126 stream sectors one is enough (1 + 1 + 126 = 128); with 127 a second
    // is needed.
    while (fatSectors * 128 < fatSectors + 1 + streamSectors)
        ++fatSectors;
    Q_ASSERT(fatSectors <= 109); // no DIFAT sectors
    // Sectors are numbered from 0 after the header: the table, one directory sector, then the
    // stream. The final concatenation must keep this order.
    const std::uint32_t directory = fatSectors;
    const std::uint32_t firstStream = directory + 1;

    QByteArray header;
    header += QByteArray::fromHex("D0CF11E0A1B11AE1");
    header.append(16, '\0');
    put16(header, 0x003E);
    put16(header, 0x0003);
    put16(header, 0xFFFE);
    put16(header, 9); // 512-byte sectors
    put16(header, 6);
    header.append(6, '\0');
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, directory);
    put32(header, 0);
    put32(header, 4096);
    put32(header, kEnd); // no mini FAT
    put32(header, 0);
    put32(header, kEnd); // no DIFAT
    put32(header, 0);
    // The 109 slots fill the header from byte 76 to exactly 512.
    for (std::uint32_t i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? i : kFree);

    QByteArray fat;
    for (std::uint32_t i = 0; i < fatSectors; ++i)
        put32(fat, kFatSector);
    // Entries follow the sector order, so this one ends the directory's chain. A stream of 8
    // sectors behind one table sector starts at 2: entry 2 points to 3, and so on until entry 9
    // ends the chain.
    put32(fat, kEnd);
    for (std::uint32_t i = 0; i < streamSectors; ++i)
        put32(fat, i + 1 < streamSectors ? firstStream + i + 1 : kEnd);
    while (fat.size() < qsizetype(fatSectors) * kSector)
        put32(fat, kFree);

    auto entry = [](const QString& name, char type, std::uint32_t child, std::uint32_t start, std::uint32_t size) {
        QByteArray e = utf16(name);
        e.append(64 - e.size(), '\0');
        // The length is in bytes and includes a closing zero character: "Workbook" gives (8 + 1) *
        // 2 = 18. An unused entry has length 0.
        put16(e, name.isEmpty() ? 0 : std::uint16_t((name.size() + 1) * 2));
        e.append(type);
        e.append(char(1)); // black
        put32(e, kFree);   // no siblings
        put32(e, kFree);
        put32(e, child);
        e.append(36, '\0'); // class id, state bits, times
        put32(e, start);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    // Child 1 is the index of the Workbook entry that follows. An entry is 128 bytes, so two
    // unused ones complete the 512-byte sector.
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, kEnd, 0);
    dir += entry(QStringLiteral("Workbook"), 2, kFree, firstStream, std::uint32_t(stream.size()));
    dir += entry(QString(), 0, kFree, 0, 0);
    dir += entry(QString(), 0, kFree, 0, 0);

    // The padding comes after the directory has recorded the stream's size, so the filler is not
    // counted as content.
    stream.append(qsizetype(streamSectors) * kSector - stream.size(), '\0');
    return header + fat + dir + stream;
}

} // namespace

XlsBuilder::Sheet& XlsBuilder::Sheet::number(std::uint16_t row, std::uint16_t column, double value)
{
    m_cells.append({row, column, Cell::Kind::Number, value, -1});
    return *this;
}

XlsBuilder::Sheet& XlsBuilder::Sheet::text(std::uint16_t row, std::uint16_t column, const QString& value)
{
    m_cells.append({row, column, Cell::Kind::Text, 0, m_book->stringIndex(value)});
    return *this;
}

XlsBuilder::Sheet& XlsBuilder::Sheet::date(std::uint16_t row, std::uint16_t column, double serial)
{
    m_cells.append({row, column, Cell::Kind::Date, serial, -1});
    return *this;
}

XlsBuilder::Sheet& XlsBuilder::Sheet::declare(std::uint32_t rows, std::uint16_t columns)
{
    m_rows = rows;
    m_columns = columns;
    return *this;
}

XlsBuilder::Sheet& XlsBuilder::addSheet(const QString& name)
{
    // A deque keeps earlier elements in place when it grows at the end, so sheet references
    // already handed out stay valid. The sheet points back to this builder, which must not move
    // while texts are added.
    m_sheets.push_back(Sheet(this, name));
    return m_sheets.back();
}

XlsBuilder& XlsBuilder::setDate1904(bool on)
{
    m_date1904 = on;
    return *this;
}

int XlsBuilder::stringIndex(const QString& text)
{
    Q_ASSERT(text.size() < 4000); // one string never spans records
    const qsizetype at = m_strings.indexOf(text);
    if (at >= 0)
        return int(at);
    m_strings.append(text);
    return int(m_strings.size() - 1);
}

QByteArray XlsBuilder::workbookStream() const
{
    QByteArray globals;
    record(globals, kBof, bof(0x0005));
    QByteArray codepage;
    put16(codepage, 1200); // UTF-16
    record(globals, kCodepage, codepage);
    QByteArray datemode;
    put16(datemode, m_date1904 ? 1 : 0);
    record(globals, kDatemode, datemode);
    record(globals, kFont, font());
    record(globals, kXf, xf(0));
    record(globals, kXf, xf(14));
    QVector<qsizetype> offsetAt;
    for (const Sheet& s : m_sheets) {
        QByteArray body;
        // The offset is the first field of the body, four bytes past the record's start: with 300
        // bytes written so far, it lies at 304.
        offsetAt.append(globals.size() + 4);
        put32(body, 0); // the sheet's offset, set below
        body.append(char(0));
        body.append(char(0));
        // The name's length has a single byte, so a name must stay within 255 characters.
        body.append(char(s.m_name.size()));
        body.append(char(1));
        body += utf16(s.m_name);
        record(globals, kBoundsheet, body);
    }
    int uses = 0;
    for (const Sheet& s : m_sheets)
        uses += int(std::count_if(s.m_cells.begin(), s.m_cells.end(), [](const Sheet::Cell& c) { return c.kind == Sheet::Cell::Kind::Text; }));
    sharedStrings(globals, m_strings, uses);
    record(globals, kEof, {});

    QByteArray stream = globals;
    for (std::size_t i = 0; i < m_sheets.size(); ++i) {
        const Sheet& s = m_sheets[i];
        // Offsets count from the start of the stream, which begins with the globals, so the
        // remembered positions still hold. This must come before the sheet's first record is
        // appended.
        set32(stream, offsetAt[qsizetype(i)], std::uint32_t(stream.size()));
        record(stream, kBof, bof(0x0010));
        std::uint32_t rows = 0;
        std::uint32_t columns = 0;
        for (const Sheet::Cell& c : s.m_cells) {
            // The range ends one past the last cell: a cell in row 4 gives 5 rows. A sheet without
            // cells gives 0.
            rows = std::max<std::uint32_t>(rows, c.row + 1u);
            columns = std::max<std::uint32_t>(columns, c.column + 1u);
        }
        // A negative value means declare() was not called. A declared range replaces the computed
        // one even where it does not match the cells.
        if (s.m_rows >= 0) {
            rows = std::uint32_t(s.m_rows);
            columns = std::uint32_t(s.m_columns);
        }
        QByteArray dims;
        put32(dims, 0);
        put32(dims, rows);
        put16(dims, 0);
        put16(dims, std::uint16_t(columns));
        put16(dims, 0);
        record(stream, kDimensions, dims);
        for (const Sheet::Cell& c : s.m_cells) {
            QByteArray body;
            put16(body, c.row);
            put16(body, c.column);
            if (c.kind == Sheet::Cell::Kind::Text) {
                put16(body, kGeneralXf);
                put32(body, std::uint32_t(c.string));
                record(stream, kLabelSst, body);
            } else {
                put16(body, c.kind == Sheet::Cell::Kind::Date ? kDateXf : kGeneralXf);
                putDouble(body, c.number);
                record(stream, kNumber, body);
            }
        }
        record(stream, kEof, {});
    }
    return stream;
}

QByteArray XlsBuilder::bytes() const
{
    return compoundFile(workbookStream());
}

bool XlsBuilder::save(const QString& path) const
{
    QFile f(path);
    // An existing file is emptied on opening. The flush makes a failure to write buffered bytes
    // show in the result.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes()) >= 0 && f.flush();
}
