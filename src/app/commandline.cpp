/*
 * Turns the argument list into one CommandLine: an action, the values of the valued options, and
 * an error text when the line is refused. parse checks in stages and returns at the first problem,
 * with the action left Invalid: options without their value, the parser's own parse, empty values,
 * the calendar outputs, stray arguments, options that need another option, and last the count of
 * exclusive modes. The error stays empty for every other action. Help wins over a clash of modes
 * once the earlier checks have passed.
 */
#include "app/commandline.h"

#include "app/apptr.h"
#include "calendar/lunarcli.h"
#include "data/commandlinerules.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

// Option names without dashes. The four that take a value are listed for both the missing-value
// and the empty-value check.
const QString kHome = QStringLiteral("home");
const QString kDemoLedger = QStringLiteral("demo-ledger");
const QString kLunar = QStringLiteral("lunar");
const QString kCalendar = QStringLiteral("calendar");
const QString kHelp = QStringLiteral("help");
const QString kImportBill = QStringLiteral("import-bill");
const QString kDryRun = QStringLiteral("dry-run");
const QString kAccount = QStringLiteral("account");
const QString kAcceptGuess = QStringLiteral("accept-guessed-columns");
const QString kSummary = QStringLiteral("summary");
const QString kBalances = QStringLiteral("balances");

// An unknown option as it was typed: with one dash or two.
QString shown(const QString &name, const QStringList &arguments)
{
    // For the unknown name "x" the text is "-x"; for "foo" it is "-foo" when the arguments hold
    // "-foo", and "--foo" otherwise.
    const QString single = QLatin1Char('-') + name;
    return name.size() == 1 || arguments.contains(single) ? single : QLatin1Char('-') + single;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // A non-empty result names an option that takes a value yet was given none, and the line is
    // refused with it before the parser runs.
    const QString missing = CommandLineRules::optionWithoutValue(arguments, {kHome, kDemoLedger, kImportBill, kAccount});
    if (!missing.isEmpty()) {
        line.m_error = AppTr::tr("选项 %1 缺少值").arg(missing);
        return line;
    }
    QCommandLineParser parser;
    // "-home" is "--home", not -h -o -m -e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({kHome, AppTr::tr("程序文件夹"), QStringLiteral("DIR")});
    parser.addOption({kDemoLedger, AppTr::tr("示例帐本的年数"), QStringLiteral("YEARS")});
    parser.addOption({kImportBill, AppTr::tr("导入的账单文件"), QStringLiteral("FILE")});
    parser.addOption({kDryRun, AppTr::tr("只列出，不写入")});
    parser.addOption({kAccount, AppTr::tr("导入到或概览的帐本（用户名）"), QStringLiteral("NAME")});
    parser.addOption({kSummary, AppTr::tr("以文本列出一个月的概览")});
    parser.addOption({kBalances, AppTr::tr("以文本列出各资金账户的余额")});
    parser.addOption({kAcceptGuess, AppTr::tr("按列名猜测的各列写入从未指定过列的银行账单")});
    parser.addOption({kLunar, AppTr::tr("逐日列出农历")});
    parser.addOption({kCalendar, AppTr::tr("以文本显示一个月的日历")});
    // -h and --help both ask for the usage.
    parser.addOption({{QStringLiteral("h"), kHelp}, AppTr::tr("用法")});
    if (!parser.parse(arguments)) {
        QStringList unknown;
        for (const QString &name : parser.unknownOptionNames())
            unknown << shown(name, arguments);
        // When the parse failed for a reason other than unknown names, the parser's own error text
        // is kept.
        line.m_error = unknown.isEmpty() ? parser.errorText()
                                         : AppTr::tr("未知的选项：%1")
                                             .arg(unknown.join(QLatin1Char(' ')));
        return line;
    }
    for (const QString &option : {kHome, kDemoLedger, kImportBill, kAccount}) {
        // A value given as an empty string parses, yet would act as if the option were absent, so
        // it is refused here.
        if (parser.isSet(option) && parser.value(option).isEmpty()) {
            line.m_error = AppTr::tr("选项 --%1 的值不能为空").arg(option);
            return line;
        }
    }
    // Values of options not set are read as empty strings.
    line.m_home = parser.value(kHome);
    line.m_demoYears = parser.value(kDemoLedger);
    line.m_billFile = parser.value(kImportBill);
    line.m_account = parser.value(kAccount);
    line.m_dryRun = parser.isSet(kDryRun);
    line.m_acceptGuessedColumns = parser.isSet(kAcceptGuess);
    // The calendar outputs take their dates as plain arguments and check them themselves.
    if (LunarCli::handles(arguments)) {
        line.m_action = Action::Calendar;
        return line;
    }
    QStringList stray = parser.positionalArguments();
    // The summary's month is its one plain argument.
    if (parser.isSet(kSummary) && !stray.isEmpty())
        line.m_summaryMonth = stray.takeFirst();
    if (!stray.isEmpty()) {
        line.m_error = AppTr::tr("多余的参数：%1").arg(stray.join(QLatin1Char(' ')));
        return line;
    }
    // --dry-run and --accept-guessed-columns only mean something with --import-bill.
    for (const QString &option : {kDryRun, kAcceptGuess}) {
        if (parser.isSet(option) && !parser.isSet(kImportBill)) {
            line.m_error = AppTr::tr("选项 --%1 只能与 --import-bill 一起使用").arg(option);
            return line;
        }
    }
    if (parser.isSet(kAccount) && !parser.isSet(kImportBill) && !parser.isSet(kSummary)
        && !parser.isSet(kBalances)) {
        line.m_error = AppTr::tr("选项 --%1 只能与 --import-bill、--summary 或 --balances 一起使用")
                           .arg(kAccount);
        return line;
    }
    // Each mode counts one, so --summary with --balances makes 2 and is refused unless --help is
    // also given.
    const int modes = int(parser.isSet(kImportBill)) + int(parser.isSet(kDemoLedger))
                      + int(parser.isSet(kSummary)) + int(parser.isSet(kBalances));
    // With no mode and no help the windows start, on --home when it is given.
    if (parser.isSet(kHelp))
        line.m_action = Action::Help;
    else if (modes > 1)
        line.m_error = AppTr::tr("--import-bill、--demo-ledger、--summary 与 --balances 不能同时使用");
    else if (parser.isSet(kImportBill))
        line.m_action = Action::ImportBill;
    else if (parser.isSet(kDemoLedger))
        line.m_action = Action::DemoLedger;
    else if (parser.isSet(kSummary))
        line.m_action = Action::Summary;
    else if (parser.isSet(kBalances))
        line.m_action = Action::Balances;
    else
        line.m_action = Action::Desktop;
    return line;
}

// main uses this to decide whether a refused line may still be read once the window system has
// taken its options.
bool CommandLine::mayHoldWindowSystemOptions(const QStringList &arguments)
{
    return CommandLineRules::mayHoldWindowSystemOptions(arguments);
}

QString CommandLine::usage()
{
    return AppTr::tr("用法：\n"
              "  project [--home DIR]                      在 DIR 的帐本上启动程序\n"
              "  project --home DIR --demo-ledger YEARS    在空帐本中生成 YEARS 年的示例家庭帐务\n"
              "  project --home DIR --import-bill FILE [--dry-run] [--account NAME]\n"
              "                                           [--accept-guessed-columns]\n"
              "                                            列出账单 FILE 的交易；不带 --dry-run 时写入按规则\n"
              "                                            和记忆归类的交易。密码从标准输入读取一行。\n"
              "                                            从未指定过列的银行账单按列名猜测各列，只有加上\n"
              "                                            --accept-guessed-columns 才按猜测写入\n"
              "  project --home DIR --summary [yyyy-MM] [--account NAME]\n"
              "                                            以制表符分隔列出一个月（默认本月）的支出、收入、结余、\n"
              "                                            主要类别和各预警的本期花费与阀值。密码从标准输入读取一行\n"
              "  project --home DIR --balances [--account NAME]\n"
              "                                            以制表符分隔列出各启用的资金账户的名称、类型和今日余额，\n"
              "                                            最后一行为合计（含已停用账户）。密码从标准输入读取一行\n"
              "  project --lunar FROM [TO]                 逐日列出农历、节气和节日（yyyy-MM-dd）\n"
              "  project --calendar yyyy-MM                以文本显示一个月的日历\n"
              "未给出 --home 时，程序文件夹为可执行文件所在的文件夹（可写入且其中有 init1.ini 时），\n"
              "否则为 ~/.local/share/moli-finance。\n");
}
