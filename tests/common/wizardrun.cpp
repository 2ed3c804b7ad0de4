/*
 * Plays scripted user acts on the pages of a set-up wizard, and supplies ready-made acts plus
 * lookups of category codes in the test ledger. play builds a PageScript from the acts before
 * calling exec, so the script is ready to act on each page the wizard shows. After exec returns,
 * it reads back the pages the script saw and whether every act was played. The category act chains
 * choose, the amount field and the next button on one page. bigCode and smallCode query t_sys_item
 * by name.
 */
#include "common/wizardrun.h"

#include "common/testhome.h"
#include "common/widgetsteps.h"
#include "data/ui/guidepage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace WidgetSteps;

WizardRun WizardRun::play(const QList<PageScript::Act> &acts, const std::function<bool()> &exec)
{
    // The script must exist before exec runs the wizard, because it plays its acts while pages are
    // shown; pages and allPlayed are read only after exec has returned.
    PageScript script(acts);
    WizardRun run;
    run.saved = exec();
    run.pages = script.pages;
    run.allPlayed = script.allPlayed();
    return run;
}

namespace WizardActs {

const Act goOn = [](GuidePage *page) { click(page, "next_btn"); };
const Act goBack = [](GuidePage *page) { click(page, "prior_btn"); };
const Act closePage = [](GuidePage *page) { page->reject(); };
const Act complete = [](GuidePage *page) { click(page, "cancel_btn"); };

Act category(const QString &big, const QString &small, const QString &amount)
{
    return [=](GuidePage *page) {
        choose(page, "big_item_cmb", big);
        // An empty small name leaves item_cmb untouched, for a big category with no small one to
        // pick.
        if (!small.isEmpty())
            choose(page, "item_cmb", small);
        child<QLineEdit>(page, "amt_edt")->setText(amount);
        click(page, "next_btn");
    };
}

void choose(QWidget *page, const char *list, const QString &name)
{
    auto *combo = child<QComboBox>(page, list);
    const int index = combo->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    combo->setCurrentIndex(index);
}

QString focusName(QWidget *page)
{
    return page->focusWidget() ? page->focusWidget()->objectName() : QString();
}

QString bigCode(TestHome &home, const QString &name)
{
    // Top-level categories are the rows whose parent_item_cd is '0'.
    return home
        .scalar("select item_cd from t_sys_item where item_name = ? and parent_item_cd = '0'", {name})
        .toString();
}

QString smallCode(TestHome &home, const QString &name, const QString &bigName)
{
    return home
        .scalar("select c.item_cd from t_sys_item c join t_sys_item p on c.parent_item_cd = p.item_cd"
                " where c.item_name = ? and p.item_name = ?",
                {name, bigName})
        .toString();
}

} // namespace WizardActs
