// Reading .xls workbooks (the older binary format). FreeXL is not safe on damaged files, so it
// never runs in this process: the reader process beside the program (carvelle-xls-reader) opens
// the file under limits and hands the cells back as frames, which are checked here as strictly
// as the file itself would be. A reader that crashes, overruns a limit or answers anything but
// sound frames leaves the file unread.
#include "SpreadsheetFormats.h"

#include "HelperProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringDecoder>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <optional>

namespace Spreadsheet {
namespace {

// The function-local static is built on first use and handed out by reference, so the setter and
// the lookup below work on the same string.
QString& readerPathOverride()
{
    static QString path;
    return path;
}

} // namespace

// An empty path takes the override away again, because xlsReaderPath() treats empty as not set.
void setXlsReaderPath(const QString& path)
{
    readerPathOverride() = path;
}

QString xlsReaderPath()
{
    if (!readerPathOverride().isEmpty())
        return readerPathOverride();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/carvelle-xls-reader");
}

namespace detail {
namespace {

using XlsFrames::DateKind;
using XlsFrames::Tag;
using XlsFrames::kMagic;
using XlsFrames::kRecordHeader;
using XlsFrames::kFormatRows;
using XlsFrames::kFormatColumns;
using XlsFrames::kMaxTextBytes;
using XlsFrames::kMaxNameBytes;
using Refusal = XlsFrames::Refusal;

// The one answer for a bad stream, a refusal with no wording of its own and a reader that ended
// badly, so callers see the same status and message for all three.
Result damaged(const QString& path)
{
    return failure(Status::Damaged, path, QStringLiteral("the file is damaged or incomplete"));
}

// Turns the reason the reader gave into a status and message. The switch has no default, so a
// reason without a case of its own falls through to the damaged answer at the end.
Result refused(Refusal why, const QString& path)
{
    switch (why) {
    case Refusal::NotAWorkbook: return failure(Status::NotAWorkbook, path, QStringLiteral("the file is not a workbook"));
    case Refusal::NoSheet: return failure(Status::NotAWorkbook, path, QStringLiteral("the workbook has no sheet"));
    case Refusal::OutOfMemory: return failure(Status::TooLarge, path, QStringLiteral("the file is too large"));
    case Refusal::TooManySheets: return failure(Status::TooLarge, path, QStringLiteral("it holds too many sheets"));
    case Refusal::TooManyCells: return failure(Status::TooLarge, path, QStringLiteral("it holds too many cells"));
    case Refusal::Protected:
        return failure(Status::Unsupported, path, QStringLiteral("the workbook is protected with a password"));
    case Refusal::Damaged: break;
    }
    return damaged(path);
}

// Fields of one record's payload, each read only when it is there.
class Fields {
public:
    // Holds a view, not a copy: the frame bytes must outlive this object.
    explicit Fields(QByteArrayView bytes) : m_bytes(bytes) {}
    bool u8(std::uint8_t* v) { return take(1, [&](const char* p) { *v = std::uint8_t(*p); }); }
    bool u16(std::uint16_t* v) { return take(2, [&](const char* p) { *v = qFromLittleEndian<std::uint16_t>(p); }); }
    bool u32(std::uint32_t* v) { return take(4, [&](const char* p) { *v = qFromLittleEndian<std::uint32_t>(p); }); }
    // The eight bytes are put in host order as an integer first and then copied bit for bit into
    // the double, which avoids an unaligned or type-punned read.
    bool f64(double* v)
    {
        return take(8, [&](const char* p) {
            const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(p);
            std::memcpy(v, &bits, sizeof bits);
        });
    }
    // Does not move the position, so atEnd() stays false after it while bytes remain. Text
    // payloads therefore take rest() as their last field and skip the atEnd() check.
    QByteArrayView rest() const { return m_bytes.sliced(m_at); }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    template <typename Read>
    bool take(qsizetype n, Read read)
    {
        // Comparing what is left with n keeps m_at from passing the end. On failure neither the
        // target nor the position changes, so calls chained with || stop at the first missing
        // field.
        if (m_bytes.size() - m_at < n)
            return false;
        read(m_bytes.data() + m_at);
        m_at += n;
        return true;
    }
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

bool utf8(QByteArrayView bytes, QString* text)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it back for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder.decode(bytes);
    // Must come after the assignment: decode() only converts when its result is turned into a
    // string, and the error state is set then.
    return !decoder.hasError();
}

// FreeXL hands dates over as "YYYY-MM-DD", times as "HH:MM:SS", both as "YYYY-MM-DD HH:MM:SS";
// anything else stays the text it is.
CellValue dateCell(DateKind kind, const QString& text)
{
    CellValue v;
    switch (kind) {
    case DateKind::Date:
        v = CellValue::fromDateTime(QDate::fromString(text, QStringLiteral("yyyy-MM-dd")));
        break;
    case DateKind::Time:
        // The null date marks a time of day that belongs to no day.
        v = CellValue::fromDateTime(QDate(), QTime::fromString(text, QStringLiteral("HH:mm:ss")));
        break;
    case DateKind::DateTime: {
        const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        v = CellValue::fromDateTime(when.date(), when.time());
        break;
    }
    }
    // A text that does not parse, such as "2024-02-30", leaves the value empty, and the cell then
    // keeps the text itself.
    return v.isEmpty() ? CellValue::fromText(text) : v;
}

// Builds the workbook from the frames, record by record, refusing the first thing that is off.
class FrameDecoder {
public:
    // Keeps a reference to the options, so they must live as long as the decoder.
    explicit FrameDecoder(const ReadOptions& options) : m_options(options) {}

    // True when the stream is whole and sound; `refusal` is set when it ends in a refusal.
    bool decode(const QByteArray& frames, std::optional<Refusal>* refusal)
    {
        if (!frames.startsWith(QByteArrayView(kMagic.data(), qsizetype(kMagic.size()))))
            return false;
        qsizetype at = qsizetype(kMagic.size());
        while (at < frames.size()) {
            // A full header must be there before the tag byte and the four length bytes after it
            // are read.
            if (m_finished || frames.size() - at < qsizetype(kRecordHeader))
                return false; // nothing may follow the last record
            const auto tag = Tag(std::uint8_t(frames[at]));
            const std::uint32_t length = qFromLittleEndian<std::uint32_t>(frames.constData() + at + 1);
            at += qsizetype(kRecordHeader);
            // The length is checked against what is left after the header: a record claiming 12
            // bytes with 10 remaining is refused before a view is made over it.
            if (length > std::uint32_t(frames.size() - at))
                return false;
            if (!record(tag, QByteArrayView(frames.constData() + at, length), refusal))
                return false;
            at += length;
        }
        // A stream cut exactly between two records passes every check in the loop; only the
        // missing End or Refusal record gives it away.
        return m_finished;
    }
    // Meaningful only after decode() has returned true without a refusal; the caller moves the
    // workbook out of it.
    Workbook& book() { return m_book; }

private:
    bool record(Tag tag, QByteArrayView payload, std::optional<Refusal>* refusal)
    {
        Fields f(payload);
        // A refusal is accepted at any point, even before the Book record, since the reader may
        // give up before it has opened anything. It ends the stream just as End does.
        if (tag == Tag::Refusal) {
            std::uint8_t why = 0;
            // The range is checked before the cast, so the enum holds only known reasons. This
            // relies on the reasons running from 1 without gaps and on TooManyCells being the
            // last.
            if (!f.u8(&why) || !f.atEnd() || why < 1 || why > std::uint8_t(Refusal::TooManyCells))
                return false;
            *refusal = Refusal(why);
            m_finished = true;
            return true;
        }
        if (tag == Tag::Book)
            return book(f);
        // Sheets, cells and End all need the Book record first, because sheet() depends on the
        // sheet count it carries.
        if (!m_hasBook)
            return false;
        switch (tag) {
        case Tag::Sheet: return sheet(payload);
        case Tag::Number:
        case Tag::Text:
        case Tag::Date: return cell(tag, f);
        case Tag::End: return end(f);
        default: return false;
        }
    }

    bool book(Fields& f)
    {
        std::uint8_t date1904 = 0;
        // The payload must be exactly one flag byte and a four-byte count; a second Book record or
        // a flag other than 0 or 1 is refused.
        if (m_hasBook || !f.u8(&date1904) || !f.u32(&m_sheetsInFile) || !f.atEnd() || date1904 > 1)
            return false;
        if (m_sheetsInFile == 0)
            return false;
        m_book.setDate1904(date1904 == 1);
        m_hasBook = true;
        return true;
    }

    bool sheet(QByteArrayView name)
    {
        // The count in the Book record is an upper bound here: the reader may send fewer sheets
        // than the file has, but not more.
        const std::uint32_t allowed = m_options.firstSheetOnly ? 1u : m_sheetsInFile;
        if (m_sheets >= allowed || (m_options.maxSheets > 0 && m_sheets >= std::uint32_t(m_options.maxSheets)))
            return false;
        QString text;
        if (name.size() > qsizetype(kMaxNameBytes) || !utf8(name, &text))
            return false;
        // Points at the sheet the following cells go into and is replaced by each new Sheet
        // record, so the old pointer is not used once another sheet has been added.
        m_sheet = &m_book.addSheet(text);
        ++m_sheets;
        // -1 lies before row 0 and column 0, so each sheet may begin again at its first cell.
        m_lastRow = -1;
        m_lastColumn = -1;
        return true;
    }

    bool inBounds(std::uint32_t row, std::uint16_t column)
    {
        if (row >= kFormatRows || column >= kFormatColumns)
            return false;
        // Zero or less means no limit. That test comes first, because a negative limit cast to
        // unsigned would turn into a huge one.
        if ((m_options.maxRows > 0 && row >= std::uint32_t(m_options.maxRows))
            || (m_options.maxColumns > 0 && column >= std::uint32_t(m_options.maxColumns)))
            return false;
        // Row order, then column order: no cell twice, none out of place.
        if (qint64(row) < m_lastRow || (qint64(row) == m_lastRow && qint64(column) <= m_lastColumn))
            return false;
        // Moves the mark for the next cell. After row 4, column 2, both (4, 3) and (5, 0) pass,
        // while (4, 2) again or (3, 9) is refused.
        m_lastRow = row;
        m_lastColumn = column;
        return true;
    }

    bool cell(Tag tag, Fields& f)
    {
        std::uint32_t row = 0;
        std::uint16_t column = 0;
        if (!m_sheet || !f.u32(&row) || !f.u16(&column) || !inBounds(row, column))
            return false;
        // The count runs across all sheets and includes cells that turn out empty, since end()
        // compares it with the number of records sent.
        if (++m_cells > quint64(m_options.maxCells))
            return false;
        CellValue value;
        if (tag == Tag::Number) {
            double number = 0;
            // Eight arbitrary bytes can spell an infinity or a NaN, which no cell may hold.
            if (!f.f64(&number) || !f.atEnd() || !std::isfinite(number))
                return false;
            value = CellValue::fromNumber(number);
        } else if (tag == Tag::Text) {
            QString text;
            if (f.rest().size() > qsizetype(kMaxTextBytes) || !utf8(f.rest(), &text))
                return false;
            value = CellValue::fromText(text);
        } else {
            std::uint8_t kind = 0;
            QString text;
            // The kind is checked before it is cast to DateKind. The longest expected form has 19
            // characters, so 32 bytes leave room for odd text without allowing long strings.
            if (!f.u8(&kind) || kind < 1 || kind > 3 || f.rest().size() > 32 || !utf8(f.rest(), &text))
                return false;
            value = dateCell(DateKind(kind), text);
        }
        // An empty value is no error: the record has been counted and has moved the position, but
        // nothing is stored.
        if (value.isEmpty())
            return true;
        // Frames count rows and columns from 0, the workbook from 1: frame position (0, 0) becomes
        // row 1, column 1.
        m_sheet->setCell(int(row) + 1, int(column) + 1, value);
        return true;
    }

    bool end(Fields& f)
    {
        std::uint32_t sheets = 0;
        std::uint32_t cells = 0;
        if (!f.u32(&sheets) || !f.u32(&cells) || !f.atEnd())
            return false;
        // Both totals must match what was received, which catches records lost on the way. A book
        // without sheets has to arrive as a refusal, not as an empty result.
        if (sheets != m_sheets || cells != m_cells || m_sheets == 0)
            return false;
        m_finished = true;
        return true;
    }

    const ReadOptions& m_options;
    Workbook m_book;
    bool m_hasBook = false;
    bool m_finished = false;
    std::uint32_t m_sheetsInFile = 0;
    std::uint32_t m_sheets = 0;
    quint64 m_cells = 0;
    ::Sheet* m_sheet = nullptr;
    qint64 m_lastRow = -1;
    qint64 m_lastColumn = -1;
};

QStringList readerArguments(const QString& path, const XlsFrames::Request& request)
{
    QStringList args;
    if (request.firstSheetOnly)
        args << QStringLiteral("--first-sheet-only");
    // The "--" ends the options, so a path that begins with a dash is still taken as a path.
    args << QStringLiteral("--max-rows=%1").arg(request.maxRows) << QStringLiteral("--max-columns=%1").arg(request.maxColumns)
         << QStringLiteral("--max-cells=%1").arg(request.maxCells) << QStringLiteral("--max-sheets=%1").arg(request.maxSheets)
         << QStringLiteral("--") << path;
    return args;
}

} // namespace

XlsFrames::Request xlsRequest(const ReadOptions& options)
{
    XlsFrames::Request request;
    request.firstSheetOnly = options.firstSheetOnly;
    // Negative limits become 0 before the cast; -1 would otherwise turn into 4294967295.
    request.maxRows = std::uint32_t(std::max(options.maxRows, 0));
    request.maxColumns = std::uint32_t(std::max(options.maxColumns, 0));
    request.maxCells = std::uint64_t(std::max<qint64>(options.maxCells, 0));
    request.maxSheets = std::uint32_t(std::max(options.maxSheets, 0));
    return request;
}

Result decodeXlsFrames(const QByteArray& frames, const QString& path, const ReadOptions& options, Workbook& out)
{
    FrameDecoder decoder(options);
    std::optional<Refusal> refusal;
    // Soundness comes first: a refusal is only believed when the stream that carries it is whole.
    if (!decoder.decode(frames, &refusal))
        return damaged(path);
    if (refusal)
        return refused(*refusal, path);
    // `out` is touched only here, so a failed read leaves the caller's workbook as it was.
    out = std::move(decoder.book());
    return {};
}

Result readXls(const QString& path, Workbook& out, const ReadOptions& options)
{
    const QString reader = xlsReaderPath();
    HelperProcess::Limits limits;
    limits.timeoutMs = options.maxMilliseconds;
    // The limit for one unpacked .xlsx part serves here as the limit on everything the reader may
    // print.
    limits.maxOutputBytes = options.maxPartBytes;
    const HelperProcess::Outcome run = HelperProcess::run(reader, readerArguments(path, xlsRequest(options)), limits);
    switch (run.end) {
    case HelperProcess::Outcome::End::NotStarted:
        return failure(Status::Unsupported, path, QStringLiteral("the .xls reader %1 cannot be started").arg(reader));
    case HelperProcess::Outcome::End::TooMuchOutput:
        // The output grows with the cells, so running over the byte limit is reported as too many
        // cells.
        return failure(Status::TooLarge, path, QStringLiteral("it holds too many cells"));
    case HelperProcess::Outcome::End::Exited:
        // Refusals travel as frames with exit code 0. With any other code the output is not looked
        // at, even if it would decode.
        if (run.exitCode == 0)
            return decodeXlsFrames(run.output, path, options, out);
        break;
    case HelperProcess::Outcome::End::Killed:
    case HelperProcess::Outcome::End::TimedOut:
        break;
    }
    return damaged(path);
}

} // namespace detail
} // namespace Spreadsheet
