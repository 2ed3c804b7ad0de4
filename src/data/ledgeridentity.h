#pragma once

// What makes a file a ledger of ours, and what a look at one can find. The connection, the
// schema and the look at the file before opening all speak of it; none of them owns it.
namespace LedgerIdentity {

constexpr int applicationId = 0x4D4C4346; // "MLCF"
constexpr int schemaVersion = 5;

enum class OpenStatus {
    Opened,     // an existing ledger, upgraded to the current schema if older
    Created,    // a new ledger with its schema and seed rows
    CannotOpen, // missing folder rights, a lock held too long, a read error
    NotALedger, // some other file; it is left untouched
    TooNew,     // written by a newer program; left untouched
    Damaged,    // a ledger of ours that lost its end or holds broken pages
    Unreadable, // no right to read the file
    ReadOnly,   // the file or its folder cannot be written; nothing was tried
};

} // namespace LedgerIdentity
