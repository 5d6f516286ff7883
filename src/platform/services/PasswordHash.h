#pragma once
#include <QString>

// Argon2id hashes (libsodium) for the stored sign-in password and security answer.
namespace PasswordHash {
QString hash(const QString& secret);
bool verify(const QString& storedHash, const QString& secret);
// Sign-in ignores letter case: the password is folded before hashing and checking.
inline QString foldPassword(const QString& password) { return password.toLower(); }
}
