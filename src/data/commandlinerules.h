#pragma once

#include <QStringList>

// Rules both programs' command lines follow beyond what QCommandLineParser checks.
namespace CommandLineRules {

// The parser would take the next option as the value ("--home --demo-ledger 1" would choose
// a folder named "--demo-ledger"): the first of valueOptions, as typed, that stands last or
// before something that looks like an option; empty when there is none.
QString optionWithoutValue(const QStringList &arguments, const QStringList &valueOptions);

// The program's arguments as text, before any QCoreApplication exists to give them.
QStringList arguments(int argc, char *argv[]);

// Whether a single-dash word (-platform, -display …) may be meant for the window system.
bool mayHoldWindowSystemOptions(const QStringList &arguments);

} // namespace CommandLineRules
