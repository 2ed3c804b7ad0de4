/*
 * Drives the settings, backup and restore dialogs and the backup catalog against a TestHome, then
 * checks what lands in the ini, the ledger tables and the files on disk. Each slot builds its own
 * TestHome. Where prompts appear, it also builds a ScriptedPrompt, which records the questions and
 * messages shown and hands out the queued answers and files in order. Widgets are reached by
 * object name through child and click. The settings dialog gets the home's context plus a
 * three-part hook list; the tests use the first hook for autostart and the second for the
 * auto-hide minutes.
 */
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "data/ledgerbackup.h"
#include "settings/backupcatalog.h"
#include "settings/ui/backup_frm.h"
#include "settings/ui/backuplistview.h"
#include "settings/ui/configure_frm.h"
#include "settings/ui/reset_frm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace WidgetSteps;

class SettingsTests : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesEverySettingAndMovesTheBackup();
    void resetThenCancelKeepsTheResetValues();
    void withoutABackupTaskSavingMakesNone();
    void autostartFollowsTheBoxAtOnce();
    void backupDialogCopiesOrSaysWhy();
    void emptyBackupFolderMeansTheDefaultFolder();
    void backupListShowsWhatIsUsable();
    void restoreDialogStepsAndRefusals();
    void restoreDialogBringsTheBackupBack();
};

namespace {

// Reads one ini value through the home's context, the way every check below looks at what a dialog
// stored.
QString setting(TestHome &home, const QString &section, const QString &key)
{
    return home.context().settings().GetIniValue(section, key);
}

// Returns the whole file. A file that cannot be opened reads as an empty array.
QByteArray bytesOf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void SettingsTests::saveWritesEverySettingAndMovesTheBackup()
{
    TestHome home;
    ScriptedPrompt prompt;
    // Gives the backup task row a cycle of 1 and another account, so the save can be seen to
    // overwrite the cycle, unit, account and dates.
    QVERIFY(home.exec("update t_sys_autoer set lately_date = '2026-01-01', cyc_days = 1,"
                      " account_cd = 'ZH_009' where autoer_type_cd = 'JH_02'"));
    int autoHide = -1;
    Tconfigure_frm dialog(home.context(), {{}, [&autoHide](int minutes) { autoHide = minutes; }, {}});
    dialog.show();
    child<QCheckBox>(&dialog, "hidelock_chk")->setChecked(false);
    // On until turned off, the setting never stored before.
    QVERIFY(child<QCheckBox>(&dialog, "overview_chk")->isChecked());
    child<QCheckBox>(&dialog, "overview_chk")->setChecked(false);
    child<QLineEdit>(&dialog, "HotKey1")->setText("Ctrl+Alt+F11");
    child<QSpinBox>(&dialog, "hideMinute_edt")->setValue(7);
    child<QSpinBox>(&dialog, "payout_qry_cyc_edt")->setValue(3);
    child<QComboBox>(&dialog, "view_type_cmb")->setCurrentIndex(1);
    child<QSpinBox>(&dialog, "bak_cyc_edt")->setValue(4);
    // save() is called directly, so only what it writes is checked, not how the dialog closes.
    dialog.save();
    QCOMPARE(setting(home, "hideLock", "hideLock"), QString("0"));
    QCOMPARE(setting(home, "overview", "showAtLogin"), QString("0"));
    QCOMPARE(setting(home, "HotKey", "showHotKey"), QString("Ctrl+Alt+F11"));
    QCOMPARE(setting(home, "hideMinute", "hideMinute"), QString("7"));
    QCOMPARE(setting(home, "DisplayCyc", "payoutQuery"), QString("3"));
    // A field the test never touched is written too, here as 1.
    QCOMPARE(setting(home, "DisplayCyc", "payout"), QString("1"));
    QCOMPARE(setting(home, "viewModule", "viewModule"), QString("1"));
    QCOMPARE(setting(home, "bakCyc", "bakCyc"), QString("4"));
    QCOMPARE(setting(home, "login", "isPwd"), QString("0"));
    QCOMPARE(autoHide, 7);
    // The next automatic backup is due four months from today, for this account.
    QCOMPARE(home.scalar("select lately_date || '|' || begin_date || '|' || cyc_days || '|' || cyc_unit"
                         " || '|' || account_cd || '|' || end_date from t_sys_autoer"
                         " where autoer_type_cd = 'JH_02'").toString(),
             QString("2026-06-17|2026-06-17|4|ZQ_03|ZH_001|2999-12-31"));
    QVERIFY(prompt.messages.isEmpty());
}

void SettingsTests::resetThenCancelKeepsTheResetValues()
{
    TestHome home;
    ScriptedPrompt prompt;
    home.context().settings().setIniValue("HotKey", "showHotKey", "Ctrl+Q");
    home.context().settings().setIniValue("DisplayCyc", "income", "5");
    Tconfigure_frm dialog(home.context(), {});
    dialog.show();
    QCOMPARE(child<QLineEdit>(&dialog, "HotKey1")->text(), QString("Ctrl+Q"));
    // Answers are used in click order: the first reset is declined and the second accepted.
    prompt.answers << false << true;
    click(&dialog, "reset_btn");
    QCOMPARE(setting(home, "HotKey", "showHotKey"), QString("Ctrl+Q")); // No: nothing
    click(&dialog, "reset_btn");
    QCOMPARE(prompt.questions.size(), 2);
    // Both clicks asked the question; only the text of the last one is checked.
    QCOMPARE(prompt.questions.last().second, QString("您确定要将所有的设置都还原到系统初始默认状态吗？"));
    QCOMPARE(child<QLineEdit>(&dialog, "HotKey1")->text(), QString("F8"));
    QCOMPARE(child<QSpinBox>(&dialog, "income_inst_cyc_edt")->value(), 1);
    // Cancel after an accepted reset does not undo it, because the defaults are already in the
    // ini.
    click(&dialog, "cancel_btn");
    QCOMPARE(setting(home, "HotKey", "showHotKey"), QString("F8"));
    QCOMPARE(setting(home, "DisplayCyc", "income"), QString("1"));
    // Stored relative to the program folder, so that a moved folder keeps its backups inside.
    QCOMPARE(setting(home, "fileName", "backUpFile"), QString("database/back"));
    // The field shows the absolute default folder, while the ini holds the relative path.
    QCOMPARE(child<QLineEdit>(&dialog, "backUpFile_edt")->text(),
             home.context().paths().defaultBackupFolder());
}

// With the task table emptied, saving must not create a backup task row.
void SettingsTests::withoutABackupTaskSavingMakesNone()
{
    TestHome home;
    ScriptedPrompt prompt;
    QVERIFY(home.exec("delete from t_sys_autoer"));
    Tconfigure_frm dialog(home.context(), {});
    dialog.show();
    dialog.save();
    QCOMPARE(home.scalar("select count(*) from t_sys_autoer").toInt(), 0);
    QVERIFY(prompt.messages.isEmpty());
}

void SettingsTests::autostartFollowsTheBoxAtOnce()
{
    TestHome home;
    QList<bool> written;
    // The first hook receives the box's state on every toggle, before any OK or cancel.
    Tconfigure_frm dialog(home.context(), {[&written](bool on) { written << on; }, {}, {}});
    dialog.show();
    auto *box = child<QCheckBox>(&dialog, "autoRun_chk");
    box->setChecked(true);
    box->setChecked(false);
    QCOMPARE(written, (QList<bool>{true, false}));
    click(&dialog, "cancel_btn");
    // After cancel, the stored value matches the box's last state.
    QCOMPARE(setting(home, "autoRun", "autoRun"), QString("0"));
}

void SettingsTests::emptyBackupFolderMeansTheDefaultFolder()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    // The current folder is moved to an empty temporary one, so a backup written to a relative or
    // empty path would show up there. The guard restores the folder even when a check returns
    // early.
    QDir::setCurrent(working.path());
    auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    // An empty folder setting must fall back to the default folder, for both the field and the
    // copy.
    home.context().settings().setIniValue("fileName", "backUpFile", "");
    Tbackup_frm dialog(home.context());
    dialog.show();
    const QString defaultFolder = home.context().paths().defaultBackupFolder();
    QCOMPARE(child<QLineEdit>(&dialog, "file_edt")->text(), defaultFolder);
    click(&dialog, "backup_btn");
    QCOMPARE(prompt.texts(), QStringList{"数据备份成功"});
    QCOMPARE(QDir(defaultFolder).entryList(QDir::Files), QStringList{"2026-06-17WJ1_q7_V1.1.mdb"});
    // Nothing, hidden files included, may appear in the working folder.
    QVERIFY(QDir(working.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

void SettingsTests::backupDialogCopiesOrSaysWhy()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    // The test never creates this subfolder; the backups must create it.
    home.context().settings().setIniValue("fileName", "backUpFile", folder.filePath("备份"));
    Tbackup_frm dialog(home.context());
    dialog.show();
    QCOMPARE(child<QLineEdit>(&dialog, "file_edt")->text(), folder.filePath("备份"));
    click(&dialog, "backup_btn");
    // The second backup gets a name of its own instead of overwriting the first.
    click(&dialog, "backup_btn");
    QCOMPARE(prompt.texts(), (QStringList{"数据备份成功", "数据备份成功"}));
    QCOMPARE(QDir(folder.filePath("备份")).entryList(QDir::Files),
             (QStringList{"2026-06-17WJ1_q7_V1.1.mdb", "2026-06-17WJ2_q7_V1.1.mdb"}));
    // The dialog's list is refreshed after each backup.
    QCOMPARE(dialog.backups()->list()->topLevelItemCount(), 2);

    // A file where the folder should be.
    prompt.clear();
    // A plain file is made and then offered by the folder picker through prompt.files, so the
    // backup target is a file, not a folder.
    QFile blocker(folder.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    prompt.files.enqueue(folder.filePath("file"));
    click(&dialog, "folder_btn");
    click(&dialog, "backup_btn");
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages[0].first, QString("提示"));
    // The failure message starts with its own line and names the path it could not use.
    QVERIFY(prompt.messages[0].second.startsWith("数据备份失败\n"));
    QVERIFY(prompt.messages[0].second.contains(folder.filePath("file")));
}

void SettingsTests::backupListShowsWhatIsUsable()
{
    TestHome home;
    QTemporaryDir folder;
    QVERIFY(LedgerBackup::copyTo(home.context().database(), folder.filePath("old.mdb")));
    QFile old(folder.filePath("old.mdb"));
    QVERIFY(old.open(QIODevice::ReadWrite));
    // The older time makes broken.mdb, written afterwards, the newest file in the folder.
    QVERIFY(old.setFileTime(QDateTime(QDate(2026, 1, 1), QTime(8, 0)), QFileDevice::FileModificationTime));
    old.close();
    QVERIFY(LedgerBackup::copyTo(home.context().database(), folder.filePath("broken.mdb")));
    QByteArray bytes = bytesOf(folder.filePath("broken.mdb"));
    // Half a ledger file cannot be read as one, so the catalog marks it unsound.
    bytes.truncate(bytes.size() / 2);
    QFile broken(folder.filePath("broken.mdb"));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write(bytes);
    broken.close();
    const QList<BackupFile> files = BackupCatalog::list(folder.path());
    QCOMPARE(files.size(), 2);
    QCOMPARE(files[0].name, QString("broken.mdb")); // newest first
    QVERIFY(!files[0].sound);
    QVERIFY(files[1].sound);
    // lastGood skips unsound files and takes the newest sound one. An empty list gives nullptr.
    QCOMPARE(BackupCatalog::lastGood(files)->name, QString("old.mdb"));
    QVERIFY(BackupCatalog::lastGood({}) == nullptr);
}

void SettingsTests::restoreDialogStepsAndRefusals()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    home.context().settings().setIniValue("fileName", "backUpFile", folder.path());
    const QString live = home.context().paths().databaseFile();
    const QByteArray before = bytesOf(live);
    Treset_frm dialog(home.context());
    dialog.show();
    // With no file chosen, restore only asks for one.
    click(&dialog, "restore_btn");
    QCOMPARE(prompt.texts(), QStringList{"请选择要还原的数据文件"});

    // The .mdb name alone does not make a ledger; the file's content is what gets checked.
    QFile text(folder.filePath("list.mdb"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("a shopping list");
    text.close();
    prompt.clear();
    prompt.files.enqueue(folder.filePath("list.mdb"));
    click(&dialog, "file_btn");
    // The first confirmation is declined. The second is accepted, and the restore is then refused
    // because of the file's content.
    prompt.answers << false << true;
    click(&dialog, "restore_btn"); // No
    click(&dialog, "restore_btn"); // Yes, but not a ledger
    QCOMPARE(prompt.questions.size(), 2);
    QVERIFY(prompt.questions[0].second.startsWith("一旦还原，之前的数据将丢失"));
    QVERIFY(prompt.questions[0].second.endsWith("\r                    您确认要还原吗？"));
    QCOMPARE(prompt.messages.size(), 1);
    QCOMPARE(prompt.messages[0].second, QString("数据还原失败\n这个文件不是本程序的帐本。"));
    // A refused restore leaves the live database unchanged byte for byte and keeps the dialog
    // open.
    QCOMPARE(bytesOf(live), before);
    QVERIFY(dialog.isVisible());
}

void SettingsTests::restoreDialogBringsTheBackupBack()
{
    TestHome home;
    ScriptedPrompt prompt;
    QTemporaryDir folder;
    home.context().settings().setIniValue("fileName", "backUpFile", folder.path());
    // The backup is taken while one payout row exists, and the row is then deleted. A count of 1
    // afterwards can only come from the restored file.
    QVERIFY(home.exec("insert into t_payout (payout_no, payout_date, payout_amt) values ('ZC5', '2026-06-01', 5)"));
    QVERIFY(LedgerBackup::copyTo(home.context().database(), folder.filePath("2026-06-01WJ9_q7_V1.1.mdb")));
    QVERIFY(home.exec("delete from t_payout"));
    // The restored signal must fire exactly once.
    QSignalSpy restored(&home.context().changes(), &ChangeNotifier::restored);
    Treset_frm dialog(home.context());
    dialog.show();
    // The backups of the folder are offered; choosing one fills the field.
    QCOMPARE(dialog.backups()->list()->topLevelItemCount(), 1);
    // Selecting a backup in the list fills the file field with its full path.
    dialog.backups()->list()->setCurrentItem(dialog.backups()->list()->topLevelItem(0));
    QCOMPARE(child<QLineEdit>(&dialog, "file_edt")->text(), folder.filePath("2026-06-01WJ9_q7_V1.1.mdb"));
    prompt.answers << true;
    click(&dialog, "restore_btn");
    QCOMPARE(restored.size(), 1);
    QVERIFY(prompt.messages.last().second.startsWith("数据还原成功"));
    QVERIFY(!dialog.isVisible());
    // After the restore, the live file is an exact copy of the chosen backup.
    QCOMPARE(bytesOf(home.context().paths().databaseFile()),
             bytesOf(folder.filePath("2026-06-01WJ9_q7_V1.1.mdb")));
    QCOMPARE(home.scalar("select count(*) from t_payout").toInt(), 1);
}

FINANCE_TEST_OBJECT(SettingsTests)
#include "settingstests.moc"
