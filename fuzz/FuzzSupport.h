#pragma once
// What the fuzz targets share: the input as a file in a folder of the fuzzing process's own.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <unistd.h>

namespace Fuzz {

// Writes the input to one file, reused for every input of this process.
inline QString asFile(const std::uint8_t* data, std::size_t size, const char* suffix)
{
    static const QString folder = [] {
        const QString path = QDir::temp().filePath(QStringLiteral("carvelle-fuzz-%1").arg(getpid()));
        QDir().mkpath(path);
        return path;
    }();
    const QString path = folder + QStringLiteral("/input") + QLatin1String(suffix);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace Fuzz
