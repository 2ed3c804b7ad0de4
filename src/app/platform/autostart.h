#pragma once

#include <QString>
#include <QStringList>

// Starting with the desktop session: an XDG autostart entry stands in for the registry's
// "Run" value. The settings file's [autoRun] stays the record of the user's choice.
namespace Autostart {
// Writes the entry valueName with the program `data` and its arguments; empty data keeps the
// entry but disables it. keyPath is kept for callers that name the registry key; it chooses
// nothing. False when the entry could not be written (callers stay silent about it).
bool setRegedit(const QString &keyPath, const QString &valueName, const QString &data,
                const QStringList &arguments = {});
// The value of an Exec key that starts program with arguments, each one quoted, so that
// spaces, quotes, '$', '%' and backslashes in a path reach the program as they are.
QString execLine(const QString &program, const QStringList &arguments);
// The entry's file: $XDG_CONFIG_HOME/autostart/moli-finance.desktop.
QString entryFile();
} // namespace Autostart
