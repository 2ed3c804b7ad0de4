#pragma once

#include <QList>
#include <QString>

// The settings file init1.ini: classic "[section]" / "key=value" text, sections and keys
// matched without regard to case. Every call reads or writes the file itself and caches
// nothing, because the reminder program reads the same file and a value written by one
// window must be seen by the next read anywhere.
//
// A file that is valid UTF-8 is read as UTF-8, any other as GBK (the older Windows release
// wrote its code page). A write changes only the line of the key it writes (or adds one) and
// keeps every other line, comments and unknown lines included, byte for byte, with the
// file's own encoding and line endings; the file is replaced in one step.
class IniFile
{
public:
    explicit IniFile(QString path);

    // The text every reader tests for "the entry is missing".
    static QString missingMarker() { return QStringLiteral("99999"); }

    struct Entry
    {
        QString section;
        QString key;
        QString value;
    };

    // The stored text, or missingMarker() when the section or key is absent.
    QString GetIniValue(const QString &section, const QString &key) const;
    // Replaces or adds the value at once; false when the file could not be read or written.
    bool setIniValue(const QString &section, const QString &key, const QString &value) const;
    // Replaces or adds all the values in one write of the file.
    bool setIniValues(const QList<Entry> &entries) const;

    // A numeric reader: the stored whole number, or whenMissing when the entry is missing or
    // does not hold a number.
    int readInt(const QString &section, const QString &key, int whenMissing) const;

    // False when the file is there but cannot be read; a missing file reads as empty.
    bool canRead() const;

    QString path() const { return m_path; }

private:
    QString m_path;
};
