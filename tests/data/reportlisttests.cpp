/*
 * Checks that a ReportList column filled through setAmount sorts by the numbers behind the shown
 * yuan texts, not by the texts, and that it right-aligns them.
 */
#include "common/testmain.h"
#include "data/ui/reportlist.h"

#include <QTest>

class ReportListTests : public QObject
{
    Q_OBJECT
private slots:
    void amountsSortByValue();
};

namespace {
// The texts of one column, top row first, in the list's current sort order.
QStringList column(const ReportList &list, int at)
{
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.rowTexts(row).at(at);
    return texts;
}
} // namespace

void ReportListTests::amountsSortByValue()
{
    ReportList list;
    list.setColumns({{"名称", 0}, {"金额", 0}});
    // As text "￥9.00" sorts above "￥10,000.00" and "￥-5.00" above both.
    for (const auto &[name, amount] : {std::pair{"a", 9.0}, {"b", 10000.0}, {"c", -5.0}, {"d", 120.5}})
        ReportList::setAmount(list.addRow({name, {}}), 1, amount, true);
    list.sortByColumn(1); // the first click sorts descending
    QCOMPARE(column(list, 1),
             (QStringList{"￥10,000.00", "￥120.50", "￥9.00", "￥-5.00"}));
    // A second sort of the same column turns to ascending: c (-5), a (9), d (120.5), b (10000).
    list.sortByColumn(1);
    QCOMPARE(column(list, 0), (QStringList{"c", "a", "d", "b"}));
    QVERIFY(list.topLevelItem(0)->textAlignment(1) & Qt::AlignRight);
}

FINANCE_TEST_OBJECT(ReportListTests)
#include "reportlisttests.moc"
