// Reading .xlsx workbooks: a zip of XML parts found through their relationships.
#include "SpreadsheetFormats.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>
#include <zip.h>

namespace Spreadsheet::detail {
namespace {

// How far one part may unpack: a size limit, and a limit on its packing ratio beyond a grace
// size (what a zip bomb gives away before it is unpacked).
struct PartLimits {
    qint64 bytes;
    int ratio;
    // Both limits apply together, and a ratio of 0 or less switches off only the second. With a
    // ratio of 100, a part packed into 1 MB may unpack to 100 MB, provided `bytes` allows that
    // much; small parts within the grace size skip the ratio, since short repetitive XML packs
    // very tightly.
    bool allows(qint64 unpacked, qint64 packed) const
    {
        if (unpacked > bytes)
            return false;
        return unpacked <= kRatioGraceBytes || ratio <= 0 || unpacked <= packed * ratio;
    }
};

// The zip container, opened read-only; parts are read within their limits.
class ZipArchive {
public:
    ~ZipArchive()
    {
        // The archive is only read, so it is discarded rather than closed; there are no changes to
        // write back.
        if (m_zip)
            zip_discard(m_zip);
    }
    // 0 on success, else libzip's error code.
    int open(const QString& path)
    {
        int error = 0;
        // ZIP_CHECKCONS makes libzip compare the archive's headers with each other while opening,
        // so an inconsistent file fails here and not in the middle of a part.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A null handle without an error code is given one, so that 0 can only mean success.
        return m_zip ? 0 : (error ? error : ZIP_ER_INTERNAL);
    }
    bool has(const QString& name) const { return locate(name) >= 0; }

    // Reads one part whole. TooLarge when it unpacks beyond `limits`, Damaged when it cannot be read.
    Status read(const QString& name, QByteArray& out, const PartLimits& limits) const
    {
        const zip_int64_t index = locate(name);
        if (index < 0)
            return Status::NotFound;
        zip_stat_t st;
        zip_stat_init(&st);
        // Without a packed size the ratio could not be checked, so such an entry is refused.
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE))
            return Status::Damaged;
        // Sizes in the archive are unsigned 64-bit. Capping them before the cast keeps a huge one
        // from turning negative.
        const qint64 packed = qint64(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(limits.bytes)));
        // The cap here is one above the limit, so an oversized part still fails allows() after the
        // cast. With a limit of 1000 bytes, a stated size of 5000 is tested as 1001. This turns
        // the part away before anything is unpacked.
        if ((st.valid & ZIP_STAT_SIZE) && !limits.allows(qint64(std::min<zip_uint64_t>(st.size, zip_uint64_t(limits.bytes) + 1)), packed))
            return Status::TooLarge;
        zip_file_t* file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file)
            return Status::Damaged;
        out.clear();
        char buffer[64 * 1024];
        Status status = Status::Ok;
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                status = Status::Damaged;
                break;
            }
            if (n == 0)
                break;
            // The stated sizes may lie: count what actually comes out.
            if (!limits.allows(out.size() + n, packed)) {
                status = Status::TooLarge;
                break;
            }
            // Runs after the check, so `out` never grows past the limit. When the loop stops early
            // it holds the part only up to that point, so callers must go by the status.
            out.append(buffer, qsizetype(n));
        }
        zip_fclose(file);
        return status;
    }

private:
    zip_int64_t locate(const QString& name) const
    {
        // Zip entries carry no leading slash, while part names may be written with one. Case is
        // ignored in the lookup because package part names are compared that way; a name that is
        // not found gives a negative index.
        QString n = name;
        if (n.startsWith(QLatin1Char('/')))
            n.remove(0, 1);
        return zip_name_locate(m_zip, n.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
    }
    zip_t* m_zip = nullptr;
};

struct Relationship {
    QString type;
    QString target; // full part name inside the zip
};

// "xl/workbook.xml" gives "xl"; a part at the top of the package gives an empty string.
QString folderOf(const QString& part)
{
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : part.left(slash);
}

// A relationship target, relative to the folder of the part that names it, as a part name.
QString resolveTarget(const QString& sourceFolder, const QString& target)
{
    QStringList parts;
    // A leading slash means the target counts from the top of the package and the source folder is
    // left out. From "xl", the target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml",
    // and "/xl/styles.xml" becomes "xl/styles.xml".
    const QString full = target.startsWith(QLatin1Char('/')) ? target.mid(1) : (sourceFolder.isEmpty() ? target : sourceFolder + QLatin1Char('/') + target);
    for (const QString& piece : full.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("."))
            continue;
        if (piece == QLatin1String("..")) {
            // A ".." at the top is dropped, so a target cannot climb out of the package:
            // "../../a.xml" from "xl" gives "a.xml".
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts << piece;
    }
    return parts.join(QLatin1Char('/'));
}

// Relationships live in a "_rels" folder beside their part: "xl/workbook.xml" has its own in
// "xl/_rels/workbook.xml.rels".
QString relsPartOf(const QString& part)
{
    const QString folder = folderOf(part);
    const QString file = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + file + QStringLiteral(".rels");
}

// Compares only the last segment of the type, because the transitional and strict forms of the
// format use different addresses before it. The added slash keeps a longer word with the same
// ending from matching.
bool endsWithType(const QString& type, QLatin1String kind)
{
    return type.endsWith(QLatin1Char('/') + kind);
}

// The relationships of `part`, by id. A missing relationships part gives none.
QHash<QString, Relationship> readRelationships(const QByteArray& xml, const QString& sourcePart, bool* wellFormed)
{
    QHash<QString, Relationship> rels;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship")) {
            const auto a = r.attributes();
            // An external target is an address outside the package, not a part, so resolving it to
            // a part name would be wrong.
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            rels.insert(a.value(QLatin1String("Id")).toString(),
                        {a.value(QLatin1String("Type")).toString(), resolveTarget(folderOf(sourcePart), a.value(QLatin1String("Target")).toString())});
        }
    }
    *wellFormed = !r.hasError();
    // After an XML error this still holds the relationships read up to that point; `wellFormed`
    // tells the two cases apart. When an id occurs twice, the later entry replaces the earlier
    // one.
    return rels;
}

// Excel writes characters that XML cannot hold as _xHHHH_ (and a literal "_x" as _x005F_x).
QString decodeEscapes(const QString& text)
{
    // Most strings have no escape and are returned without being rebuilt.
    if (!text.contains(QLatin1String("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // An escape takes seven characters, so i + 6 must still lie inside the text before the
        // closing underscore is looked at.
        if (text[i] == QLatin1Char('_') && i + 6 < text.size() && text[i + 1] == QLatin1Char('x') && text[i + 6] == QLatin1Char('_')) {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                // Together with the loop's own step this passes the whole escape, and the decoded
                // character is not looked at again. "_x005F_x000D_" thus becomes the literal text
                // "_x000D_": the first seven characters give "_", and the rest is copied as it
                // stands.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a string item (<si> or <is>): its <t> runs, without the phonetic guides.
QString readStringItem(QXmlStreamReader& r)
{
    QString text;
    // A copy, because r.name() changes with each token. It lets the same loop end at </si> or at
    // </is>.
    const QString end = r.name().toString();
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement && r.name() == end)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        // A phonetic guide has <t> elements of its own; skipping the whole element keeps them out
        // of the text.
        if (r.name() == QLatin1String("rPh"))
            r.skipCurrentElement();
        else if (r.name() == QLatin1String("t"))
            text += r.readElementText();
    }
    // Decoding waits until all runs are joined, so the escapes are handled in one pass over the
    // finished text.
    return decodeEscapes(text);
}

bool readSharedStrings(const QByteArray& xml, QStringList& out)
{
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // One entry per <si>, even when its text is empty, because cells refer to strings by their
        // position in this list.
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("si"))
            out << readStringItem(r);
    }
    return !r.hasError();
}

// For each cell format (the s attribute of a cell), whether it shows a date.
bool readDateStyles(const QByteArray& xml, QVector<bool>& out)
{
    // Format codes by id. The numFmt elements stand before cellXfs in a styles part, so the codes
    // are known by the time the cell formats are reached.
    QHash<int, QString> codes;
    QXmlStreamReader r(xml);
    bool inCellXfs = false;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::EndElement && r.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("numFmt")) {
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (r.name() == QLatin1String("cellXfs")) {
            inCellXfs = true;
        } else if (inCellXfs && r.name() == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            // Every xf in cellXfs adds exactly one entry, since a cell's s attribute is an index
            // into this list. An id without a numFmt element gives an empty code, leaving
            // isDateFormat() only the id to go by.
            out << isDateFormat(id, codes.value(id));
            r.skipCurrentElement();
        }
    }
    return !r.hasError();
}

// What reading a cell needs from the rest of the workbook. It holds references, so the strings,
// styles, options and budget must outlive it.
struct SheetContext {
    const QStringList& strings;
    const QVector<bool>& dateStyles;
    bool date1904;
    const ReadOptions& options;
    // A reference, so the const context can still count down and all sheets draw on the same
    // budget.
    qint64& cellBudget;
};

CellValue dateCell(double serial, bool date1904)
{
    const QDate date = serialToDate(serial, date1904);
    const QTime time = serialToTime(serial);
    // A serial below one day, such as 0.5, has no day part, so it becomes a plain time with a null
    // date.
    if (serial >= 0 && serial < 1)
        return CellValue::fromDateTime(QDate(), time);
    // A number outside the calendar's range keeps its numeric value although its format shows a
    // date.
    if (!date.isValid())
        return CellValue::fromNumber(serial);
    return CellValue::fromDateTime(date, time);
}

// One <c> element into a value; false when the cell is broken (a string index out of range).
bool readCell(QXmlStreamReader& r, const SheetContext& ctx, CellValue& value)
{
    // The attributes must be taken before the first readNext(), which moves the reader off the <c>
    // element.
    const auto a = r.attributes();
    const QString type = a.value(QLatin1String("t")).toString();
    // A cell without an s attribute gets style 0, the first cell format.
    const int style = a.value(QLatin1String("s")).toInt();
    QString raw;
    bool hasRaw = false;
    value = CellValue();
    while (!r.atEnd()) {
        const auto token = r.readNext();
        // The reader is left on </c>, so the loop in readSheet() goes on with the next cell.
        if (token == QXmlStreamReader::EndElement && r.name() == QLatin1String("c"))
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("v")) {
            raw = r.readElementText();
            hasRaw = true;
        } else if (r.name() == QLatin1String("is")) {
            value = CellValue::fromText(readStringItem(r));
        } else {
            r.skipCurrentElement(); // formula text, extensions
        }
    }
    // Inline text was already set in the loop. A cell with neither text nor <v>, one that carries
    // only formatting, comes back empty and is still sound.
    if (type == QLatin1String("inlineStr") || !hasRaw)
        return true;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = raw.trimmed().toInt(&ok);
        // With 10 strings, the valid indexes are 0 to 9. Anything else means the sheet and the
        // string table do not belong together, which makes the whole sheet count as broken.
        if (!ok || index < 0 || index >= ctx.strings.size())
            return false;
        value = CellValue::fromText(ctx.strings[index]);
    } else if (type == QLatin1String("str")) {
        value = CellValue::fromText(decodeEscapes(raw));
    } else if (type == QLatin1String("b")) {
        value = CellValue::fromBoolean(raw.trimmed() == QLatin1String("1") || raw.trimmed() == QLatin1String("true"));
    } else if (type == QLatin1String("e")) {
        value = CellValue::fromError(raw);
    } else if (type == QLatin1String("d")) {
        const QDateTime when = QDateTime::fromString(raw.trimmed(), Qt::ISODate);
        const QDate day = QDate::fromString(raw.trimmed(), Qt::ISODate);
        value = when.isValid() ? CellValue::fromDateTime(when.date(), when.time()) : CellValue::fromDateTime(day);
        // A value that is not an ISO date or time is kept as text, so its content is not lost.
        if (value.isEmpty())
            value = CellValue::fromText(raw);
    } else {
        bool ok = false;
        const double number = raw.trimmed().toDouble(&ok);
        if (!ok)
            value = CellValue::fromText(raw);
        else if (style >= 0 && style < ctx.dateStyles.size() && ctx.dateStyles[style])
            value = dateCell(number, ctx.date1904);
        else
            value = CellValue::fromNumber(number);
    }
    return true;
}

Status readSheet(const QByteArray& xml, Sheet& sheet, const SheetContext& ctx)
{
    QXmlStreamReader r(xml);
    int row = 0;
    int column = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name() == QLatin1String("row")) {
            bool ok = false;
            const int n = r.attributes().value(QLatin1String("r")).toInt(&ok);
            // The r attribute is optional: an unnumbered row after row 5 becomes row 6.
            row = ok && n > 0 ? n : row + 1;
            // The first cell without a reference then lands in column 1.
            column = 0;
        } else if (r.name() == QLatin1String("c")) {
            int refRow = 0;
            int refColumn = 0;
            // A cell's own reference wins over the counted position and also moves it: after a
            // cell in column 3, the next one without a reference goes to column 4.
            if (CellRef::parse(r.attributes().value(QLatin1String("r")).toString(), &refRow, &refColumn)) {
                row = refRow;
                column = refColumn;
            } else {
                // A cell met before any <row> would otherwise have row 0, while rows count from 1.
                row = std::max(row, 1);
                ++column;
            }
            CellValue value;
            // Read even when the cell lies outside the wanted range, since the reader has to get
            // past its content. A bad string index there fails the sheet too.
            if (!readCell(r, ctx, value))
                return Status::Damaged;
            const bool wanted = (ctx.options.maxRows <= 0 || row <= ctx.options.maxRows)
                && (ctx.options.maxColumns <= 0 || column <= ctx.options.maxColumns);
            if (!wanted || value.isEmpty())
                continue;
            // Only cells that are kept use up the budget. With maxCells at 2 the third one takes
            // it to -1 and stops the read; 0 allows no cell at all, unlike 0 for rows or columns.
            if (--ctx.cellBudget < 0)
                return Status::TooLarge;
            sheet.setCell(row, column, value);
        }
    }
    return r.hasError() ? Status::Damaged : Status::Ok;
}

// A sheet as the workbook part lists it: its name, and the id of the relationship that leads to
// its part.
struct SheetEntry {
    QString name;
    QString relId;
};

} // namespace

Result readXlsx(const QString& path, Workbook& out, const ReadOptions& options)
{
    ZipArchive zip;
    if (const int error = zip.open(path)) {
        // It began like a zip file: whatever stops it opening means it is cut short or broken.
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        // Copied into a QString before zip_error_fini() releases the text the error object holds.
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return failure(Status::Damaged, path, QStringLiteral("the file is damaged or incomplete (%1)").arg(why));
    }
    // Reads a part and puts its name into the message on failure. The limits apply to each part
    // separately, not to their sum.
    auto readPart = [&](const QString& name, QByteArray& bytes) -> Result {
        switch (zip.read(name, bytes, {options.maxPartBytes, options.maxPackRatio})) {
        case Status::Ok: return {};
        case Status::TooLarge: return failure(Status::TooLarge, path, QStringLiteral("its part %1 is too large").arg(name));
        case Status::NotFound: return failure(Status::Damaged, path, QStringLiteral("its part %1 is missing").arg(name));
        default: return failure(Status::Damaged, path, QStringLiteral("its part %1 cannot be read").arg(name));
        }
    };

    // The package's own relationships name the workbook part.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (zip.has(QStringLiteral("_rels/.rels"))) {
        QByteArray bytes;
        if (Result res = readPart(QStringLiteral("_rels/.rels"), bytes); !res.ok())
            return res;
        bool wellFormed = true;
        // The path is empty because these relationships belong to the package itself, so their
        // targets count from the top. Without an officeDocument entry the usual name set above
        // stays in force.
        for (const Relationship& rel : readRelationships(bytes, QString(), &wellFormed))
            if (endsWithType(rel.type, QLatin1String("officeDocument")))
                workbookPart = rel.target;
    }
    // This is where a zip of some other kind is told from a damaged workbook: from here on, a
    // missing part counts as damage.
    if (!zip.has(workbookPart))
        return failure(Status::NotAWorkbook, path, QStringLiteral("the file is not a workbook"));

    QByteArray bytes;
    if (Result res = readPart(workbookPart, bytes); !res.ok())
        return res;
    // Built aside and moved to `out` only at the end, so a failed read leaves the caller's
    // workbook alone.
    Workbook book;
    QVector<SheetEntry> entries;
    {
        QXmlStreamReader r(bytes);
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.attributes();
            if (r.name() == QLatin1String("workbookPr")) {
                const auto v = a.value(QLatin1String("date1904"));
                book.setDate1904(v == QLatin1String("1") || v == QLatin1String("true"));
            } else if (r.name() == QLatin1String("sheet")) {
                SheetEntry e;
                e.name = a.value(QLatin1String("name")).toString();
                // The relationship id is the attribute "id" that has a namespace. Its prefix and
                // the namespace itself can differ between files, so neither is compared.
                for (const auto& attr : a)
                    if (attr.name() == QLatin1String("id") && !attr.namespaceUri().isEmpty())
                        e.relId = attr.value().toString();
                entries << e;
            }
        }
        if (r.hasError())
            return failure(Status::Damaged, path, QStringLiteral("its workbook part is broken"));
    }

    // Checked before any sheet is unpacked. With firstSheetOnly the number does not matter, as at
    // most one sheet is read.
    if (!options.firstSheetOnly && options.maxSheets > 0 && entries.size() > options.maxSheets)
        return failure(Status::TooLarge, path, QStringLiteral("it holds too many sheets"));

    QHash<QString, Relationship> rels;
    const QString relsPart = relsPartOf(workbookPart);
    if (zip.has(relsPart)) {
        QByteArray relBytes;
        if (Result res = readPart(relsPart, relBytes); !res.ok())
            return res;
        bool wellFormed = true;
        rels = readRelationships(relBytes, workbookPart, &wellFormed);
        if (!wellFormed)
            return failure(Status::Damaged, path, QStringLiteral("its part %1 is broken").arg(relsPart));
    }

    QStringList strings;
    QVector<bool> dateStyles;
    // Strings and styles must be complete before the first sheet, because its cells point into
    // both by index. The hash has no fixed order, which does no harm as the two parts do not
    // depend on each other.
    for (const Relationship& rel : rels) {
        const bool isStrings = endsWithType(rel.type, QLatin1String("sharedStrings"));
        const bool isStyles = endsWithType(rel.type, QLatin1String("styles"));
        if (!isStrings && !isStyles)
            continue;
        QByteArray partBytes;
        if (Result res = readPart(rel.target, partBytes); !res.ok())
            return res;
        const bool fine = isStrings ? readSharedStrings(partBytes, strings) : readDateStyles(partBytes, dateStyles);
        if (!fine)
            return failure(Status::Damaged, path, QStringLiteral("its part %1 is broken").arg(rel.target));
    }

    qint64 budget = options.maxCells;
    // The date system is copied here, so this must come after the workbook part has been parsed.
    const SheetContext ctx{strings, dateStyles, book.date1904(), options, budget};
    for (const SheetEntry& e : entries) {
        const auto rel = rels.constFind(e.relId);
        // Skipped entries do not count as the first sheet: with firstSheetOnly and a chart sheet
        // in front, the worksheet after it is the one read.
        if (rel == rels.constEnd() || !endsWithType(rel->type, QLatin1String("worksheet")))
            continue; // chart sheets and dialog sheets hold no cells
        QByteArray sheetBytes;
        if (Result res = readPart(rel->target, sheetBytes); !res.ok())
            return res;
        // Added in the order of the workbook part, and before its cells are read, so a worksheet
        // without cells still appears in the result.
        Sheet& sheet = book.addSheet(e.name);
        switch (readSheet(sheetBytes, sheet, ctx)) {
        case Status::Ok: break;
        case Status::TooLarge: return failure(Status::TooLarge, path, QStringLiteral("it holds too many cells"));
        default: return failure(Status::Damaged, path, QStringLiteral("its sheet \"%1\" is broken").arg(e.name));
        }
        if (options.firstSheetOnly)
            break;
    }
    // Reached when no entry led to a worksheet part, for example in a workbook made up of chart
    // sheets only.
    if (book.sheetCount() == 0)
        return failure(Status::NotAWorkbook, path, QStringLiteral("the workbook has no sheet with cells"));
    out = std::move(book);
    return {};
}

} // namespace Spreadsheet::detail
