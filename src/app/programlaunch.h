#pragma once

#include <QString>
#include <QStringList>

// A program to start, with its arguments kept apart: never one text for a shell to split.
struct ProgramStart
{
    QString program;
    QStringList arguments;
};

// How the program starts itself and the migration tool on the ledger it has open, from the
// desktop's autostart or from its own menu.
namespace ProgramLaunch {
// {"--home", home} when home is not the folder a start without --home would choose from
// executableFolder; nothing when it is, so that the default ledger stays the default.
QStringList homeArguments(const QString &home, const QString &executableFolder);
// The migration tool beside the program's own binary, on the ledger in home.
ProgramStart upgrader(const QString &home, const QString &executableFolder);
} // namespace ProgramLaunch
