/*
 * Checks that DataGrid reports a cell's full text when its column is too narrow to show it, and
 * that it shows that text as a tooltip. Each test builds a one-row, two-column model whose first
 * cell holds the value under test. It then shows the grid on screen and asks about that first
 * cell.
 */
#include "common/testmain.h"
#include "data/ui/datagrid.h"

#include <QHeaderView>
#include <QApplication>
#include <QHelpEvent>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>

class tst_DataGrid : public QObject
{
    Q_OBJECT
private slots:
    void cutValuesShowWhole_data();
    void cutValuesShowWhole();
    void tooltipAppearsOverACutCell();
};

namespace {

// Holds the value under test in column 0 and a one-letter filler in column 1. The object passed as
// parent owns the model and deletes it.
QStandardItemModel *oneRow(QObject *parent, const QString &value)
{
    auto *model = new QStandardItemModel(1, 2, parent);
    model->setData(model->index(0, 0), value);
    model->setData(model->index(0, 1), QStringLiteral("x"));
    return model;
}

} // namespace

void tst_DataGrid::cutValuesShowWhole_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    const QString amount = QStringLiteral("100000000000000000000");
    // The same amount is cut at 80 pixels and fits at 400, so the result depends on the column
    // width and not on the text alone.
    QTest::newRow("20-digit amount in a narrow column") << amount << 80 << true;
    QTest::newRow("the same amount with room") << amount << 400 << false;
    QTest::newRow("long remark") << QStringLiteral("很长很长的一条中文备注文字，写满了一整行") << 120 << true;
    QTest::newRow("short amount") << QStringLiteral("8") << 80 << false;
    // An empty cell counts as not cut, even in a 10-pixel column.
    QTest::newRow("empty cell") << QString() << 10 << false;
}

void tst_DataGrid::cutValuesShowWhole()
{
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(bool, cut);
    DataGrid grid;
    grid.setModel(oneRow(&grid, value));
    grid.setColumnWidth(0, width);
    grid.resize(width + 200, 120);
    grid.show();
    // cutText is asked only once the window is exposed, so the column has been laid out at the
    // width just set.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // cutText gives the whole value for a cut cell and an empty string for one that fits.
    QCOMPARE(grid.cutText(grid.model()->index(0, 0)), cut ? value : QString());
}

void tst_DataGrid::tooltipAppearsOverACutCell()
{
    const QString amount = QStringLiteral("100000000000000000000");
    DataGrid grid;
    grid.setModel(oneRow(&grid, amount));
    grid.setColumnWidth(0, 80);
    grid.resize(400, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QPoint inside = grid.visualRect(grid.model()->index(0, 0)).center();
    // A ToolTip help event at the centre of the cut cell, carrying both the viewport and the
    // global position, is sent straight to the viewport. QTRY_ polls because the tooltip appears
    // through the event loop.
    QHelpEvent help(QEvent::ToolTip, inside, grid.viewport()->mapToGlobal(inside));
    QApplication::sendEvent(grid.viewport(), &help);
    QTRY_COMPARE(QToolTip::text(), amount);

    // Over a value that fits, no tooltip.
    const QPoint fits = grid.visualRect(grid.model()->index(0, 1)).center();
    QHelpEvent other(QEvent::ToolTip, fits, grid.viewport()->mapToGlobal(fits));
    QApplication::sendEvent(grid.viewport(), &other);
    QTRY_VERIFY(!QToolTip::isVisible());
}

FINANCE_TEST_OBJECT(tst_DataGrid)
#include "tst_datagrid.moc"
