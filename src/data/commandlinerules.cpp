/*
 * Scans the raw argument list from index 1, past the program name, with plain string tests rather
 * than a parser.
 */
#include "data/commandlinerules.h"

QString CommandLineRules::optionWithoutValue(const QStringList &arguments,
                                             const QStringList &valueOptions)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Everything after a bare -- is positional, so the scan stops there.
        if (argument == QLatin1String("--"))
            break;
        for (const QString &option : valueOptions) {
            if (argument != QStringLiteral("--") + option && argument != QLatin1Char('-') + option)
                continue;
            // With "--home" last, or followed by "--demo-ledger", "--home" is returned as typed;
            // any next word starting with '-' counts as an option.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1Char('-')))
                return argument;
        }
    }
    return {};
}

bool CommandLineRules::mayHoldWindowSystemOptions(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Length above 2 passes over single-letter flags such as -h; double-dash words are the
        // program's own options.
        if (argument.size() > 2 && argument.startsWith(QLatin1Char('-'))
            && !argument.startsWith(QStringLiteral("--")))
            return true;
    }
    return false;
}

QStringList CommandLineRules::arguments(int argc, char *argv[])
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}
