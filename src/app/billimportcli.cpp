/*
 * Imports a bill from the command line in one pass: login, reading the file, reading it as a bill,
 * loading the category proposer, building the preview, then printing a dry run's plan or writing.
 * Each failing step writes its text to err and returns 1 before any later step runs. Preview lines
 * name members through a code-to-name table built from the payout entry dialog's pick list, and
 * the plan and the write both use the Remembered take.
 */
#include "app/billimportcli.h"

#include "app/apptr.h"
#include "app/clilogin.h"
#include "billimport/billfile.h"
#include "billimport/billimporter.h"
#include "data/appcontext.h"
#include "data/picklist.h"

#include <QCoreApplication>
#include <QTextStream>

int BillImportCli::run(AppContext &context, const Request &request, QTextStream &in,
                       QTextStream &out, QTextStream &err)
{
    const auto refuse = [&err](const Failure &failure) {
        err << failure.text << Qt::endl;
        return 1;
    };
    const Result<QString> name = CliLogin::logIn(context, request.accountName, in, err);
    if (!name)
        return refuse(name.failure());

    const Result<BillTable> rows = BillFile::read(request.billFile);
    if (!rows)
        return refuse(rows.failure());
    std::optional<BillFile::GuessedColumns> guessed;
    const Result<Bill> bill = BillFile::readGuessing(context, *rows, &guessed);
    if (!bill)
        return refuse(bill.failure());
    QStringList guessNotes;
    // guessed is only filled when the columns came from a guess; it is the cue to print the guess
    // notes.
    if (guessed) {
        guessNotes << AppTr::tr("这份银行账单的各列从未指定过，以下是按列名猜测的：%1。")
                          .arg(BankBill::describe(guessed->mapping, guessed->header))
                   << AppTr::tr("要保留这些列，请在程序的“导入账单”中导入这份账单并确认各列，以后会按同样的方式"
                                "读取；也可以加上 --accept-guessed-columns 按猜测写入这一次。");
        // A dry run goes on with the guess, as it writes nothing.
        if (!request.dryRun && !request.acceptGuessedColumns) {
            // The refusal goes second, so err reads the guess, then the refusal, then the advice.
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
