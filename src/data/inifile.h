#pragma once

#include <QString>

// The settings file init1.ini: classic "[section]" / "key=value" text, sections and keys
// matched without regard to case. Every call reads or writes the file itself and caches
// nothing, because the reminder program reads the same file and a value written by one
// window must be seen by the next read anywhere.
class IniFile
{
public:
    explicit IniFile(QString path);

    // The text every reader tests for "the entry is missing".
    static QString missingMarker() { return QStringLiteral("99999"); }

    // The stored text, or missingMarker() when the section or key is absent.
    QString GetIniValue(const QString &section, const QString &key) const;
    // Replaces or adds the value at once; false when the file could not be written.
    bool setIniValue(const QString &section, const QString &key, const QString &value) const;

    // A numeric reader: the stored whole number, or whenMissing when the entry is missing or
    // does not hold a number.
    int readInt(const QString &section, const QString &key, int whenMissing) const;

    QString path() const { return m_path; }

private:
    QString m_path;
};
