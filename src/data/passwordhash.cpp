#include "data/passwordhash.h"

#include <sodium.h>

namespace {
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QString PasswordHash::hash(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray clear = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, clear.constData(), static_cast<unsigned long long>(clear.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::verify(const QString &storedHash, const QString &typed)
{
    if (!sodiumReady() || storedHash.isEmpty())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray clear = typed.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), clear.constData(),
                                    static_cast<unsigned long long>(clear.size()))
           == 0;
}
