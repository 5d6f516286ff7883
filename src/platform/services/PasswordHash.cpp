/*
 * Hashes secrets into self-describing text and checks them against it, starting libsodium on first
 * use. A failure gives an empty hash, or false from the check.
 */
#include "PasswordHash.h"

#include <sodium.h>

namespace {
bool ready()
{
    // Runs once; sodium_init() gives 1 when already initialised, which counts as ready.
    static const bool ok = sodium_init() >= 0;
    return ok;
}
}

QString PasswordHash::hash(const QString& secret)
{
    if (!ready())
        return {};
    const QByteArray plain = secret.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: a sign-in must not make the user wait.
    if (crypto_pwhash_str(out, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString& storedHash, const QString& secret)
{
    if (!ready() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    // STRBYTES counts the closing zero, so a well-formed hash is shorter.
    if (stored.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = secret.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), plain.constData(), plain.size()) == 0;
}
