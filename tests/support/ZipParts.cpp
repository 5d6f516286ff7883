/*
 * Reads, replaces and makes up content for parts of a zip package through libzip. Both package
 * functions open and close the archive themselves, so calls share no state and a replacement is on
 * disk once its function returns true.
 */
#include "ZipParts.h"

#include <QFile>
#include <random>
#include <zip.h>

QByteArray ZipPart(const QString& package, const QString& name)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error);
    if (!z)
        return {};
    QByteArray bytes;
    if (zip_file_t* f = zip_fopen(z, name.toUtf8().constData(), 0)) {
        char buffer[64 * 1024];
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    // Nothing was changed, so the archive is closed without writing.
    zip_discard(z);
    return bytes;
}

bool ReplaceZipPart(const QString& package, const QString& name, const QByteArray& content)
{
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(package).constData(), 0, &error);
    if (!z)
        return false;
    // libzip reads the buffer when the package is closed: it must live until then.
    const QByteArray kept = content;
    zip_source_t* src = zip_source_buffer(z, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!src || zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0) {
        // A successful add hands the source to the archive; after a failed one it is still ours to
        // free.
        if (src)
            zip_source_free(src);
        zip_discard(z);
        return false;
    }
    return zip_close(z) == 0;
}

QByteArray IncompressibleText(qsizetype size)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // The fixed seed makes equal sizes give equal text in every run.
    std::mt19937 random(11);
    QByteArray text(size, Qt::Uninitialized);
    for (char& c : text)
        c = digits[random() % 62];
    return text;
}
