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

namespace {

struct Cost
{
    unsigned long long operations;
    size_t memory;
};

// Argon2id with 19 MiB over two passes, a setting of the usual password-storage guidance
// counted as strong as 64 MiB over one. The memory is held while a login verifies; at 64 MiB
// it doubled what the program holds while the login runs.
Cost currentCost()
{
    if (PasswordHashCost::current() == PasswordHashCost::Level::MinimalForTests)
        return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
    return {2, size_t(19) * 1024 * 1024};
}

} // namespace

QString PasswordHash::hash(const QString &password)
{
    if (!sodiumReady())
        return {};
    const QByteArray clear = password.toUtf8();
    const Cost cost = currentCost();
    char out[crypto_pwhash_STRBYTES];
    // The cost goes into the stored text, so verifying needs no knowledge of it.
    if (crypto_pwhash_str_alg(out, clear.constData(), static_cast<unsigned long long>(clear.size()),
                              cost.operations, cost.memory, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool PasswordHash::needsRehash(const QString &storedHash)
{
    if (!sodiumReady())
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const Cost cost = currentCost();
    return crypto_pwhash_str_needs_rehash(stored.constData(), cost.operations, cost.memory) != 0;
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
