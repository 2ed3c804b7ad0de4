/*
 * Builds the shared services in declaration order, each from a member declared before it: the
 * paths give the settings file, and the one database connection feeds the data module, sequence
 * and notifier. start() must run before use. It checks the folder, then the settings, fills the
 * session from the settings and today's date, and only then opens the ledger.
 */
#include "data/appcontext.h"

#include "data/appclock.h"
#include "data/defaultsettings.h"
#include "data/privatefiles.h"
#include "data/settingfolders.h"

#include <QFileInfo>

AppContext::AppContext(const QString &homeFolder, const QString &connectionName)
    : m_paths(homeFolder),
      m_settings(m_paths.iniFile()),
      m_database(connectionName),
      m_data(m_database),
      m_catalogue(m_settings),
      m_sequence(m_database),
      m_changes(m_database)
{
}

AppContext::StartStatus AppContext::start()
{
    if (!PrivateFiles::makeFolder(m_paths.home()) || !QFileInfo(m_paths.home()).isWritable())
        return StartStatus::HomeNotWritable;
    PrivateFiles::removeLeftovers(m_settings.path());
    // Settings that cannot be read are never replaced by the delivered ones.
    if (!m_settings.canRead())
        return StartStatus::SettingsUnreadable;
    if (!DefaultSettings::writeDelivered(m_settings, m_paths.home()))
        return StartStatus::SettingsNotWritable;

    m_session.exportFolder = SettingFolders::exportFolder(m_settings, m_paths);
    m_session.takeStartDateParts(AppClock::today());

    m_databaseStatus = m_database.open(m_paths.databaseFile(),
                                       DefaultSettings::initialPassword(m_settings));
    // Created counts as success: it means a missing or page-less ledger file was just built.
    const bool opened = m_databaseStatus == Database::OpenStatus::Opened
                        || m_databaseStatus == Database::OpenStatus::Created;
    return opened ? StartStatus::Ready : StartStatus::DatabaseFailed;
}
