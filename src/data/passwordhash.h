#pragma once

#include <QString>

// Account passwords are kept as Argon2id hashes; the clear text never reaches the database.
namespace PasswordHash {
QString hash(const QString &password);
bool verify(const QString &storedHash, const QString &typed);
// Whether a stored hash was made at another cost than hash() uses now (an older program's).
bool needsRehash(const QString &storedHash);
} // namespace PasswordHash
