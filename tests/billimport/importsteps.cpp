/*
 * Runs the steps the bill-import tests share against a TestHome ledger: finding a category code by
 * name, counting entries, loading the category proposer, previewing a bill and writing a preview.
 * Setup steps end the whole run with qFatal when they fail, while write returns its Result for the
 * test to check.
 */
#include "importsteps.h"

#include "common/testhome.h"

QString ImportSteps::code(TestHome &home, const QString &name)
{
    return home.scalar("SELECT item_cd FROM t_sys_item WHERE item_name = ?", {name}).toString();
}

int ImportSteps::entries(TestHome &home)
{
    // Counts the rows of t_payout and t_income together; rows of t_transfer are not included.
    return home.scalar("SELECT (SELECT count(*) FROM t_payout) + (SELECT count(*) FROM t_income)").toInt();
}

CategoryProposer ImportSteps::proposer(TestHome &home)
{
    const Result<CategoryProposer> loaded = CategoryProposer::load(home.context());
    if (!loaded)
        qFatal("proposer: %s", qPrintable(loaded.failure().text));
    return *loaded;
}

ImportPreview ImportSteps::previewOf(TestHome &home, const Bill &bill)
{
    const Result<ImportPreview> preview = BillImporter::preview(home.context(), bill, proposer(home));
    if (!preview)
        qFatal("preview: %s", qPrintable(preview.failure().text));
    return *preview;
}

Result<ImportSummary> ImportSteps::write(TestHome &home, const ImportPreview &preview,
                                         BillImporter::Take take)
{
    return BillImporter::write(home.context(), preview, proposer(home), take);
}

ImportSteps::ReusedLedger::ReusedLedger() = default;
ImportSteps::ReusedLedger::~ReusedLedger() = default;

TestHome &ImportSteps::ReusedLedger::emptied()
{
    // The ledger is built on the first call only; every later call clears and returns the same
    // one.
    if (!m_home)
        m_home = std::make_unique<TestHome>();
    for (const char *table : {"t_payout", "t_income", "t_bill_imported", "t_bill_choice"}) {
        if (!m_home->exec(QString("DELETE FROM %1").arg(table)))
            qFatal("cannot empty %s", table);
    }
    return *m_home;
}
