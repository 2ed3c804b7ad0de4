#pragma once

#include <QString>
#include <QStringList>

// The desktop's own small programs the "【系统工具】" menu starts: the first one of each kind
// found on the PATH, started on its own and never waited for.
namespace ExternalTools {

enum class Tool { Calculator, TextEditor, Hearts, Spider, FreeCell, Mines, Solitaire };

// Candidates in order of preference, each a program name with its arguments.
QList<QStringList> candidates(Tool tool);
// The command that would start the tool, or empty when none is installed.
QStringList command(Tool tool);
// Starts the tool; false when none is installed or it could not be started.
bool start(Tool tool);
// What the user is told when the tool is missing.
QString missingMessage(Tool tool);

} // namespace ExternalTools
