#pragma once

#include "upgrader/oldledger.h"

// An Access (Jet 3 or Jet 4) file read through libmdb, which only ever reads it. Text comes
// back as Unicode (Jet 4 stores it so; Jet 3 files of the older release hold code page 936),
// date columns as QDateTime, numbers as numbers.
class JetFile final : public OldLedger
{
public:
    JetFile();
    ~JetFile() override;
    JetFile(const JetFile &) = delete;
    JetFile &operator=(const JetFile &) = delete;

    Result<> openFile(const QString &file);

    QStringList tableNames() const override;
    Result<Rows> rows(const QString &table, const QStringList &columns) const override;

private:
    void *m_handle = nullptr; // MdbHandle; kept opaque so that libmdb's headers stay here
};
