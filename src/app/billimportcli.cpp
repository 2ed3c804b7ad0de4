#include "app/billimportcli.h"

#include "app/accountstore.h"
#include "app/apptr.h"
#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "data/appcontext.h"
#include "data/picklist.h"

#include <QCoreApplication>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

namespace {

// The account to import into: the one named, or the only one there is.
Result<QString> accountName(AppContext &context, const QString &requested)
{
    if (!requested.isEmpty())
        return requested;
    const Result<QStringList> names = AccountStore(context).accountNames();
    if (!names)
        return names.failure();
    if (names->size() == 1)
        return names->first();
    return Failure{AppTr::tr("帐本中有多个用户，请用 --account 指定其中一个：%1").arg(names->join(AppTr::tr("、")))};
}

bool logIn(AppContext &context, const QString &name, const QString &password)
{
    QString code;
    if (AccountStore(context).checkLogin(name, password, &code) != AccountStore::LoginResult::Success)
        return false;
    Session &session = context.session();
    session.accountName = name;
    session.accountCode = code;
    session.loggedIn = true;
    return true;
}

} // namespace

QString BillImportCli::readPassword(QTextStream &in, QTextStream &err)
{
    if (!isatty(STDIN_FILENO))
        return in.readLine();
    err << AppTr::tr("密码：") << Qt::flush;
    termios saved {};
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    }
    const QString password = in.readLine();
    if (quiet)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    err << Qt::endl;
    return password;
}

int BillImportCli::run(AppContext &context, const Request &request, QTextStream &in,
                       QTextStream &out, QTextStream &err)
{
    const auto refuse = [&err](const Failure &failure) {
        err << failure.text << Qt::endl;
        return 1;
    };
    const Result<QString> name = accountName(context, request.accountName);
    if (!name)
        return refuse(name.failure());
    if (!logIn(context, *name, readPassword(in, err)))
        return refuse({AppTr::tr("用户名或密码错误：%1").arg(*name)});

    const Result<BillTable> rows = BillFile::read(request.billFile);
    if (!rows)
        return refuse(rows.failure());
    std::optional<BillFile::GuessedColumns> guessed;
    const Result<Bill> bill = BillFile::readGuessing(context, *rows, &guessed);
    if (!bill)
        return refuse(bill.failure());
    QStringList guessNotes;
    if (guessed) {
        guessNotes << AppTr::tr("这份银行账单的各列从未指定过，以下是按列名猜测的：%1。")
                          .arg(BankBill::describe(guessed->mapping, guessed->header))
                   << AppTr::tr("要保留这些列，请在程序的“导入账单”中导入这份账单并确认各列，以后会按同样的方式"
                                "读取；也可以加上 --accept-guessed-columns 按猜测写入这一次。");
        if (!request.dryRun && !request.acceptGuessedColumns) {
            guessNotes.insert(1, AppTr::tr("猜测的列不会直接写入，账单未导入。可以先用 --dry-run 查看按猜测读出的交易。"));
            return refuse({guessNotes.join(QLatin1Char('\n'))});
        }
    }
    const Result<CategoryProposer> proposer = CategoryProposer::load(context);
    if (!proposer)
        return refuse(proposer.failure());
    const Result<ImportPreview> preview = BillImporter::preview(context, *bill, *proposer);
    if (!preview)
        return refuse(preview.failure());
    const auto members = PickList::members(context, PickList::payoutEntryDialog(), *name);
    if (!members)
        return refuse(members.failure());
    QHash<QString, QString> memberNames;
    for (const auto &[code, memberName] : *members)
        memberNames.insert(code, memberName);

    const BillImporter::Take take = BillImporter::Take::Remembered;
    out << AppTr::tr("%1：%2 笔交易").arg(preview->sourceName).arg(preview->rows.size()) << '\n';
    for (const QString &note : guessNotes)
        out << note << '\n';
    for (const QString &line : BillImporter::previewLines(*preview, *proposer, memberNames, take))
        out << line << '\n';
    if (request.dryRun) {
        out << BillImporter::plan(*preview, *proposer, take).text(true) << AppTr::tr("试运行，未写入。")
            << Qt::endl;
        return 0;
    }
    const Result<ImportSummary> written = BillImporter::write(context, *preview, *proposer, take);
    if (!written)
        return refuse(written.failure());
    out << written->text() << Qt::endl;
    return 0;
}
