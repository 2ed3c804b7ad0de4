// The hide-key field of the settings dialog: what it shows of the stored key, what it writes
// back, and what it refuses.

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"
#include "settings/ui/configure_frm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>

using namespace WidgetSteps;

// Data-driven tests: Qt runs each slot once for every row its _data twin adds, and QFETCH or QTEST
// read that row's columns by name.
class HotKeyFieldTests : public QObject
{
    Q_OBJECT
private slots:
    void showsAndSavesTheCanonicalKey_data();
    void showsAndSavesTheCanonicalKey();
    void textThatIsNoKeyIsRefused_data();
    void textThatIsNoKeyIsRefused();
};

void HotKeyFieldTests::showsAndSavesTheCanonicalKey_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed"); // put into the field before saving; empty: left as shown
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");
    // Each row stores a value in the ini. The field must show its canonical spelling, and OK must
    // write that spelling back. For example, "alt+f8" is shown and saved as "Alt+F8".
    QTest::newRow("lower case") << "alt+f8" << "" << "Alt+F8" << "Alt+F8";
    // Whatever order the modifiers are stored in, the expected text puts Shift, Ctrl, Alt, then
    // the key.
    QTest::newRow("modifiers in another order") << "Alt+Shift+Ctrl+z" << "" << "Shift+Ctrl+Alt+Z"
                                                << "Shift+Ctrl+Alt+Z";
    QTest::newRow("blanks around") << " ctrl + del " << "" << "Ctrl+Del" << "Ctrl+Del";
    QTest::newRow("canonical already") << "F8" << "" << "F8" << "F8";
    // Typed text replaces what was shown, so the saved value is the canonical form of the typed
    // words, not of the stored key.
    QTest::newRow("other words put in the field") << "F8" << "shift+home" << "F8" << "Shift+Home";
}

void HotKeyFieldTests::showsAndSavesTheCanonicalKey()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    TestHome home;
    ScriptedPrompt prompt;
    home.context().settings().setIniValue("HotKey", "showHotKey", stored);
    Tconfigure_frm dialog(home.context(), {});
    dialog.show();
    auto *field = child<QLineEdit>(&dialog, "HotKey1");
    // QTEST reads the "shown" column itself, so that column needs no QFETCH.
    QTEST(field->text(), "shown");
    if (!typed.isEmpty())
        field->setText(typed);
    click(&dialog, "ok_btn");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(home.context().settings().GetIniValue("HotKey", "showHotKey"), saved);
    QVERIFY(prompt.messages.isEmpty());
}

void HotKeyFieldTests::textThatIsNoKeyIsRefused_data()
{
    QTest::addColumn<QString>("stored"); // empty: the setting is missing
    QTest::addColumn<QString>("typed");  // empty: left as shown
    QTest::addColumn<QString>("message");
    // This text is appended to every refusal. The rows differ only in the first sentence, which
    // quotes the rejected text except when the setting is missing.
    const QString howTo = "\n请点击“热键定义”一栏，再按下要使用的键，例如 F8 或 Ctrl+Alt+H。";
    QTest::newRow("stored text that is no key") << "Hyper+Q" << "" << "“Hyper+Q”不是可以使用的热键。" + howTo;
    QTest::newRow("key beyond F12") << "F8" << "f13" << "“f13”不是可以使用的热键。" + howTo;
    QTest::newRow("modifier without a key") << "F8" << "Ctrl+" << "“Ctrl+”不是可以使用的热键。" + howTo;
    // An empty stored column stands for an absent setting, so this message quotes no text.
    QTest::newRow("missing setting") << "" << "" << "没有设置隐藏程序的热键。" + howTo;
}

void HotKeyFieldTests::textThatIsNoKeyIsRefused()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TestHome home;
    ScriptedPrompt prompt;
    const IniFile &settings = home.context().settings();
    // The missing case writes IniFile::missingMarker() instead of the empty column value. Either
    // write must succeed before the dialog reads it.
    if (stored.isEmpty())
        QVERIFY(settings.setIniValue("HotKey", "showHotKey", IniFile::missingMarker()));
    else
        QVERIFY(settings.setIniValue("HotKey", "showHotKey", stored));
    // Both values are kept so the test can prove that a refused OK writes nothing, the minutes
    // included.
    const QString before = settings.GetIniValue("HotKey", "showHotKey");
    const QString minutesBefore = settings.GetIniValue("hideMinute", "hideMinute");
    // -1 marks the minutes hook as never called, since a save passes it the spin value.
    int autoHide = -1;
    Tconfigure_frm dialog(home.context(), {{}, [&autoHide](int minutes) { autoHide = minutes; }, {}});
    dialog.show();
    auto *field = child<QLineEdit>(&dialog, "HotKey1");
    // The field shows the stored text unchanged even when it is no key, and shows nothing when the
    // setting is missing.
    QCOMPARE(field->text(), stored);
    if (!typed.isEmpty())
        field->setText(typed);
    // Another setting is changed and another page opened, so the refusal can be seen to keep it
    // unsaved and to switch back to the field's page, row 0.
    child<QSpinBox>(&dialog, "hideMinute_edt")->setValue(9);
    dialog.showPage(2);
    click(&dialog, "ok_btn");

    QCOMPARE(prompt.messages, QList<ScriptedPrompt::Message>({{"系统提示", message}}));
    // Nothing was written and the dialog stays open on the field, for a key to be pressed.
    QVERIFY(dialog.isVisible());
    QCOMPARE(child<QListWidget>(&dialog, "page_lst")->currentRow(), 0);
    QCOMPARE(settings.GetIniValue("HotKey", "showHotKey"), before);
    QCOMPARE(settings.GetIniValue("hideMinute", "hideMinute"), minutesBefore);
    QCOMPARE(autoHide, -1);

    // A key pressed in the field is then saved with the rest.
    QTest::keyClick(field, Qt::Key_F9, Qt::ControlModifier);
    // The field records a pressed key as canonical text.
    QCOMPARE(field->text(), QString("Ctrl+F9"));
    click(&dialog, "ok_btn");
    QVERIFY(!dialog.isVisible());
    QCOMPARE(settings.GetIniValue("HotKey", "showHotKey"), QString("Ctrl+F9"));
    // The minutes set before the refusal survive it and are saved with the key.
    QCOMPARE(settings.GetIniValue("hideMinute", "hideMinute"), QString("9"));
    QCOMPARE(autoHide, 9);
}

FINANCE_TEST_OBJECT(HotKeyFieldTests)
#include "hotkeyfieldtests.moc"
