#pragma once

class QString;

// The migration tool with its windows on the ledger of a program folder: refused with one
// message, before anything is opened, while the finance program runs on that folder or when
// the ledger cannot be used; otherwise the main window until it is closed.
namespace UpgraderDesktop {

// The exit status: 1 when refused, else the event loop's.
int run(const QString &home);

} // namespace UpgraderDesktop
