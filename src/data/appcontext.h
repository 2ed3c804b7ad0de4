#pragma once

#include "data/apppaths.h"
#include "data/changenotifier.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/inifile.h"
#include "data/sequence.h"
#include "data/session.h"
#include "data/sqlcatalogue.h"

// Everything a window or service of one running program shares: the program folder, the
// settings file, the one database connection with its helpers, who is logged in, and the
// notifier that announces committed changes.
// The program makes one; each test makes its own in a temporary home folder.
class AppContext
{
public:
    enum class StartStatus {
        Ready,
        HomeNotWritable,     // the program folder cannot be created or written
        SettingsUnreadable,  // the settings file is there but cannot be read
        SettingsNotWritable, // the delivered settings cannot be added to the settings file
        DatabaseFailed,      // the ledger cannot be used; databaseStatus() says why
    };

    explicit AppContext(const QString &homeFolder,
                        const QString &connectionName = QStringLiteral("ledger"));

    // Creates the program folder, the delivered settings and the ledger when missing, then
    // opens the ledger.
    StartStatus start();
    Database::OpenStatus databaseStatus() const { return m_databaseStatus; }

    const AppPaths &paths() const { return m_paths; }
    const IniFile &settings() const { return m_settings; }
    Database &database() { return m_database; }
    const DataModule &data() const { return m_data; }
    const SqlCatalogue &catalogue() const { return m_catalogue; }
    const Sequence &sequence() const { return m_sequence; }
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }
    ChangeNotifier &changes() { return m_changes; }

private:
    AppPaths m_paths;
    IniFile m_settings;
    Database m_database;
    DataModule m_data;
    SqlCatalogue m_catalogue;
    Sequence m_sequence;
    Session m_session;
    ChangeNotifier m_changes;
    Database::OpenStatus m_databaseStatus = Database::OpenStatus::CannotOpen;
};
