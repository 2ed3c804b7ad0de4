/*
 * Converts the hide key between its settings text, the HotKey pair of modifier flags and
 * virtual-key code, and Qt key codes. parse reads text through virtualKeyOf, canonicalText writes
 * it back through nameOf, fromKeyPress builds a HotKey from a Qt key press, and qtKey turns a
 * stored code back into a Qt key. All of these share namedKeys for keys other than letters, digits
 * and F1–F12. For any key in the grammar, parse of its canonical text gives the same HotKey back.
 */
#include "data/hotkeytext.h"

#include <QStringList>

#include <array>

namespace {

struct NamedKey
{
    const char *name;
    // Each row pairs the settings name with both codes, so the one table serves every direction of
    // conversion.
    int virtualKey;
    int qtKey;
};

// The keys of the grammar besides letters, digits and F1–F12.
constexpr std::array<NamedKey, 8> namedKeys{{
    {"Ins", 0x2D, Qt::Key_Insert},
    {"Del", 0x2E, Qt::Key_Delete},
    {"Home", 0x24, Qt::Key_Home},
    {"End", 0x23, Qt::Key_End},
    {"Left", 0x25, Qt::Key_Left},
    {"Up", 0x26, Qt::Key_Up},
    {"Right", 0x27, Qt::Key_Right},
    {"Down", 0x28, Qt::Key_Down},
}};

int virtualKeyOf(const QString &name)
{
    // A single letter or digit stands for itself: its upper-case character code is the virtual-key
    // code, so "a" gives 0x41.
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return c.unicode();
    }
    if (name.size() >= 2 && name.at(0).toUpper() == QLatin1Char('F')) {
        bool number = false;
        const int f = name.mid(1).toInt(&number);
        // Comparing with the number written back rejects forms toInt accepts but the grammar does
        // not, such as "F01"; "F1" gives 0x6F + 1 = 0x70 and "F12" gives 0x7B.
        if (number && f >= 1 && f <= 12 && name.mid(1) == QString::number(f))
            return 0x6F + f;
    }
    // Names match case-insensitively, so "del" is read as Del.
    for (const NamedKey &key : namedKeys) {
        if (name.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0)
            return key.virtualKey;
    }
    return 0;
}

QString nameOf(int virtualKey)
{
    // The inverse of virtualKeyOf; a code outside the grammar gives empty text.
    if ((virtualKey >= 0x41 && virtualKey <= 0x5A) || (virtualKey >= 0x30 && virtualKey <= 0x39))
        return QString(QChar(virtualKey));
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        return QStringLiteral("F%1").arg(virtualKey - 0x6F);
    for (const NamedKey &key : namedKeys) {
        if (key.virtualKey == virtualKey)
            return QLatin1String(key.name);
    }
    return {};
}

} // namespace

std::optional<HotKey> HotKeyText::parse(const QString &text)
{
    // A blank text splits into one empty part, which virtualKeyOf then rejects.
    QStringList parts = text.trimmed().split(QLatin1Char('+'));
    if (parts.isEmpty())
        return std::nullopt;
    HotKey key;
    // The last part is the key; every part before it must be a modifier.
    key.virtualKey = virtualKeyOf(parts.takeLast().trimmed());
    if (key.virtualKey == 0)
        return std::nullopt;
    for (const QString &part : std::as_const(parts)) {
        const QString modifier = part.trimmed();
        int flag = 0;
        if (modifier.compare(QLatin1String("Shift"), Qt::CaseInsensitive) == 0)
            flag = shift;
        else if (modifier.compare(QLatin1String("Ctrl"), Qt::CaseInsensitive) == 0)
            flag = ctrl;
        else if (modifier.compare(QLatin1String("Alt"), Qt::CaseInsensitive) == 0)
            flag = alt;
        // An unknown word or a modifier given twice rejects the whole text: "Win+A" and
        // "Ctrl+Ctrl+A" both give none.
        if (flag == 0 || (key.modifiers & flag))
            return std::nullopt;
        key.modifiers |= flag;
    }
    return key;
}

int HotKeyText::getHotKey(const QString &text, int part)
{
    const std::optional<HotKey> key = parse(text);
    if (!key)
        return 0;
    // Any part other than 1 gives the key code.
    return part == 1 ? key->modifiers : key->virtualKey;
}

QString HotKeyText::canonicalText(const HotKey &key)
{
    const QString name = nameOf(key.virtualKey);
    // A code with no name gives empty text even when modifier flags are set.
    if (name.isEmpty())
        return {};
    QString text;
    if (key.modifiers & shift)
        text += QLatin1String("Shift+");
    if (key.modifiers & ctrl)
        text += QLatin1String("Ctrl+");
    if (key.modifiers & alt)
        text += QLatin1String("Alt+");
    return text + name;
}

QString HotKeyText::canonicalText(const QString &text)
{
    const std::optional<HotKey> key = parse(text);
    return key ? canonicalText(*key) : QString();
}

std::optional<HotKey> HotKeyText::fromKeyPress(int qtKeyCode, Qt::KeyboardModifiers modifiers)
{
    HotKey key;
    // Qt numbers F1 to F12 one after another, so F5 gives 0x70 + 4 = 0x74.
    if ((qtKeyCode >= Qt::Key_A && qtKeyCode <= Qt::Key_Z) || (qtKeyCode >= Qt::Key_0 && qtKeyCode <= Qt::Key_9))
        key.virtualKey = qtKeyCode; // Qt's codes of letters and digits are their ASCII codes
    else if (qtKeyCode >= Qt::Key_F1 && qtKeyCode <= Qt::Key_F12)
        key.virtualKey = 0x70 + (qtKeyCode - Qt::Key_F1);
    else {
        for (const NamedKey &named : namedKeys) {
            if (named.qtKey == qtKeyCode)
                key.virtualKey = named.virtualKey;
        }
    }
    // A Shift, Ctrl or Alt pressed alone matches none of the cases above and gives none.
    if (key.virtualKey == 0)
        return std::nullopt;
    // Modifiers other than these three, such as Meta, are dropped rather than rejected.
    if (modifiers & Qt::ShiftModifier)
        key.modifiers |= shift;
    if (modifiers & Qt::ControlModifier)
        key.modifiers |= ctrl;
    if (modifiers & Qt::AltModifier)
        key.modifiers |= alt;
    return key;
}

// The inverse of the mapping in fromKeyPress; 0 for a code outside the grammar.
int HotKeyText::qtKey(int virtualKey)
{
    if ((virtualKey >= 0x41 && virtualKey <= 0x5A) || (virtualKey >= 0x30 && virtualKey <= 0x39))
        return virtualKey;
    if (virtualKey >= 0x70 && virtualKey <= 0x7B)
        return Qt::Key_F1 + (virtualKey - 0x70);
    for (const NamedKey &key : namedKeys) {
        if (key.virtualKey == virtualKey)
            return key.qtKey;
    }
    return 0;
}
