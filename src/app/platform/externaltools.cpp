/*
 * Maps each tool kind to commands in order of preference and starts the first one installed, as a
 * detached process. candidates feeds command, which swaps the program name for the absolute path
 * found on the PATH. start splits that command into program and arguments. missingMessage gives
 * the text for when command finds nothing.
 */
#include "app/platform/externaltools.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Builds one command from Latin-1 literals: the first element is the program name and the rest are
// its arguments.
QStringList program(std::initializer_list<const char *> parts)
{
    QStringList list;
    for (const char *part : parts)
        list << QString::fromLatin1(part);
    return list;
}

} // namespace

QList<QStringList> ExternalTools::candidates(Tool tool)
{
    switch (tool) {
    case Tool::Calculator:
        return {program({"gnome-calculator"}), program({"kcalc"}), program({"galculator"}),
                program({"qalculate-gtk"}), program({"xcalc"})};
    case Tool::TextEditor:
        return {program({"gnome-text-editor"}), program({"gedit"}), program({"kate"}),
                program({"kwrite"}), program({"mousepad"}), program({"xed"}), program({"pluma"})};
    case Tool::Hearts:
        return {program({"gnome-hearts"}), program({"kdecore-hearts"}), program({"hearts"})};
    case Tool::Spider:
        return {program({"sol", "--variation", "spider"}), program({"kpat", "--game", "spider"})};
    case Tool::FreeCell:
        return {program({"sol", "--variation", "freecell"}), program({"kpat", "--game", "freecell"})};
    case Tool::Mines:
        return {program({"gnome-mines"}), program({"kmines"})};
    case Tool::Solitaire:
        return {program({"sol", "--variation", "klondike"}), program({"kpat", "--game", "klondike"})};
    }
    // Reached only for a value outside the enum; command then finds no candidate and start returns
    // false.
    return {};
}

QStringList ExternalTools::command(Tool tool)
{
    // Each candidate is a copy, so its first element can be replaced in place. Example: with
    // gnome-calculator absent and kcalc found at /usr/bin/kcalc, the result is {"/usr/bin/kcalc"}.
    for (QStringList candidate : candidates(tool)) {
        const QString found = QStandardPaths::findExecutable(candidate.first());
        if (!found.isEmpty()) {
            candidate.first() = found;
            return candidate;
        }
    }
    return {};
}

bool ExternalTools::start(Tool tool)
{
    QStringList found = command(tool);
    if (found.isEmpty())
        return false;
    // Example: {"/usr/bin/sol", "--variation", "spider"} starts /usr/bin/sol with the two
    // remaining entries as its arguments.
    const QString program = found.takeFirst();
    return QProcess::startDetached(program, found);
}

QString ExternalTools::missingMessage(Tool tool)
{
    switch (tool) {
    case Tool::Calculator: return QCoreApplication::translate("ExternalTools", "计算器不存在！");
    case Tool::TextEditor: return QCoreApplication::translate("ExternalTools", "记事本不存在！");
    // All five game kinds share this one message.
    default: return QCoreApplication::translate("ExternalTools", "系统游戏不存在！");
    }
}
