/*
 * Detects fcitx in use while Qt's fcitx5 input-context plugin is absent, and keeps a flag in the
 * settings so the notice about it need only be shown once. fromEnvironment packs three environment
 * variables, the bus flag and the plugin folders into a Desktop value. fcitxModuleMissing examines
 * that value. noticeShown and rememberNoticeShown read and write the flag.
 */
#include "app/platform/inputmethodcheck.h"

#include "app/platform/platformtr.h"
#include "data/inifile.h"

#include <QDir>

namespace {

bool namesFcitx(const QString &value)
{
    // A case-insensitive substring match, so "fcitx", "fcitx5" and "FCITX" all count.
    return value.contains(QLatin1String("fcitx"), Qt::CaseInsensitive);
}

const QString kSection = QStringLiteral("inputMethod");
const QString kKey = QStringLiteral("fcitxNoticeShown");

} // namespace

InputMethodCheck::Desktop InputMethodCheck::fromEnvironment(const QProcessEnvironment &environment,
                                                            bool fcitxOnBus, const QStringList &pluginFolders)
{
    return {environment.value(QStringLiteral("QT_IM_MODULE")), environment.value(QStringLiteral("XMODIFIERS")),
            environment.value(QStringLiteral("GTK_IM_MODULE")), fcitxOnBus, pluginFolders};
}

bool InputMethodCheck::fcitxModuleMissing(const Desktop &desktop)
{
    // A module named outright (ibus, which fcitx5 also speaks, or xim) is the user's choice.
    if (!desktop.qtImModule.isEmpty() && !namesFcitx(desktop.qtImModule))
        return false;
    // Any one sign is enough: one of the three variables naming fcitx, or the fcitxOnBus flag
    // being set.
    const bool fcitxRuns = namesFcitx(desktop.qtImModule) || namesFcitx(desktop.xModifiers)
                           || namesFcitx(desktop.gtkImModule) || desktop.fcitxOnBus;
    if (!fcitxRuns)
        return false;
    // Any file matching *fcitx5* in any folder's platforminputcontexts directory counts as the
    // module. With an empty folder list, the module is reported missing whenever fcitx runs.
    for (const QString &folder : desktop.pluginFolders) {
        const QDir contexts(folder + QStringLiteral("/platforminputcontexts"));
        if (!contexts.entryList({QStringLiteral("*fcitx5*")}, QDir::Files).isEmpty())
            return false;
    }
    return true;
}

QString InputMethodCheck::notice()
{
    return PlatformTr::tr("您正在使用 fcitx5 输入法，但本机缺少它的 Qt 6 输入模块，在本软件中将无法输入中文。\n"
                     "请安装软件包 fcitx5-frontend-qt6（例如：sudo apt install fcitx5-frontend-qt6），"
                     "然后重新启动本软件。");
}

bool InputMethodCheck::noticeShown(const IniFile &settings)
{
    // Any value other than "1", including a missing key, counts as not yet shown.
    return settings.GetIniValue(kSection, kKey) == QLatin1String("1");
}

void InputMethodCheck::rememberNoticeShown(const IniFile &settings)
{
    settings.setIniValue(kSection, kKey, QStringLiteral("1"));
}
