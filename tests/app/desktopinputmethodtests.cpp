// Pinyin typed through fcitx5 on a real X display, run by
// InputMethodTests::pinyinReachesTheLedgerThroughFcitx in a copy of this program of its own,
// with fcitx5 running on the test's session bus and QT_IM_MODULE=fcitx.

#include "common/scriptedprompt.h"
#include "common/testhome.h"
#include "common/testmain.h"
#include "common/widgetsteps.h"

#include "ledger/ui/entryadddialog.h"
#include "masterdata/ui/item_add_frm.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// fcitx5-remote prints 2 while an input method (not the plain keyboard) takes the keys.
bool pinyinActive()
{
    QProcess remote;
    remote.start(QStringLiteral("fcitx5-remote"), {});
    return remote.waitForFinished(5000) && remote.readAllStandardOutput().trimmed() == "2";
}

// With the focus in a field of an active window: the trigger key of fcitx5 (Ctrl+Space)
// switches to pinyin, the letters are typed one by one as a hand would, and Space commits the
// first candidate. Returns what fcitx5-remote reported, for the failure message.
QString typePinyin(const QString &letters)
{
    QTest::qWait(300); // the input context follows the focus through the bus
    if (!pinyinActive())
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+space")});
    QTest::qWait(300);
    const QString state = pinyinActive() ? QStringLiteral("pinyin active") : QStringLiteral("pinyin NOT active");
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), letters});
    QTest::qWait(300);
    xdotool({QStringLiteral("key"), QStringLiteral("space")});
    return state;
}

// Chinese characters only: pinyin that was not turned into characters fails it.
bool isChinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("^\\p{Han}+$"));
    return han.match(text).hasMatch();
}

} // namespace

class DesktopInputMethodTests : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void remarkOfAnExpense();
    void nameOfANewCategory();
};

void DesktopInputMethodTests::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void DesktopInputMethodTests::remarkOfAnExpense()
{
    ScriptedPrompt prompt;
    prompt.answers << true << true << true;
    TestHome home;
    auto dialog = EntryAddDialog::create(home.context(), EntryKind::Payout, nullptr);
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    WidgetSteps::child<QLineEdit>(dialog.get(), "amt_edt")->setText("12.50");
    auto *remark = WidgetSteps::child<QPlainTextEdit>(dialog.get(), "remark_mem");
    remark->setFocus();
    QTRY_VERIFY(remark->hasFocus());

    const QString state = typePinyin(QStringLiteral("nihao"));
    QTRY_VERIFY2_WITH_TIMEOUT(isChinese(remark->toPlainText()),
                              qPrintable(state + ", remark holds: " + remark->toPlainText()), 5000);
    const QString typed = remark->toPlainText();
    WidgetSteps::click(dialog.get(), "save_btn");
    QVERIFY2(!dialog->isVisible(), qPrintable(prompt.texts().join('\n')));
    QCOMPARE(home.scalar("select payout_remark from t_payout where payout_amt = 12.5").toString(), typed);
}

void DesktopInputMethodTests::nameOfANewCategory()
{
    ScriptedPrompt prompt;
    prompt.answers << true << true << true;
    TestHome home;
    Titem_add_frm dialog(home.context());
    dialog.prepare(false);
    dialog.show();
    // No window manager hands over the activation: the window asks for it, as on a start.
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    WidgetSteps::child<QLineEdit>(&dialog, "max_value_edt")->setText("100");
    auto *name = WidgetSteps::child<QLineEdit>(&dialog, "item_name_edt");
    name->setFocus();
    QTRY_VERIFY(name->hasFocus());

    const QString state = typePinyin(QStringLiteral("shucai"));
    QTRY_VERIFY2_WITH_TIMEOUT(isChinese(name->text()), qPrintable(state + ", name holds: " + name->text()), 5000);
    const QString typed = name->text();
    WidgetSteps::click(&dialog, "save_btn");
    QVERIFY2(!dialog.isVisible(), qPrintable(prompt.texts().join('\n')));
    QCOMPARE(home.scalar("select count(*) from t_sys_item where item_name = ?", {typed}).toInt(), 1);
}

FINANCE_DESKTOP_TEST_OBJECT(DesktopInputMethodTests)
#include "desktopinputmethodtests.moc"
