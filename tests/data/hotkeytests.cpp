/*
 * Tests HotKeyText's conversions between shortcut text, a modifier mask with a virtual-key code,
 * and Qt key presses. Each text row is checked four ways: both parts from getHotKey, parse,
 * canonicalText of the text, and, when the text parses, a round trip through the canonical text. A
 * rejected text gives 0 and 0, no key and an empty text. Key presses are turned into keys and must
 * map back to the Qt key pressed.
 */
#include "common/testmain.h"
#include "data/hotkeytext.h"

#include <QTest>

class HotKeyTests : public QObject
{
    Q_OBJECT
private slots:
    void shortcutTexts_data();
    void shortcutTexts();
    void keyPresses_data();
    void keyPresses();
};

void HotKeyTests::shortcutTexts_data()
{
    QTest::addColumn<QString>("text");
    // As the rows give it: Alt is 1, Ctrl 2 and Shift 4, so Ctrl+Alt is 3 and all three together
    // are 7.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("virtualKey");
    QTest::addColumn<QString>("canonical"); // empty: no key
    QTest::newRow("Ctrl+Alt+F11") << "Ctrl+Alt+F11" << 3 << 0x7A << "Ctrl+Alt+F11";
    QTest::newRow("F8") << "F8" << 0 << 0x77 << "F8";
    QTest::newRow("Shift+Left") << "Shift+Left" << 4 << 0x25 << "Shift+Left";
    QTest::newRow("lower case") << "alt+f8" << 1 << 0x77 << "Alt+F8";
    // The canonical text orders modifiers Shift, Ctrl, Alt and upper-cases the key, whatever order
    // was typed.
    QTest::newRow("any order") << "Alt+Shift+Ctrl+z" << 7 << 0x5A << "Shift+Ctrl+Alt+Z";
    QTest::newRow("digit") << "Ctrl+0" << 2 << 0x30 << "Ctrl+0";
    QTest::newRow("named key") << "shift+del" << 4 << 0x2E << "Shift+Del";
    QTest::newRow("F12") << "F12" << 0 << 0x7B << "F12";
    QTest::newRow("F13 is none") << "F13" << 0 << 0 << "";
    QTest::newRow("F08 is none") << "F08" << 0 << 0 << "";
    QTest::newRow("missing marker") << "99999" << 0 << 0 << "";
    QTest::newRow("garbage") << "Ctrl+Hyper+Q" << 0 << 0 << "";
    QTest::newRow("modifier alone") << "Ctrl+" << 0 << 0 << "";
    QTest::newRow("twice the same modifier") << "Ctrl+Ctrl+A" << 0 << 0 << "";
    QTest::newRow("empty") << "" << 0 << 0 << "";
}

void HotKeyTests::shortcutTexts()
{
    QFETCH(QString, text);
    QFETCH(int, modifiers);
    QFETCH(int, virtualKey);
    QFETCH(QString, canonical);
    // getHotKey's second argument picks the part: 1 gives the modifier mask, 2 gives the virtual
    // key.
    QCOMPARE(HotKeyText::getHotKey(text, 1), modifiers);
    QCOMPARE(HotKeyText::getHotKey(text, 2), virtualKey);
    const std::optional<HotKey> key = HotKeyText::parse(text);
    QCOMPARE(key.has_value(), !canonical.isEmpty());
    QCOMPARE(HotKeyText::canonicalText(text), canonical);
    if (key) {
        QCOMPARE(HotKeyText::canonicalText(*key), canonical);
        // Parsing the canonical text must give the same key back, so the canonical text is stable
        // under a second round.
        QCOMPARE(HotKeyText::parse(canonical), key);
    }
}

void HotKeyTests::keyPresses_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text"); // empty: no key
    QTest::newRow("F8") << int(Qt::Key_F8) << int(Qt::NoModifier) << "F8";
    QTest::newRow("Ctrl+Alt+F11") << int(Qt::Key_F11) << int(Qt::ControlModifier | Qt::AltModifier) << "Ctrl+Alt+F11";
    QTest::newRow("Shift+Left") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "Shift+Left";
    QTest::newRow("letter") << int(Qt::Key_H) << int(Qt::ControlModifier) << "Ctrl+H";
    // A modifier pressed alone, and Escape, give no key.
    QTest::newRow("Ctrl alone") << int(Qt::Key_Control) << int(Qt::ControlModifier) << "";
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
}

void HotKeyTests::keyPresses()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    const std::optional<HotKey> key =
        HotKeyText::fromKeyPress(qtKey, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(key ? HotKeyText::canonicalText(*key) : QString(), text);
    if (key)
        QCOMPARE(HotKeyText::qtKey(key->virtualKey), qtKey);
}

FINANCE_TEST_OBJECT(HotKeyTests)
#include "hotkeytests.moc"
