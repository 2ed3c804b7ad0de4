#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class IniFile;

// Chinese reaches a Qt 6 program through the input method's Qt 6 module. Qt brings the IBus
// one; fcitx5's is a package of its own, and without it typing simply does nothing. This
// finds that case at start, from what the desktop says about its input method.
namespace InputMethodCheck {

struct Desktop
{
    QString qtImModule;       // QT_IM_MODULE
    QString xModifiers;       // XMODIFIERS
    QString gtkImModule;      // GTK_IM_MODULE
    bool fcitxOnBus = false;  // org.fcitx.Fcitx5 owned on the session bus
    QStringList pluginFolders; // Qt's plugin folders (QCoreApplication::libraryPaths())
};

Desktop fromEnvironment(const QProcessEnvironment &environment, bool fcitxOnBus,
                        const QStringList &pluginFolders);

// fcitx5 is the desktop's input method, Qt is not told to use another module, and no plugin
// folder holds a fcitx5 module under platforminputcontexts/.
bool fcitxModuleMissing(const Desktop &desktop);

// What to install, in the user's words.
QString notice();

// The notice is shown once per program folder: the settings file remembers it.
bool noticeShown(const IniFile &settings);
void rememberNoticeShown(const IniFile &settings);

} // namespace InputMethodCheck
