#pragma once

class IniFile;
class QString;

// The settings a new installation starts with, including every entry that no dialog writes.
namespace DefaultSettings {
// Writes the delivered entries that are missing; leaves entries the user has changed alone.
bool writeDelivered(const IniFile &settings, const QString &programFolder);

// The first account's password and the text that announces it ([login] initialPassword).
QString initialPassword(const IniFile &settings);
} // namespace DefaultSettings
