#include "data/passwordhash.h"
#include "data/passwordhashcost.h"

#include <atomic>

#include <sodium.h>

namespace {
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

std::atomic<PasswordHashCost::Level> costLevel{PasswordHashCost::Level::Interactive};
} // namespace

void PasswordHashCost::set(Level level)
{
    costLevel = level;
}

PasswordHashCost::Level PasswordHashCost::current()
{
    return costLevel;
}

QString PasswordHash::hash(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray clear = password.toUtf8();
    const bool minimal = PasswordHashCost::current() == PasswordHashCost::Level::MinimalForTests;
    const unsigned long long operations =
        minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memory = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    char out[crypto_pwhash_STRBYTES];
    // The cost goes into the stored text, so verifying needs no knowledge of it.
    if (crypto_pwhash_str(out, clear.constData(), static_cast<unsigned long long>(clear.size()),
                          operations, memory)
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
