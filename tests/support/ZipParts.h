#pragma once
// Reading and replacing single parts of a zip package (an .xlsx), to turn a sound workbook
// into a crafted one.
#include <QByteArray>
#include <QString>

// The part's unpacked bytes; empty when the package or the part cannot be read.
QByteArray ZipPart(const QString& package, const QString& name);
// Writes `content` as the part (deflated), in place of any part of that name.
bool ReplaceZipPart(const QString& package, const QString& name, const QByteArray& content);
// Bytes that deflate hardly at all, from a fixed seed.
QByteArray IncompressibleText(qsizetype size);
