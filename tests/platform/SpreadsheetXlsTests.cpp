// .xls files are read by a reader process of their own; these tests feed it damaged and crafted
// files, stand in for it with readers that misbehave, and check the frames it hands back.
#include "platform/services/HelperProcess.h"
#include "platform/services/Spreadsheet.h"
#include "platform/services/SpreadsheetFormats.h"
#include "platform/xlshelper/XlsFrames.h"
#include "support/XlsBuilder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Spreadsheet::Status;

// CARVELLE_SOURCE_DIR is joined to the literal at compile time, so the samples come from the
// source tree and not from the test's temporary directory.
QString damagedSample(const char* name)
{
    return QStringLiteral(CARVELLE_SOURCE_DIR "/tests/platform/workbooks/damaged/") + QString::fromLatin1(name);
}

// These limits ask for the first sheet, rows 0 to 100 and columns 0 to 2, counted from zero. That
// is a corner of 101 x 3 = 303 positions, whatever the rest of the file holds.
Spreadsheet::ReadOptions importOptions()
{
    Spreadsheet::ReadOptions options;
    options.firstSheetOnly = true;
    options.maxRows = 101;
    options.maxColumns = 3;
    return options;
}

class XlsReadTest : public ::testing::Test {
protected:
    // A failed save is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The path is returned even then. Two saves under one name share one path, so
    // a test that needs both files must name them apart.
    QString save(const XlsBuilder& book, const QString& name = QStringLiteral("book.xls"))
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(book.save(path));
        return path;
    }
    // A stand-in for the reader: a shell script.
    void useReader(const QByteArray& script)
    {
        const QString path = m_dir.filePath(QStringLiteral("reader.sh"));
        QFile f(path);
        // A failed ASSERT here leaves this helper and not the test that called it, which would go
        // on with the previous reader path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script + "\n");
        // Closing writes out the buffered script and gives up write access. Linux refuses to
        // execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Spreadsheet::setXlsReaderPath(path);
    }
    // This also runs after a test has failed. Without it the next test would start a script from a
    // directory that has already been removed.
    void TearDown() override { Spreadsheet::setXlsReaderPath(QStringLiteral(CARVELLE_XLS_READER)); }

    // Removed together with the fixture, along with the files the test saved in it.
    QTemporaryDir m_dir;
};

TEST_F(XlsReadTest, DamagedFilesAreRefusedWithTheProgramRunningOn)
{
    for (const char* name : {"crashes-reader-1.xls", "crashes-reader-2.xls", "exhausts-memory-1.xls", "exhausts-memory-2.xls"}) {
        // The samples are read with the default limits and with the import's narrow ones, so
        // asking for a small corner must not let a damaged file through or bring the program down.
        for (const Spreadsheet::ReadOptions& options : {Spreadsheet::ReadOptions(), importOptions()}) {
            Workbook book;
            // One sheet is present before the read, so a count of one afterwards rules out both a
            // cleared book and an appended sheet.
            book.addSheet(QStringLiteral("kept"));
            const auto res = Spreadsheet::read(damagedSample(name), book, options);
            EXPECT_FALSE(res.ok()) << name;
            EXPECT_TRUE(res.status == Status::Damaged || res.status == Status::NotAWorkbook || res.status == Status::TooLarge)
                << name << ": " << res.message.toStdString();
            EXPECT_TRUE(res.message.contains(QStringLiteral("cannot be read"))) << res.message.toStdString();
            EXPECT_TRUE(res.message.contains(QString::fromLatin1(name))) << res.message.toStdString();
            EXPECT_EQ(book.sheetCount(), 1) << name << ": a refused file leaves the target alone";
        }
    }
}

TEST_F(XlsReadTest, ReadsWhatASpreadsheetProgramWritesCellByCell)
{
    XlsBuilder xls;
    XlsBuilder::Sheet& s = xls.addSheet(QStringLiteral("Ausgaben €"));
    s.text(0, 0, QStringLiteral("Date")).text(0, 1, QStringLiteral("Description")).text(0, 2, QStringLiteral("Amount"));
    // Serial 46087 (r = 1) is 6 March 2026 and 46185 (r = 99) is 12 June 2026. The amounts are
    // multiples of 1.25, which a double holds exactly, so they can be compared with ==. The last
    // character of the text lies outside the 16-bit range and needs a surrogate pair.
    for (std::uint16_t r = 1; r < 100; ++r)
        s.date(r, 0, 46086 + r).text(r, 1, QStringLiteral("Kaffee %1 ☕ 𝄞").arg(r)).number(r, 2, r * -1.25);
    // The builder counts rows and columns from zero and the workbook from one, so this cell is
    // looked up below as cell(4, 8).
    xls.addSheet(QStringLiteral("Other")).number(3, 7, 42);
    Workbook book;
    const auto res = Spreadsheet::read(save(xls), book);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    ASSERT_EQ(book.sheetCount(), 2);
    const Sheet& first = book.sheet(0);
    EXPECT_EQ(first.name(), QStringLiteral("Ausgaben €"));
    // Three headings and 99 rows of three cells make 300.
    EXPECT_EQ(first.cellCount(), 300u);
    EXPECT_EQ(first.cell(1, 3).text(), QStringLiteral("Amount"));
    EXPECT_EQ(first.cell(2, 1), CellValue::fromDateTime(QDate(2026, 3, 6)));
    EXPECT_EQ(first.cell(100, 1), CellValue::fromDateTime(QDate(2026, 6, 12)));
    EXPECT_EQ(first.cell(100, 2).text(), QStringLiteral("Kaffee 99 ☕ 𝄞"));
    EXPECT_EQ(first.cell(100, 3).number(), -123.75);
    EXPECT_EQ(book.sheet(1).cell(4, 8).number(), 42);
    EXPECT_FALSE(book.date1904());

    // With the 1904 date system day 0 is 1 January 1904, so serial 44196 is 1 January 2025. The
    // same date has serial 45658 in the 1900 system, 1462 more. Reading into the book used above
    // also shows that a successful read replaces its sheets and date system.
    XlsBuilder counted1904;
    counted1904.setDate1904(true).addSheet(QStringLiteral("S")).date(0, 0, 44196);
    ASSERT_TRUE(Spreadsheet::read(save(counted1904, QStringLiteral("1904.xls")), book).ok());
    EXPECT_TRUE(book.date1904());
    EXPECT_EQ(book.sheet(0).cell(1, 1).date(), QDate(2025, 1, 1));
}

TEST_F(XlsReadTest, CraftedSizesAreRefusedOrReadOnlyAsFarAsAsked)
{
    // One cell at A1 of a sheet that declares every position of the format.
    XlsBuilder far;
    // 65536 x 256 is 16777216 positions for one stored cell. The default read is refused for the
    // declared size, although the file itself is tiny.
    far.addSheet(QStringLiteral("Far")).declare(65536, 256).number(0, 0, 7);
    const QString farPath = save(far, QStringLiteral("far.xls"));
    Workbook book;
    auto res = Spreadsheet::read(farPath, book);
    EXPECT_EQ(res.status, Status::TooLarge) << res.message.toStdString();
    EXPECT_TRUE(res.message.contains(QStringLiteral("too many cells"))) << res.message.toStdString();
    // The import's corner of it is walked alone.
    res = Spreadsheet::read(farPath, book, importOptions());
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    EXPECT_EQ(book.sheet(0).cell(1, 1).number(), 7);

    // Forty such sheets ask for more memory than the reader may take.
    XlsBuilder forty;
    // Forty times 16777216 is 671088640 positions. Even at one byte each that exceeds the
    // 536870912 bytes of address space the reader process is held to.
    for (int i = 0; i < 40; ++i)
        forty.addSheet(QStringLiteral("S%1").arg(i)).declare(65536, 256);
    // Unlike the single far sheet, this file is refused under the import's limits too. The status
    // is left open, and the refusal and its wording are what count.
    for (const Spreadsheet::ReadOptions& options : {Spreadsheet::ReadOptions(), importOptions()}) {
        res = Spreadsheet::read(save(forty, QStringLiteral("forty.xls")), book, options);
        EXPECT_FALSE(res.ok());
        EXPECT_TRUE(res.message.contains(QStringLiteral("cannot be read"))) << res.message.toStdString();
    }

    XlsBuilder three;
    for (int i = 0; i < 3; ++i)
        three.addSheet(QStringLiteral("S%1").arg(i)).number(0, 0, i);
    Spreadsheet::ReadOptions twoSheets;
    // Three sheets against a limit of two is refused as a whole, not cut down to the first two.
    twoSheets.maxSheets = 2;
    res = Spreadsheet::read(save(three, QStringLiteral("three.xls")), book, twoSheets);
    EXPECT_EQ(res.status, Status::TooLarge);
    EXPECT_TRUE(res.message.contains(QStringLiteral("too many sheets"))) << res.message.toStdString();
    // The limit of two still stands here, but the sheets after the first no longer count against
    // it.
    twoSheets.firstSheetOnly = true;
    EXPECT_TRUE(Spreadsheet::read(save(three, QStringLiteral("three.xls")), book, twoSheets).ok());
}

TEST_F(XlsReadTest, MoreSheetsThanASixteenBitCountEndWithinTheTimeLimit)
{
    XlsBuilder many;
    // 65537 is one more than 65536, so a sixteen-bit count of these sheets wraps round to 1, and a
    // sixteen-bit index can never reach the full number.
    for (int i = 0; i < 65537; ++i)
        many.addSheet(QStringLiteral("S%1").arg(i));
    Spreadsheet::ReadOptions options;
    // A loop that never finishes would be ended by this limit, and the read must then report a
    // refusal like any other.
    options.maxMilliseconds = 1500;
    Workbook book;
    const auto res = Spreadsheet::read(save(many, QStringLiteral("many.xls")), book, options);
    EXPECT_FALSE(res.ok());
    EXPECT_TRUE(res.message.contains(QStringLiteral("cannot be read"))) << res.message.toStdString();
}

TEST_F(XlsReadTest, AReaderThatMisbehavesLeavesTheFileUnread)
{
    XlsBuilder xls;
    xls.addSheet(QStringLiteral("S")).number(0, 0, 1);
    const QString file = save(xls);
    // The scripts run under /bin/sh. In the last two, exec turns the shell itself into sleep or
    // yes, so stopping the started process stops the program that is running and leaves no child
    // behind. The failing script writes a record before exit code 1, which must still count as a
    // failure.
    const struct {
        const char* what;
        QByteArray script;
        Status status;
        const char* says;
    } cases[] = {
        {"answers garbage", "echo 'Date,Amount'", Status::Damaged, "damaged or incomplete"},
        {"answers nothing", "exit 0", Status::Damaged, "damaged or incomplete"},
        {"fails", "printf 'CVXLS1\\nR\\001\\000\\000\\000\\002'; exit 1", Status::Damaged, "damaged or incomplete"},
        {"crashes", "kill -SEGV $$", Status::Damaged, "damaged or incomplete"},
        {"never ends", "exec /bin/sleep 30", Status::Damaged, "damaged or incomplete"},
        {"floods", "exec /usr/bin/yes CVXLS1", Status::TooLarge, "too many cells"},
    };
    for (const auto& c : cases) {
        useReader(c.script);
        Spreadsheet::ReadOptions options;
        // Half a second is far below the 30 seconds of sleep. The flooding reader must hit the
        // limit of 1 MiB (1 << 20) before this time is up, because it is expected to end as too
        // large and not as damaged.
        options.maxMilliseconds = 500;
        options.maxPartBytes = 1 << 20;
        Workbook book;
        const auto res = Spreadsheet::read(file, book, options);
        EXPECT_EQ(res.status, c.status) << c.what << ": " << res.message.toStdString();
        EXPECT_TRUE(res.message.contains(QString::fromLatin1(c.says))) << c.what << ": " << res.message.toStdString();
        EXPECT_EQ(book.sheetCount(), 0) << c.what;
    }

    // A reader that cannot be started says nothing about the file, so the status is Unsupported
    // and the message names the program instead of calling the file damaged.
    Spreadsheet::setXlsReaderPath(m_dir.filePath(QStringLiteral("no-such-reader")));
    Workbook book;
    const auto res = Spreadsheet::read(file, book);
    EXPECT_EQ(res.status, Status::Unsupported);
    EXPECT_TRUE(res.message.contains(QStringLiteral("no-such-reader"))) << res.message.toStdString();
}

// Gives an empty string when the entry cannot be opened, for instance because the process has
// gone, so a caller that polls simply sees no match.
QString procFile(qint64 pid, const char* name)
{
    QFile f(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The reader sandboxes itself, whoever starts it: here a plain QProcess, which hands down what
// this process has open. A FIFO for a file holds the reader at the point where it opens it.
TEST(XlsReaderProcess, IsAloneAndLimitedBeforeItOpensTheFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("waiting.xls"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const int leaked = ::open("/dev/null", O_RDONLY); // no close-on-exec
    // Numbers 0 to 2 are the standard streams. The leaked descriptor has to lie above them, or the
    // listing below could not tell it from one of those.
    ASSERT_GE(leaked, 3);
    QProcess reader;
    reader.start(QStringLiteral(CARVELLE_XLS_READER), {QStringLiteral("--"), fifo});
    ASSERT_TRUE(reader.waitForStarted());
    const qint64 pid = reader.processId();
    QElapsedTimer clock;
    clock.start();
    // waitForStarted can return before the reader has set up its own restrictions, so its status
    // is polled. Seccomp mode 2 means a filter is in force. After five seconds the loop gives up
    // and the checks below fail with the status as it then stands.
    while (!procFile(pid, "status").contains(QStringLiteral("Seccomp:\t2")) && clock.elapsed() < 5000)
        QThread::msleep(5);
    const QString status = procFile(pid, "status");
    EXPECT_TRUE(status.contains(QStringLiteral("Seccomp:\t2"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("NoNewPrivs:\t1"))) << status.toStdString();
    // The reader inherited the leaked descriptor, so its absence shows that the reader closed it.
    // The FIFO is absent as well, because opening it for reading blocks until a writer arrives.
    EXPECT_EQ(QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries, QDir::Name),
              (QStringList{"0", "1", "2"}));
    // The kernel pads this table into columns. Collapsing the spaces lets a row be matched as
    // name, soft limit and hard limit.
    const QString limits = procFile(pid, "limits").simplified();
    // Soft and hard values are equal, so an unprivileged process cannot raise them again. The
    // address space comes to 512 MiB, and a file size of 0 keeps the reader from writing data to
    // regular files.
    for (const char* limit : {"Max cpu time 4 4", "Max file size 0 0", "Max core file size 0 0", "Max open files 16 16",
                              "Max address space 536870912 536870912"})
        EXPECT_TRUE(limits.contains(QString::fromLatin1(limit))) << limit << " in " << limits.toStdString();

    // Opening the FIFO for writing completes once the reader opens its end, and closing it
    // straight away gives the reader an end of file with no data.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
    ASSERT_GE(writer, 0);
    ::close(writer);
    ASSERT_TRUE(reader.waitForFinished(5000));
    // The exit code is 0 although the file is refused: the refusal travels in the frames, while a
    // nonzero code stands for a reader that failed.
    EXPECT_EQ(reader.exitCode(), 0);
    Workbook book;
    const auto res = Spreadsheet::detail::decodeXlsFrames(reader.readAllStandardOutput(), fifo, {}, book);
    EXPECT_FALSE(res.ok()) << "nothing came through the FIFO";
    EXPECT_TRUE(res.message.contains(QStringLiteral("cannot be read"))) << res.message.toStdString();
    ::close(leaked);
}

// Frames as the reader writes them, record by record.
class Frames {
public:
    // The header is written at once, so a case that needs a stream without a sound header has to
    // cut it away first.
    Frames() { m_bytes.append(XlsFrames::kMagic); }
    // Puts the tag and the payload's length in front of the payload without checking that they fit
    // together, which is how malformed records are made. The other record methods come through
    // here.
    Frames& raw(XlsFrames::Tag tag, const std::string& payload)
    {
        XlsFrames::appendRecord(m_bytes, tag, payload);
        return *this;
    }
    // The flag byte goes before the four-byte sheet count. The count is a promise to the decoder
    // and need not match the sheets that follow.
    Frames& book(std::uint32_t sheets, std::uint8_t date1904 = 0)
    {
        std::string p;
        XlsFrames::put8(p, date1904);
        XlsFrames::put32(p, sheets);
        return raw(XlsFrames::Tag::Book, p);
    }
    Frames& sheet(const std::string& name) { return raw(XlsFrames::Tag::Sheet, name); }
    // Four bytes of row, two of column and eight of value make a payload of 14 bytes.
    Frames& number(std::uint32_t row, std::uint16_t column, double v)
    {
        std::string p = at(row, column);
        XlsFrames::putDouble(p, v);
        return raw(XlsFrames::Tag::Number, p);
    }
    // The text has no length of its own: it is whatever remains of the payload after the six bytes
    // of position.
    Frames& text(std::uint32_t row, std::uint16_t column, const std::string& t) { return raw(XlsFrames::Tag::Text, at(row, column) + t); }
    // Kind 1 is a date, 2 a date with a time and 3 a time alone. The kind is a byte between the
    // position and the text.
    Frames& date(std::uint32_t row, std::uint16_t column, std::uint8_t kind, const std::string& t)
    {
        std::string p = at(row, column);
        XlsFrames::put8(p, kind);
        return raw(XlsFrames::Tag::Date, p + t);
    }
    // Repeats the totals so that the decoder can compare them with what it has counted.
    Frames& end(std::uint32_t sheets, std::uint32_t cells)
    {
        std::string p;
        XlsFrames::put32(p, sheets);
        XlsFrames::put32(p, cells);
        return raw(XlsFrames::Tag::End, p);
    }
    Frames& refuse(std::uint8_t why) { return raw(XlsFrames::Tag::Refusal, std::string(1, char(why))); }
    // Appends with neither tag nor length, for broken records and stray bytes.
    Frames& bytes(const std::string& b)
    {
        m_bytes += b;
        return *this;
    }
    QByteArray get() const { return QByteArray::fromStdString(m_bytes); }
    // Works on a copy, so one sound stream can serve several cases. Dropping more than the stream
    // holds would make the unsigned subtraction wrap.
    Frames cut(std::size_t drop) const
    {
        Frames f(*this);
        f.m_bytes.resize(m_bytes.size() - drop);
        return f;
    }

private:
    // Both numbers count from zero. The fields are wider than the format needs, so row 65536 and
    // column 256, each one past the end, can still be written.
    static std::string at(std::uint32_t row, std::uint16_t column)
    {
        std::string p;
        XlsFrames::put32(p, row);
        XlsFrames::put16(p, column);
        return p;
    }
    std::string m_bytes;
};

// The decoder works on the bytes alone, and the path is there for its messages, so no such file
// has to exist.
Spreadsheet::Result decode(const Frames& frames, Workbook& book, const Spreadsheet::ReadOptions& options = {})
{
    return Spreadsheet::detail::decodeXlsFrames(frames.get(), QStringLiteral("/home/ann/rows.xls"), options, book);
}

TEST(XlsFrames, ASoundStreamBecomesTheWorkbook)
{
    // Cells go row by row and from left to right. The totals count both sheets, the empty one
    // included, and the seven cells of the first.
    const Frames frames = Frames()
                              .book(2, 1)
                              .sheet("Ledger")
                              .text(0, 0, "Date")
                              .date(1, 0, 1, "2026-03-05")
                              .text(1, 1, "Caf\xC3\xA9")
                              .number(1, 2, -2000)
                              .date(2, 0, 2, "2026-03-05 09:30:00")
                              .date(2, 1, 3, "18:15:30")
                              .date(2, 2, 1, "not a date")
                              .sheet("Other")
                              .end(2, 7);
    Workbook book;
    const auto res = decode(frames, book);
    ASSERT_TRUE(res.ok()) << res.message.toStdString();
    EXPECT_TRUE(book.date1904());
    ASSERT_EQ(book.sheetCount(), 2);
    const Sheet& s = book.sheet(0);
    EXPECT_EQ(s.name(), QStringLiteral("Ledger"));
    // Frame position (1, 0) becomes cell (2, 1), since the workbook counts from one.
    EXPECT_EQ(s.cell(2, 1), CellValue::fromDateTime(QDate(2026, 3, 5)));
    EXPECT_EQ(s.cell(2, 2).text(), QStringLiteral("Café"));
    EXPECT_EQ(s.cell(2, 3).number(), -2000);
    EXPECT_EQ(s.cell(3, 1), CellValue::fromDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    // A time alone is kept with a null date.
    EXPECT_EQ(s.cell(3, 2), CellValue::fromDateTime(QDate(), QTime(18, 15, 30)));
    // A date record whose text does not parse becomes a text cell, so what the file showed is kept
    // and the stream is not refused.
    EXPECT_EQ(s.cell(3, 3), CellValue::fromText(QStringLiteral("not a date")));
    EXPECT_EQ(book.sheet(1).cellCount(), 0u);
}

TEST(XlsFrames, AnythingOffIsDamaged)
{
    // The last check of this test decodes this stream under the same limits, which shows that it
    // is the change in a case, and not the limits, that gets it refused.
    const Frames sound = Frames().book(1).sheet("S").number(0, 0, 1).end(1, 1);
    Spreadsheet::ReadOptions bounded;
    bounded.maxRows = 101;
    bounded.maxColumns = 3;
    bounded.maxCells = 2;
    bounded.firstSheetOnly = true;
    // A record is one byte of tag, four of length (low byte first) and the payload, so the closing
    // record takes 1 + 4 + 8 = 13 bytes. Cutting 13 removes it whole, and cutting 3 leaves it
    // broken. The short number has 10 bytes of payload instead of 14. The literal before "abc" is
    // split because a hex escape would otherwise swallow those letters.
    const struct {
        const char* what;
        Frames frames;
    } cases[] = {
        {"empty", Frames().cut(XlsFrames::kMagic.size())},
        {"no header", Frames().cut(1).book(1).sheet("S").end(1, 0)},
        {"header alone", Frames()},
        {"cut in a record", sound.cut(3)},
        {"cut after a record", sound.cut(13)},
        {"a length beyond the end", Frames().book(1).bytes("S\xFF\xFF\xFF\x7F" "abc")},
        {"something after the end", Frames(sound).number(1, 0, 2)},
        {"bytes after the end", Frames(sound).bytes("x")},
        {"a cell before the book", Frames().sheet("S").number(0, 0, 1).end(1, 1)},
        {"a cell before its sheet", Frames().book(1).number(0, 0, 1).end(0, 1)},
        {"two books", Frames().book(1).book(1).sheet("S").end(1, 0)},
        {"no sheet in the book", Frames().book(0).end(0, 0)},
        {"no sheet written", Frames().book(1).end(0, 0)},
        {"more sheets than the book", Frames().book(1).sheet("A").sheet("B").end(2, 0)},
        {"a second sheet for the first only", Frames().book(2).sheet("A").sheet("B").end(2, 0)},
        {"a row past the format", Frames().book(1).sheet("S").number(65536, 0, 1).end(1, 1)},
        {"a column past the format", Frames().book(1).sheet("S").number(0, 256, 1).end(1, 1)},
        {"a row not asked for", Frames().book(1).sheet("S").number(101, 0, 1).end(1, 1)},
        {"a column not asked for", Frames().book(1).sheet("S").number(0, 3, 1).end(1, 1)},
        {"a cell twice", Frames().book(1).sheet("S").number(0, 0, 1).number(0, 0, 2).end(1, 2)},
        {"cells out of order", Frames().book(1).sheet("S").number(1, 0, 1).number(0, 2, 2).end(1, 2)},
        {"more cells than the budget", Frames().book(1).sheet("S").number(0, 0, 1).number(0, 1, 1).number(0, 2, 1).end(1, 3)},
        {"not a number", Frames().book(1).sheet("S").number(0, 0, std::numeric_limits<double>::quiet_NaN()).end(1, 1)},
        {"an endless number", Frames().book(1).sheet("S").number(0, 0, std::numeric_limits<double>::infinity()).end(1, 1)},
        {"a short number", Frames().book(1).sheet("S").raw(XlsFrames::Tag::Number, std::string(10, '\0')).end(1, 1)},
        {"a text not UTF-8", Frames().book(1).sheet("S").text(0, 0, "\xC3(").end(1, 1)},
        {"a name not UTF-8", Frames().book(1).sheet("\xFF").end(1, 0)},
        {"a text too long", Frames().book(1).sheet("S").text(0, 0, std::string(XlsFrames::kMaxTextBytes + 1, 'a')).end(1, 1)},
        {"a date of no kind", Frames().book(1).sheet("S").date(0, 0, 0, "2026-03-05").end(1, 1)},
        {"counts that differ", Frames().book(1).sheet("S").number(0, 0, 1).end(1, 2)},
        {"an unknown record", Frames().book(1).sheet("S").raw(XlsFrames::Tag('Z'), "").end(1, 0)},
        {"an unknown refusal", Frames().refuse(99)},
        {"a long refusal", Frames().raw(XlsFrames::Tag::Refusal, "\x01\x01")},
    };
    for (const auto& c : cases) {
        Workbook book;
        book.addSheet(QStringLiteral("kept"));
        const auto res = decode(c.frames, book, bounded);
        // Exceeding a limit is Damaged here and not TooLarge: a reader that keeps to its limits
        // sends a refusal record instead of the surplus cells.
        EXPECT_EQ(res.status, Status::Damaged) << c.what << ": " << res.message.toStdString();
        // The whole message is compared, so it stays the same whichever rule was broken.
        EXPECT_EQ(res.message, QStringLiteral("%1 cannot be read: the file is damaged or incomplete.").arg(QDir::toNativeSeparators(QStringLiteral("/home/ann/rows.xls"))))
            << c.what;
        EXPECT_EQ(book.sheetCount(), 1) << c.what;
    }
    Workbook book;
    EXPECT_TRUE(decode(sound, book, bounded).ok());
}

TEST(XlsFrames, TheReadersRefusalsKeepTheirMeaning)
{
    using R = XlsFrames::Refusal;
    // Several refusals share a status, three of them TooLarge, so the wording is checked too: it
    // alone tells them apart.
    const struct {
        R why;
        Status status;
        const char* says;
    } cases[] = {
        {R::NotAWorkbook, Status::NotAWorkbook, "not a workbook"},   {R::Damaged, Status::Damaged, "damaged or incomplete"},
        {R::OutOfMemory, Status::TooLarge, "too large"},             {R::Protected, Status::Unsupported, "protected with a password"},
        {R::NoSheet, Status::NotAWorkbook, "has no sheet"},          {R::TooManySheets, Status::TooLarge, "too many sheets"},
        {R::TooManyCells, Status::TooLarge, "too many cells"},
    };
    for (const auto& c : cases) {
        Workbook book;
        // A refusal may come after cells the reader had already written: none of them is kept.
        const auto res = decode(Frames().book(1).sheet("S").number(0, 0, 1).refuse(std::uint8_t(c.why)), book);
        // The stream has no closing record with totals. A refusal ends it instead, and its own
        // status must come through rather than Damaged.
        EXPECT_EQ(res.status, c.status) << int(c.why);
        EXPECT_TRUE(res.message.contains(QString::fromLatin1(c.says))) << res.message.toStdString();
        EXPECT_EQ(book.sheetCount(), 0);
    }
}

TEST(HelperProcessTest, RunsBoundedAndAlone)
{
    using End = HelperProcess::Outcome::End;
    // A descriptor this process leaves open on purpose (the database's, say) is not the helper's.
    const int leaked = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaked, 3);
    HelperProcess::Limits limits;
    limits.timeoutMs = 2000;
    // The limits are captured by reference, so the changes made to them further down apply to the
    // runs that follow.
    auto run = [&](const QStringList& args) { return HelperProcess::run(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c")} + args, limits); };

    // $$ is the shell's process id, so ls lists the descriptors of the shell and not its own. The
    // exit that follows keeps the shell alive while ls runs.
    HelperProcess::Outcome out = run({QStringLiteral("/bin/ls /proc/$$/fd; exit 3")});
    EXPECT_EQ(out.end, End::Exited);
    EXPECT_EQ(out.exitCode, 3);
    // Ending by itself is not enough to count as clean: the exit code has to be zero as well.
    EXPECT_FALSE(out.exitedCleanly());
    EXPECT_EQ(out.output, QByteArray("0\n1\n2\n")) << "no descriptor beyond the pipe";
    // Without arguments env prints its environment, so empty output means nothing was handed down.
    out = HelperProcess::run(QStringLiteral("/usr/bin/env"), {}, limits);
    EXPECT_TRUE(out.exitedCleanly());
    EXPECT_EQ(out.output, QByteArray()) << "no environment";

    // read meets the end of input at once and leaves the variable empty, hence the bare brackets.
    // The word sent to standard error would show up in the output if the two streams were joined.
    out = run({QStringLiteral("read line; echo \"[$line]\"; echo oops >&2")});
    EXPECT_TRUE(out.exitedCleanly());
    EXPECT_EQ(out.output, QByteArray("[]\n")) << "no input, and standard error goes nowhere";

    out = run({QStringLiteral("kill -KILL $$")});
    EXPECT_EQ(out.end, End::Killed);
    EXPECT_EQ(out.signal, SIGKILL);

    limits.timeoutMs = 200;
    out = run({QStringLiteral("exec /bin/sleep 30")});
    EXPECT_EQ(out.end, End::TimedOut);
    // Closing standard output ends the pipe at once, so waiting for the end of the output is not
    // enough: the wait for the exit needs the time limit too.
    out = run({QStringLiteral("exec 1>&-; exec /bin/sleep 30")});
    EXPECT_EQ(out.end, End::TimedOut) << "a helper that closes its output still has to end in time";

    // The time limit is raised so that the output limit is reached first, as yes fills 4096 bytes
    // almost immediately.
    limits.timeoutMs = 5000;
    limits.maxOutputBytes = 4096;
    out = run({QStringLiteral("exec /usr/bin/yes")});
    EXPECT_EQ(out.end, End::TooMuchOutput);
    EXPECT_LE(out.output.size(), 4096);

    // A program that cannot be executed has an outcome of its own and is not mistaken for one that
    // ran and failed.
    EXPECT_EQ(HelperProcess::run(QStringLiteral("/no/such/program"), {}, limits).end, End::NotStarted);
    ::close(leaked);
}

} // namespace
