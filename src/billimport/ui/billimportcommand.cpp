/*
 * Carries a bill import from choosing a file to the preview dialog. The file is read into a
 * BillTable; BillFile::readKnown then recognises the bill, calling askColumns to show the column
 * mapping dialog whenever it needs the columns from the user. After that, the proposer, the
 * preview and the member list are loaded, and the preview dialog opens. A failure at any step is
 * passed to Prompt::succeeded and ends the import.
 */
#include "billimport/ui/billimportcommand.h"

#include "billimport/billfile.h"
#include "billimport/billimporttr.h"
#include "billimport/ui/bank_mapping_frm.h"
#include "billimport/ui/bill_import_frm.h"
#include "data/appcontext.h"
#include "data/picklist.h"
#include "data/ui/prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

void BillImportCommand::run(AppContext &context, QWidget *parent)
{
    // Bills arrive by download or by mail, which both end up in the download folder.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // If no download folder exists on disk, the file dialog starts in the home folder.
    const QString folder = QDir(downloads).exists() ? downloads : QDir::homePath();
    const QString path = Prompt::instance().openFile(
        BillImportTr::tr("导入账单"), folder, BillImportTr::tr("账单文件 (*.csv *.xlsx *.txt);;所有文件 (*)"));
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty())
        importFile(context, path, parent);
}

void BillImportCommand::importFile(AppContext &context, const QString &path, QWidget *parent)
{
    Prompt &prompt = Prompt::instance();
    const Result<BillTable> rows = BillFile::read(path);
    if (!prompt.succeeded(rows))
        return;
    // The lambda sets this flag when the mapping dialog is cancelled, so the import stops quietly
    // instead of reporting readKnown's result as an error.
    bool cancelled = false;
    const auto askColumns = [&](const BillTable &table, int headerRow,
                                const BankMapping &guess) -> std::optional<BillFile::BankAnswer> {
        Tbank_mapping_frm dialog(context, table, headerRow, guess, parent);
        // The answer pairs the confirmed mapping with the chosen purse code, which may be empty.
        if (dialog.exec() == QDialog::Accepted)
            return BillFile::BankAnswer{dialog.mapping(), dialog.purseCode()};
        cancelled = true;
        return std::nullopt;
    };
    const Result<Bill> bill = BillFile::readKnown(context, *rows, askColumns);
    // The cancel flag is checked first, so a bill the user walked away from is not reported as a
    // failure.
    if (cancelled || !prompt.succeeded(bill))
        return;
    if (bill->transactions.isEmpty()) {
        prompt.info(Messages::systemTitle(), BillImportTr::tr("账单中没有交易。"));
        return;
    }
    const Result<CategoryProposer> proposer = CategoryProposer::load(context);
    if (!prompt.succeeded(proposer))
        return;
    const Result<ImportPreview> preview = BillImporter::preview(context, *bill, *proposer);
    // Members come from the payout entry pick list for the session's account name.
    const auto members = PickList::members(context, PickList::payoutEntryDialog(),
                                           context.session().accountName);
    // Both results are fetched first; because of short-circuiting, a preview failure is reported
    // before a member failure.
    if (!prompt.succeeded(preview) || !prompt.succeeded(members))
        return;
    Tbill_import_frm dialog(context, *preview, *proposer, *members, parent);
    // The exec result is not used, because the dialog does its own writing and reports on it.
    dialog.exec();
}
