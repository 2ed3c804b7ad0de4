#include "analysisfixture.h"

#include "analysis/ui/analyse_balance_frm.h"
#include "analysis/ui/analysischart.h"
#include "analysis/ui/analysischartband.h"
#include "analysis/ui/analysisfilterbar.h"
#include "analysis/ui/analysiswindow.h"
#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"
#include "data/appcontext.h"

#include <QCategoryAxis>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QSplitterHandle>
#include <QTest>

#include <memory>

using namespace AnalysisFixture;
using namespace WidgetSteps;

Q_DECLARE_METATYPE(EntryKind)
Q_DECLARE_METATYPE(AnalysisDimension)
Q_DECLARE_METATYPE(AnalysisFilter)

// The charts as a user sees them: every text whole and apart, tool tips, the printed
// picture, the chart band's height.
class ChartTests : public QObject
{
    Q_OBJECT
private slots:
    void textsAreWholeAndApart_data();
    void textsAreWholeAndApart();
    void lineTipsTellTheMonth();
    void axisReadsInTenThousands();
    void pictureIsLargeEnoughToPrint();
    void chartBandKeepsItsHeightPerWindow();
};

namespace {

std::unique_ptr<AnalysisWindow> openWindow(TestHome &home, EntryKind kind,
                                           AnalysisDimension dimension, const QSize &size)
{
    return showAsChild(std::make_unique<AnalysisWindow>(home.context(), kind, dimension), size);
}

void analyse(AnalysisWindow &window, const AnalysisFilter &filter)
{
    window.filterBar()->fill(filter);
    click(&window, "ToolButton1");
    // The chart lays itself out on the next turns of the event loop.
    QTest::qWait(50);
}

struct ShownText
{
    QString text;
    QRectF box; // in the view
};

// Every text the chart shows, where it shows it.
QList<ShownText> shownTexts(const AnalysisChart &chart)
{
    QList<ShownText> texts;
    const QList<QGraphicsItem *> items = chart.scene()->items();
    for (QGraphicsItem *item : items) {
        if (!item->isVisible())
            continue;
        QString text;
        if (auto *simple = dynamic_cast<QGraphicsSimpleTextItem *>(item))
            text = simple->text();
        else if (auto *rich = dynamic_cast<QGraphicsTextItem *>(item))
            text = rich->toPlainText();
        if (!text.trimmed().isEmpty())
            texts << ShownText{text, chart.mapFromScene(item->sceneBoundingRect()).boundingRect()};
    }
    return texts;
}

// The expense fixture with an entry for each month of 2000 to 2026, so that the line and
// the pie have many months and rows to place.
void fillMany(TestHome &home)
{
    fill(home);
    // One statement: each write of its own would wait for the disk.
    QStringList rows;
    QVariantList values;
    for (int i = 0; i < 27 * 12; ++i) {
        rows << "(?,?,'ZH_001',?,?,'CY1','','2026-06-01 08:00:00','0')";
        values << QString("ZCM%1").arg(i) << QDate(2000, 1, 15).addMonths(i).toString(Qt::ISODate)
               << (i % 2 ? QString("ZC_0101") : QString("ZC_0201")) << 1000 + (i % 17) * 900.5;
    }
    home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
              "payout_amt,payout_obj_cd,payout_remark,create_date,isauto) values "
                  + rows.join(','),
              values);
}

} // namespace

void ChartTests::textsAreWholeAndApart_data()
{
    QTest::addColumn<EntryKind>("kind");
    QTest::addColumn<AnalysisDimension>("dimension"); // ByDate … ByMember; Composite: balance
    QTest::addColumn<AnalysisFilter>("filter");
    const QString all = AnalysisFixture::all;
    const AnalysisFilter widest{1899, 1, 2999, 12, all, all, all};
    const AnalysisFilter aYear{2026, 1, 2026, 12, all, all, all};
    const AnalysisFilter threeMonths = span();
    using D = AnalysisDimension;
    const EntryKind out = EntryKind::Payout;
    QTest::newRow("by date, widest span") << out << D::ByDate << widest;
    QTest::newRow("by date, a year") << out << D::ByDate << aYear;
    QTest::newRow("by date, three months") << out << D::ByDate << threeMonths;
    QTest::newRow("by item, widest span") << out << D::ByItem << widest;
    QTest::newRow("by member, widest span") << out << D::ByMember << widest;
    QTest::newRow("income by item, three months") << EntryKind::Income << D::ByItem << threeMonths;
    QTest::newRow("balance") << EntryKind::Payout << D::Composite << aYear;
}

// In the window's own size with the chart band at its default height: no text is cut at
// the chart's edges, none runs into another, none is shortened to "…".
void ChartTests::textsAreWholeAndApart()
{
    QFETCH(EntryKind, kind);
    QFETCH(AnalysisDimension, dimension);
    QFETCH(AnalysisFilter, filter);
    TestHome home;
    ScriptedPrompt prompt;
    fillMany(home);
    std::unique_ptr<ChildWindow> window;
    AnalysisChart *chart = nullptr;
    if (dimension == AnalysisDimension::Composite) {
        auto balance = showAsChild(std::make_unique<Tanalyse_balance_frm>(home.context()),
                                   QSize(1254, 500));
        chart = balance->chart();
        window = std::move(balance);
    } else {
        auto analysis = openWindow(home, kind, dimension, QSize(1254, 500));
        analyse(*analysis, filter);
        chart = analysis->chart();
        window = std::move(analysis);
    }
    QTest::qWait(50);
    QCOMPARE(chart->height(), AnalysisChartBand::openHeight);
    const QList<ShownText> texts = shownTexts(*chart);
    QVERIFY(texts.size() > 5);
    const QRectF view = chart->rect();
    for (int i = 0; i < texts.size(); ++i) {
        const ShownText &one = texts[i];
        QVERIFY2(view.contains(one.box), qPrintable(one.text));
        QVERIFY2(!one.text.contains(QString::fromUtf8("…")) && !one.text.contains("..."),
                 qPrintable(one.text));
        for (int j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!one.box.intersects(texts[j].box),
                     qPrintable(one.text + " / " + texts[j].text));
    }
    QVERIFY(prompt.messages.isEmpty());
}

void ChartTests::lineTipsTellTheMonth()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByDate, QSize(1254, 700));
    analyse(*window, span());
    AnalysisChart *chart = window->chart();
    auto *line = chart->chart()->findChild<QLineSeries *>("Series1");
    QVERIFY(line);
    QCOMPARE(chart->monthLabels(), QStringList({"2026-03", "2026-04", "2026-05"}));
    const QStringList tips = {"2026-03\n消费总额：147.30", "2026-04\n消费总额：10.00",
                              "2026-05\n消费总额：310.00"};
    for (int month = 0; month < 3; ++month) {
        // Anywhere above or below the month's point, not only on the line.
        const double beside = month < 2 ? 0.3 : -0.3;
        const QPointF point = chart->chart()->mapToPosition(QPointF(month + beside, 50), line);
        const QPoint at = chart->mapFromScene(chart->chart()->mapToScene(point));
        QCOMPARE(chart->tipAt(at), tips[month]);
    }
    // Outside the plot: nothing to tell.
    QCOMPARE(chart->tipAt(QPoint(2, 2)), QString());
}

void ChartTests::axisReadsInTenThousands()
{
    TestHome home;
    fill(home);
    home.exec("insert into t_payout(payout_no,payout_date,payout_account_cd,payout_item_cd,"
              "payout_amt,payout_obj_cd,payout_remark,create_date,isauto)"
              " values('ZC99','2026-04-02','ZH_001','ZC_10',15000,'CY1','','2026-06-01 08:00:00','0')");
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByDate, QSize(1254, 700));
    analyse(*window, span());
    QStringList labels;
    const QList<QAbstractAxis *> axes = window->chart()->chart()->axes(Qt::Vertical);
    QCOMPARE(axes.size(), 1);
    auto *amounts = qobject_cast<QCategoryAxis *>(axes.first());
    QVERIFY(amounts);
    QCOMPARE(amounts->categoriesLabels(), QStringList({"0", "0.5万", "1万", "1.5万", "2万"}));
}

void ChartTests::pictureIsLargeEnoughToPrint()
{
    TestHome home;
    fill(home);
    auto window = openWindow(home, EntryKind::Income, AnalysisDimension::ByMember, QSize(1254, 500));
    analyse(*window, span());
    const QImage picture = window->chart()->picture();
    QCOMPARE(picture.width(), 1600);
    // Not as flat as the band: a picture of the proportions of a wide screen.
    QCOMPARE(picture.height(), 900);
    // The same chart: its largest slice's colour is there.
    const QColor first(78, 121, 167);
    int slicePixels = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4)
            slicePixels += picture.pixelColor(x, y) == first;
    }
    QVERIFY2(slicePixels > 2000, qPrintable(QString::number(slicePixels)));
}

void ChartTests::chartBandKeepsItsHeightPerWindow()
{
    TestHome home;
    auto window = openWindow(home, EntryKind::Payout, AnalysisDimension::ByMember, QSize(1254, 700));
    AnalysisChartBand *band = window->chartBand();
    QCOMPARE(band->chartHeight(), AnalysisChartBand::openHeight);
    // The user drags the splitter 90 pixels down.
    QSplitterHandle *handle = band->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // The handle follows the mouse, so each step is 45 pixels below where it stands.
    QTest::mouseMove(handle, grip + QPoint(0, 45));
    QTest::mouseMove(handle, grip + QPoint(0, 45));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip);
    QCOMPARE(band->chartHeight(), AnalysisChartBand::openHeight + 90);
    QTRY_COMPARE(home.context().settings().GetIniValue("chartBand", "Tanalysepayout_by_obj_frm"),
                 QString::number(AnalysisChartBand::openHeight + 90));
    // Folded and opened again: back to the height the user chose.
    band->toggle();
    QCOMPARE(band->chartHeight(), AnalysisChartBand::foldedHeight);
    band->toggle();
    QCOMPARE(band->chartHeight(), AnalysisChartBand::openHeight + 90);
    window.reset();

    // The next window of the kind opens at that height; other kinds keep theirs.
    auto again = openWindow(home, EntryKind::Payout, AnalysisDimension::ByMember, QSize(1254, 700));
    QCOMPARE(again->chartBand()->chartHeight(), AnalysisChartBand::openHeight + 90);
    auto other = openWindow(home, EntryKind::Income, AnalysisDimension::ByMember, QSize(1254, 700));
    QCOMPARE(other->chartBand()->chartHeight(), AnalysisChartBand::openHeight);

    // A height too small to show a chart is not kept.
    home.context().settings().setIniValue("chartBand", "Tanalyseincome_by_item_frm", "20");
    auto small = openWindow(home, EntryKind::Income, AnalysisDimension::ByItem, QSize(1254, 700));
    QCOMPARE(small->chartBand()->chartHeight(), AnalysisChartBand::openHeight);
}

FINANCE_TEST_OBJECT(ChartTests)
#include "charttests.moc"
