/*
 * Maps Preferences to and from the INI settings file. load reads each value from its section and
 * key, falls back to the usual default when a value is missing, and clamps numbers to the dialog's
 * ranges. save writes every value back in a single setIniValues call. defaults gives the values
 * that the reset button stores, with folders taken from AppPaths. BackupTaskSettings::rewrite
 * keeps the backup task's cycle in the database matched to the backup months.
 */
#include "settings/preferences.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/apppaths.h"
#include "data/cycleunit.h"
#include "data/hotkeytext.h"
#include "data/inifile.h"
#include "data/settingfolders.h"
#include "schedule/taskstore.h"

#include <QtGlobal>

namespace {

// Booleans are stored as "1" and "0", which is what load's readers compare against.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Only a value that IniFile marks as missing takes the fallback. A stored empty text stays empty.
QString textOr(const IniFile &settings, const char *section, const char *key, const QString &fallback)
{
    const QString value = settings.GetIniValue(QLatin1String(section), QLatin1String(key));
    return value == IniFile::missingMarker() ? fallback : value;
}

// The value readInt gives, its fallback included, is forced into low..high. For example, a stored
// 45 for hideMinute becomes 30, and -3 becomes 0.
int clamped(const IniFile &settings, const char *section, const char *key, int fallback, int low,
            int high)
{
    return qBound(low, settings.readInt(QLatin1String(section), QLatin1String(key), fallback), high);
}

} // namespace

Preferences Preferences::load(const IniFile &settings, const AppPaths &paths)
{
    Preferences p;
    // Exactly "1" counts as on; any other text counts as off.
    const auto is = [&settings](const char *section, const char *key) {
        return settings.GetIniValue(QLatin1String(section), QLatin1String(key)) == QLatin1String("1");
    };
    // autoRun and overviewAtLogin read the other way round: any text except "0" counts as on.
    p.autoRun = settings.GetIniValue(QStringLiteral("autoRun"), QStringLiteral("autoRun"))
                != QLatin1String("0");
    p.loginWithoutPassword = is("login", "isPwd");
    p.hideLock = is("hideLock", "hideLock");
    p.askPasswordOnShow = is("showPassword", "showPassword");
    p.bookingReminder = is("clockInTime", "clockInTime");
    p.overviewAtLogin = settings.GetIniValue(QStringLiteral("overview"), QStringLiteral("showAtLogin"))
                        != QLatin1String("0");
    // Shown as the settings dialog writes it; text that names no key is shown as stored, so
    // that the user sees what is wrong with it.
    p.hideKey = textOr(settings, "HotKey", "showHotKey", QString());
    // A hide key that HotKeyText can read is shown in canonical form. Otherwise the stored text is
    // kept, so the settings dialog's save warns about it.
    if (const QString canonical = HotKeyText::canonicalText(p.hideKey); !canonical.isEmpty())
        p.hideKey = canonical;
    // Auto-hide minutes default to 1 within 0..30. The four display periods fall within 1..6,
    // defaulting to 1 month for the entry views and 6 for the query views.
    p.hideMinutes = clamped(settings, "hideMinute", "hideMinute", 1, 0, 30);
    p.incomeListMonths = clamped(settings, "DisplayCyc", "income", 1, 1, 6);
    p.incomeQueryMonths = clamped(settings, "DisplayCyc", "incomeQuery", 6, 1, 6);
    p.payoutListMonths = clamped(settings, "DisplayCyc", "payout", 1, 1, 6);
    p.payoutQueryMonths = clamped(settings, "DisplayCyc", "payoutQuery", 6, 1, 6);
    p.textView = is("viewModule", "viewModule");
    // The fallback colour is the same one that defaults() writes.
    p.todayColor = textOr(settings, "Color", "todayColor", QStringLiteral("clFuchsia"));
    p.exportFolder = SettingFolders::exportFolder(settings, paths);
    p.backupFolder = SettingFolders::backupFolder(settings, paths);
    // Backup months are bounded 1..6, the range of the safety page's spin box.
    p.backupMonths = clamped(settings, "bakCyc", "bakCyc", 1, 1, 6);
    return p;
}

Preferences Preferences::defaults(const AppPaths &paths)
{
    Preferences p;
    // Every field is set explicitly, including those equal to the member initializers. The folders
    // come from AppPaths, not from the empty initializers.
    p.autoRun = false;
    p.hideMinutes = 1;
    p.bookingReminder = true;
    p.overviewAtLogin = true;
    p.hideLock = true;
    p.askPasswordOnShow = true;
    p.loginWithoutPassword = false;
    p.hideKey = QStringLiteral("F8");
    p.todayColor = QStringLiteral("clFuchsia");
    p.textView = false;
    p.payoutListMonths = 1;
    p.incomeListMonths = 1;
    p.payoutQueryMonths = 6;
    p.incomeQueryMonths = 6;
    p.exportFolder = paths.defaultExportFolder();
    p.backupFolder = paths.defaultBackupFolder();
    p.backupMonths = 1;
    return p;
}

bool Preferences::save(const IniFile &settings, const AppPaths &paths) const
{
    // All seventeen values go in one setIniValues call, and its result is returned unchanged.
    // hideKey is written exactly as given; Tconfigure_frm::save makes it canonical before calling
    // this.
    return settings.setIniValues({
        {QStringLiteral("autoRun"), QStringLiteral("autoRun"), flag(autoRun)},
        {QStringLiteral("hideMinute"), QStringLiteral("hideMinute"), QString::number(hideMinutes)},
        {QStringLiteral("hideLock"), QStringLiteral("hideLock"), flag(hideLock)},
        {QStringLiteral("clockInTime"), QStringLiteral("clockInTime"), flag(bookingReminder)},
        {QStringLiteral("overview"), QStringLiteral("showAtLogin"), flag(overviewAtLogin)},
        {QStringLiteral("showPassword"), QStringLiteral("showPassword"), flag(askPasswordOnShow)},
        {QStringLiteral("login"), QStringLiteral("isPwd"), flag(loginWithoutPassword)},
        {QStringLiteral("HotKey"), QStringLiteral("showHotKey"), hideKey},
        {QStringLiteral("Color"), QStringLiteral("todayColor"), todayColor},
        {QStringLiteral("viewModule"), QStringLiteral("viewModule"), flag(textView)},
        {QStringLiteral("DisplayCyc"), QStringLiteral("payout"), QString::number(payoutListMonths)},
        {QStringLiteral("DisplayCyc"), QStringLiteral("income"), QString::number(incomeListMonths)},
        {QStringLiteral("DisplayCyc"), QStringLiteral("payoutQuery"), QString::number(payoutQueryMonths)},
        {QStringLiteral("DisplayCyc"), QStringLiteral("incomeQuery"), QString::number(incomeQueryMonths)},
        {QStringLiteral("exportDate"), QStringLiteral("excelFileDir"), SettingFolders::stored(exportFolder, paths)},
        {QStringLiteral("fileName"), QStringLiteral("backUpFile"), SettingFolders::stored(backupFolder, paths)},
        {QStringLiteral("bakCyc"), QStringLiteral("bakCyc"), QString::number(backupMonths)},
    });
}

Result<> BackupTaskSettings::rewrite(AppContext &context, int months)
{
    const Result<QString> number = context.data().getSingleValue(
        SqlStatement(QStringLiteral("select autoer_no from t_sys_autoer where autoer_type_cd = 'JH_02'")),
        QString());
    // A database failure is passed back to the caller.
    if (!number)
        return number.failure();
    // An empty number means the ledger has no backup task. That is not an error, so nothing is
    // written and success is returned.
    if (number->isEmpty())
        return {};
    // The task is rebuilt around the existing number with every field filled in. It is created,
    // begins and has lately set to today, and its end lies far ahead.
    const QDate today = AppClock::today();
    AutoTask task;
    task.number = *number;
    task.typeCode = AutoTask::backupTask();
    task.name = QStringLiteral("数据库备份");
    task.unitCode = CycleUnit::month();
    // cycDays carries the month count; for example, months = 3 gives a month-unit task with a step
    // of 3.
    task.cycDays = months;
    task.runDays = 1;
    task.pauseDays = 0;
    task.createDate = today;
    task.begin = today;
    task.lately = today;
    task.end = QDate(2999, 12, 31);
    // The task belongs to the logged-in account, taken from the session.
    task.accountCode = context.session().accountCode;
    task.amount = 0;
    // The store is asked to update the task with this number. Only a failure is passed back.
    if (const Result<bool> stored = TaskStore(context).setAutoer(StoreOperation::Update, task); !stored)
        return stored.failure();
    return {};
}
