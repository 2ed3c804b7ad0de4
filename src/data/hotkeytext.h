#pragma once

#include <QString>
#include <Qt>

#include <optional>

// The hide key as the settings file writes it: zero or more of "Shift+", "Ctrl+", "Alt+" in
// any order and case, then one key: A–Z, 0–9, F1–F12, Ins, Del, Home, End, Left, Up, Right,
// Down. The numbers are those the older Windows release stored and compared: modifier flags
// Alt 1, Ctrl 2, Shift 4, and the key's Windows virtual-key code.
struct HotKey
{
    int modifiers = 0;  // Alt 1 | Ctrl 2 | Shift 4
    int virtualKey = 0; // 0x41 'A', 0x70 F1, 0x25 Left …

    bool operator==(const HotKey &other) const
    {
        return modifiers == other.modifiers && virtualKey == other.virtualKey;
    }
};

namespace HotKeyText {

constexpr int alt = 1;
constexpr int ctrl = 2;
constexpr int shift = 4;

// The key a text names; none for anything outside the grammar (also "99999", the marker of a
// missing setting).
std::optional<HotKey> parse(const QString &text);
// Part 1 the modifier flags, part 2 the virtual-key code; 0 when the text names no key.
int getHotKey(const QString &text, int part);
// The canonical text: Shift, Ctrl, Alt in that order, then the key's name ("Ctrl+Alt+F11").
QString canonicalText(const HotKey &key);
// The canonical text of the key a text names ("alt+f8" gives "Alt+F8"); empty when it names
// none.
QString canonicalText(const QString &text);

// The key a key press gives, for the field that records the hide key; none for a key outside
// the grammar or a modifier pressed alone.
std::optional<HotKey> fromKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key of a virtual-key code, for grabbing it on the desktop.
int qtKey(int virtualKey);

} // namespace HotKeyText
