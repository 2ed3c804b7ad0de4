/*
 * Checks that the colour picker opened by DesktopPrompt::pickColor starts on the colour a stored
 * setting names. The setting can be a colour name, a $00BBGGRR number or a #RRGGBB string.
 * Accepting without a change must return the colour in #rrggbb form.
 */
#include "common/testmain.h"
#include "data/ui/desktopprompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

class DesktopPromptTests : public QObject
{
    Q_OBJECT
private slots:
    void colourPickerStartsOnTheStoredColour_data();
    void colourPickerStartsOnTheStoredColour();
};

void DesktopPromptTests::colourPickerStartsOnTheStoredColour_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("delivered clFuchsia") << "clFuchsia" << QColor(255, 0, 255);
    QTest::newRow("clRed") << "clRed" << QColor(255, 0, 0);
    QTest::newRow("clTeal") << "clTeal" << QColor(0, 128, 128);
    QTest::newRow("number $00BBGGRR") << "$0000FF00" << QColor(0, 255, 0);
    QTest::newRow("number, blue") << "$00FF0000" << QColor(0, 0, 255);
    QTest::newRow("saved by the picker") << "#336699" << QColor(0x33, 0x66, 0x99);
}

void DesktopPromptTests::colourPickerStartsOnTheStoredColour()
{
    QFETCH(QString, stored);
    QFETCH(QColor, shown);
    QColor seen;
    // Queued before pickColor opens the picker modally, so it runs inside that dialog's event
    // loop, reads the starting colour and accepts; with no dialog, seen stays invalid and the
    // comparison fails.
    QTimer::singleShot(0, this, [&seen] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->currentColor();
        dialog->accept();
    });
    DesktopPrompt prompt;
    const QString chosen = prompt.pickColor(QStringLiteral("自定义颜色"), stored);
    QCOMPARE(seen, shown);
    // Confirming without a change keeps the colour, written as the picker writes colours.
    QCOMPARE(chosen, shown.name());
}

FINANCE_TEST_OBJECT(DesktopPromptTests)
#include "desktopprompttests.moc"
