/*
 * Checks that HotSpotSplitter reports a click on its handle as hotSpotClicked, and treats a press,
 * a move and a release as a drag that moves the handle without the signal.
 */
#include "common/testmain.h"
#include "data/ui/hotspotsplitter.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

class HotSpotSplitterTests : public QObject
{
    Q_OBJECT
private slots:
    void clickIsAHotSpotDragIsNot();
};

void HotSpotSplitterTests::clickIsAHotSpotDragIsNot()
{
    HotSpotSplitter splitter(Qt::Vertical);
    splitter.addWidget(new QLabel("above"));
    splitter.addWidget(new QLabel("below"));
    splitter.resize(300, 400);
    splitter.setSizes({100, 292});
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));
    QSignalSpy clicks(&splitter, &HotSpotSplitter::hotSpotClicked);
    QSplitterHandle *handle = splitter.handle(1);
    const QPoint middle = handle->rect().center();

    // A press and release at one point with no move in between is a click.
    QTest::mouseClick(handle, Qt::LeftButton, {}, middle);
    QCOMPARE(clicks.count(), 1);

    // A drag moves the handle with the mouse: on the handle, the mouse stays where it was
    // pressed.
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    QTest::mouseMove(handle, middle + QPoint(0, 80));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle);
    QCOMPARE(clicks.count(), 1);
    // The handle followed the 80-pixel move, so the top pane grew from 100 to 180.
    QCOMPARE(splitter.sizes().at(0), 180);
}

FINANCE_TEST_OBJECT(HotSpotSplitterTests)
#include "hotspotsplittertests.moc"
