/*
 * Turns the upgrader's arguments into an action with its folder, old file and data sets, or into
 * an error text. parse checks in order: options without their value, unknown options, blank
 * values, extra positional arguments, --sets without --from, and then each name in --sets. The
 * first problem found is stored in m_error, and the line is returned with the action still
 * Invalid.
 */
#include "upgrader/upgradercommandline.h"

#include "data/commandlinerules.h"
#include "upgrader/upgradertr.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// The same names serve the pre-check, the parser and the blank-value loop.
const QString kHome = QStringLiteral("home");
const QString kFrom = QStringLiteral("from");
const QString kSets = QStringLiteral("sets");
const QString kHelp = QStringLiteral("help");
const QString kNoSets = QStringLiteral("none");

} // namespace

UpgraderCommandLine UpgraderCommandLine::parse(const QStringList &arguments)
{
    UpgraderCommandLine line;
    // Runs before QCommandLineParser, so a value-less --home, --from or --sets gets its own
    // message instead of whatever the parser makes of it.
    if (const QString missing = CommandLineRules::optionWithoutValue(arguments, {kHome, kFrom, kSets});
        !missing.isEmpty()) {
        line.m_error = UpgraderTr::tr("选项 %1 缺少值").arg(missing);
        return line;
    }
    QCommandLineParser parser;
    // With this mode -home is read like --home instead of as the letters h, o, m, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({kHome, UpgraderTr::tr("程序文件夹"), QStringLiteral("DIR")});
    parser.addOption({kFrom, UpgraderTr::tr("原数据文件"), QStringLiteral("OLD")});
    parser.addOption({kSets, UpgraderTr::tr("要迁升的数据"), QStringLiteral("LIST")});
    parser.addOption({{QStringLiteral("h"), kHelp}, UpgraderTr::tr("用法")});
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // All unknown options are named in one message, joined by spaces; other parse errors use
        // the parser's own text.
        line.m_error = unknown.isEmpty() ? parser.errorText()
                                         : UpgraderTr::tr("未知的选项：%1")
                                             .arg(unknown.join(QLatin1Char(' ')));
        return line;
    }
    for (const QString &option : {kHome, kFrom, kSets}) {
        // A value of only spaces, such as --home " ", is refused like a missing one.
        if (parser.isSet(option) && parser.value(option).trimmed().isEmpty()) {
            line.m_error = UpgraderTr::tr("选项 --%1 的值不能为空").arg(option);
            return line;
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.m_error = UpgraderTr::tr("多余的参数：%1")
            .arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return line;
    }
    // Without --from the windows open and would ignore the list, so --sets alone is refused.
    if (parser.isSet(kSets) && !parser.isSet(kFrom)) {
        line.m_error = UpgraderTr::tr("选项 --sets 只能与 --from 一起使用");
        return line;
    }
    line.m_home = parser.value(kHome);
    line.m_from = parser.value(kFrom);
    // The default is every set; a given --sets starts from an empty list instead.
    line.m_sets = DataSets::all();
    if (parser.isSet(kSets)) {
        line.m_sets.clear();
        const QString value = parser.value(kSets).trimmed();
        // "none", in any letter case, leaves the list empty, which the usage text describes as
        // migrating only the system counters.
        if (value.compare(kNoSets, Qt::CaseInsensitive) != 0) {
            // Each comma-separated name is trimmed and kept once in first-seen order, so "item,
            // income,item" gives item then income.
            for (const QString &name : value.split(QLatin1Char(','))) {
                const std::optional<DataSet> set = DataSets::fromName(name.trimmed());
                if (!set) {
                    line.m_error = UpgraderTr::tr("未知的数据：%1").arg(name.trimmed());
                    return line;
                }
                if (!line.m_sets.contains(*set))
                    line.m_sets << *set;
            }
        }
    }
    // Help wins even when --from is given, so nothing migrates.
    if (parser.isSet(kHelp))
        line.m_action = Action::Help;
    else if (parser.isSet(kFrom))
        line.m_action = Action::Migrate;
    else
        line.m_action = Action::Windows;
    return line;
}

bool UpgraderCommandLine::mayHoldWindowSystemOptions(const QStringList &arguments)
{
    return CommandLineRules::mayHoldWindowSystemOptions(arguments);
}

QString UpgraderCommandLine::usage()
{
    return UpgraderTr::tr("用法：\n"
              "  upgrader [--home DIR]                          打开迁升工具的窗口\n"
              "  upgrader [--home DIR] --from OLD [--sets LIST]  不开窗口，把 OLD 的数据迁升到 DIR 的帐本\n"
              "LIST 是以逗号分隔的数据：income（财务收入数据）、payout（财务支出数据）、item（科目数据）、\n"
              "family（家庭成员数据）、autoer（自动录入设置数据）、warn（财务预警设置数据），\n"
              "none 只迁升系统编号；未给出时迁升全部数据。\n"
              "未给出 --home 时，程序文件夹为可执行文件所在的文件夹（可写入且其中有 init1.ini 时），\n"
              "否则为 ~/.local/share/moli-finance。\n");
}
