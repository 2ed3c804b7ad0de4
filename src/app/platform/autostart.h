#pragma once

#include <QString>

// Starting with the desktop session: an XDG autostart entry stands in for the registry's
// "Run" value. The settings file's [autoRun] stays the record of the user's choice.
namespace Autostart {
// Writes the entry valueName with the command `data`; empty data keeps the entry but
// disables it. keyPath is kept for callers that name the registry key; it chooses nothing.
// False when the entry could not be written (callers stay silent about it).
bool setRegedit(const QString &keyPath, const QString &valueName, const QString &data);
// The entry's file: $XDG_CONFIG_HOME/autostart/moli-finance.desktop.
QString entryFile();
} // namespace Autostart
