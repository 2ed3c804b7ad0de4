#pragma once

#include "billimport/billimporter.h"
#include "data/result.h"

#include <QString>

#include <memory>

class TestHome;

// What the tests of bill imports do to a test ledger, failing the test run where a step that
// only sets the scene fails.
namespace ImportSteps {

// The code of the ledger's category of that name.
QString code(TestHome &home, const QString &name);
// Expense and income entries together.
int entries(TestHome &home);
CategoryProposer proposer(TestHome &home);
ImportPreview previewOf(TestHome &home, const Bill &bill);
Result<ImportSummary> write(TestHome &home, const ImportPreview &preview,
                            BillImporter::Take take = BillImporter::Take::Ticked);

// One ledger for all rows of a table, emptied of entries and imports before each: a new
// ledger for each row would take most of the test's time.
class ReusedLedger
{
public:
    ReusedLedger();
    ~ReusedLedger();
    TestHome &emptied();

private:
    std::unique_ptr<TestHome> m_home;
};

} // namespace ImportSteps
