#include "app/platform/globalhotkey.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>
#include <memory>

namespace {

struct FreeWithC
{
    void operator()(void *memory) const { std::free(memory); }
};

struct FreeKeySymbols
{
    void operator()(xcb_key_symbols_t *symbols) const { xcb_key_symbols_free(symbols); }
};

// The X keysym of a key of the shortcut grammar; 0 for any other key.
xcb_keysym_t keysymOf(int qtKey)
{
    // Letters by their unshifted symbol: Shift is a modifier of the grab, not part of the key.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + xcb_keysym_t(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return XK_0 + xcb_keysym_t(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return XK_F1 + xcb_keysym_t(qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Down:
        return XK_Down;
    default:
        return 0;
    }
}

// Every keycode that gives the keysym on this keyboard; a symbol may sit on several keys.
QList<xcb_keycode_t> keycodesOf(xcb_key_symbols_t *symbols, xcb_keysym_t keysym)
{
    QList<xcb_keycode_t> codes;
    if (keysym == 0)
        return codes;
    const std::unique_ptr<xcb_keycode_t, FreeWithC> list(xcb_key_symbols_get_keycode(symbols, keysym));
    for (const xcb_keycode_t *code = list.get(); code && *code != XCB_NO_SYMBOL; ++code)
        codes.append(*code);
    return codes;
}

// Which of the eight modifier bits Alt and NumLock set depends on the keyboard map; the
// usual Mod1 and Mod2 stand in when the map does not say.
struct ModifierBits
{
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t numLock = XCB_MOD_MASK_2;
};

ModifierBits modifierBitsOf(xcb_connection_t *connection, xcb_key_symbols_t *symbols)
{
    ModifierBits bits;
    const std::unique_ptr<xcb_get_modifier_mapping_reply_t, FreeWithC> mapping(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (!mapping)
        return bits;
    const xcb_keycode_t *table = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    const auto bitOf = [&](xcb_keysym_t keysym, std::uint16_t fallback) {
        const QList<xcb_keycode_t> codes = keycodesOf(symbols, keysym);
        for (int modifier = 0; modifier < 8; ++modifier) {
            for (int i = 0; i < perModifier; ++i) {
                const xcb_keycode_t code = table[modifier * perModifier + i];
                if (code != 0 && codes.contains(code))
                    return std::uint16_t(1u << modifier);
            }
        }
        return fallback;
    };
    bits.alt = bitOf(XK_Alt_L, bits.alt);
    bits.numLock = bitOf(XK_Num_Lock, bits.numLock);
    return bits;
}

} // namespace

GlobalHotKey::GlobalHotKey(xcb_connection_t *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
}

GlobalHotKey::~GlobalHotKey()
{
    releaseGrabs();
}

bool GlobalHotKey::desktopAllowsGrabs()
{
    // An X connection on a Wayland desktop reaches only the X windows of XWayland: a key
    // grabbed there would work in some windows and not in others.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")) {
        m_reason = tr("Wayland 桌面不允许程序设置全局按键，隐藏键在这个桌面上不可用。");
        return false;
    }
    if (!m_connection || xcb_connection_has_error(m_connection)) {
        m_reason = tr("这个桌面不支持全局按键，隐藏键在这个桌面上不可用。");
        return false;
    }
    return true;
}

bool GlobalHotKey::regHotkey(const QString &shortcutText)
{
    releaseGrabs();
    if (!desktopAllowsGrabs())
        return false;
    const std::optional<HotKey> key = HotKeyText::parse(shortcutText);
    if (!key) {
        m_reason = tr("设置中没有有效的隐藏键。");
        return false;
    }
    const QString name = HotKeyText::canonicalText(*key);
    const std::unique_ptr<xcb_key_symbols_t, FreeKeySymbols> symbols(xcb_key_symbols_alloc(m_connection));
    const QList<xcb_keycode_t> keycodes =
        symbols ? keycodesOf(symbols.get(), keysymOf(HotKeyText::qtKey(key->virtualKey))) : QList<xcb_keycode_t>();
    if (keycodes.isEmpty()) {
        m_reason = tr("这个键盘上没有隐藏键 %1。").arg(name);
        return false;
    }

    const ModifierBits bits = modifierBitsOf(m_connection, symbols.get());
    m_keyModifiers = 0;
    if (key->modifiers & HotKeyText::shift)
        m_keyModifiers |= XCB_MOD_MASK_SHIFT;
    if (key->modifiers & HotKeyText::ctrl)
        m_keyModifiers |= XCB_MOD_MASK_CONTROL;
    if (key->modifiers & HotKeyText::alt)
        m_keyModifiers |= bits.alt;
    m_lockModifiers = std::uint16_t(XCB_MOD_MASK_LOCK | bits.numLock);
    const std::uint16_t lockStates[] = {0, XCB_MOD_MASK_LOCK, bits.numLock, m_lockModifiers};

    // All requests first, then one look at their answers: a round trip per grab would make
    // the start wait for the server sixteen times.
    struct Request
    {
        Grab grab;
        xcb_void_cookie_t cookie;
    };
    QList<Request> requests;
    for (auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_connection)); roots.rem;
         xcb_screen_next(&roots)) {
        for (const xcb_keycode_t keycode : keycodes) {
            for (const std::uint16_t locks : lockStates) {
                const Grab grab{roots.data->root, keycode, std::uint16_t(m_keyModifiers | locks)};
                requests.append({grab, xcb_grab_key_checked(m_connection, 1, grab.root, grab.modifiers,
                                                            grab.keycode, XCB_GRAB_MODE_ASYNC,
                                                            XCB_GRAB_MODE_ASYNC)});
            }
        }
    }
    bool refused = false;
    for (const Request &request : std::as_const(requests)) {
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, request.cookie)) {
            refused = true;
            std::free(error);
        } else {
            m_grabs.append(request.grab);
        }
    }
    if (refused) {
        // Half a key (working only while NumLock is off, say) would be worse than none.
        releaseGrabs();
        m_reason = tr("隐藏键 %1 已被其他程序占用。").arg(name);
        return false;
    }
    m_key = *key;
    m_reason.clear();
    if (!m_filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    return true;
}

void GlobalHotKey::unregister()
{
    releaseGrabs();
    m_reason.clear();
}

void GlobalHotKey::releaseGrabs()
{
    if (m_grabs.isEmpty())
        return;
    if (!xcb_connection_has_error(m_connection)) {
        for (const Grab &grab : std::as_const(m_grabs))
            xcb_ungrab_key(m_connection, grab.keycode, grab.root, grab.modifiers);
        xcb_flush(m_connection);
    }
    m_grabs.clear();
}

bool GlobalHotKey::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result)
{
    Q_UNUSED(result)
    if (m_grabs.isEmpty() || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // The low byte holds the modifier keys (the rest the mouse buttons); the locks may be
    // in any state.
    const std::uint16_t modifiers = std::uint16_t(press->state & 0xff & ~m_lockModifiers);
    bool ours = false;
    for (const Grab &grab : std::as_const(m_grabs))
        ours = ours || (grab.keycode == press->detail && modifiers == m_keyModifiers);
    if (!ours)
        return false;
    // Handled after the event: the receiver may show a modal notice, and a nested event loop
    // does not belong inside the X event dispatch.
    QMetaObject::invokeMethod(this, [this, key = m_key] { emit pressed(key); }, Qt::QueuedConnection);
    return true;
}
