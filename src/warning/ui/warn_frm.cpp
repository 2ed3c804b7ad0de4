/*
 * The window listing every warning rule. addRecords reads the rows through WarnStore's list
 * statement into eight columns. The base window calls remove, edit, runRecords and startWizard for
 * the rows' actions. m_rule is the shared answer record: the wizard fills it from empty, and
 * editing copies it from a fresh load. The list refills through fill whenever warningRulesChanged
 * is signalled.
 */
#include "warning/ui/warn_frm.h"

#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "data/ui/shell.h"
#include "warning/ui/warn_edit_frm.h"
#include "warning/ui/warningwizard.h"

#include <QSqlQuery>
#include <QStyle>

Twarn_frm::Twarn_frm(AppContext &context, QWidget *parent)
    : RecordListWindow(context,
                       {QStringLiteral("Twarn_frm"),
                        tr("家庭财务预警"),
                        {{tr("名称"), 160},
                         {tr("编号"), 0},
                         {tr("预警科目"), 0},
                         {tr("预警周期"), 0},
                         {tr("预警阀值"), 0},
                         {tr("状态"), 0},
                         {tr("创建者"), 0},
                         {tr("创建时间"), 0}},
                        newRuleCaption(),
                        7,
                        newRuleCaption(),
                        false},
                       parent),
      m_store(context)
{
    connect(&context.changes(), &ChangeNotifier::warningRulesChanged, this, &Twarn_frm::fill);
}

QString Twarn_frm::newRuleCaption()
{
    return tr("新建财务预警");
}

void Twarn_frm::addRecords()
{
    QSqlQuery query = context().data().newQuery();
    if (!Prompt::instance().succeeded(context().data().exeQuery(WarnStore::listStatement(), query)))
        return;
    // One icon for every rule row.
    const QIcon ruleIcon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    while (query.next()) {
        // The limit column is left empty here and filled below only when the value is not NULL, so
        // a rule without a limit shows a blank cell.
        QTreeWidgetItem *item =
            list()->addRow({query.value(0).toString().trimmed(), query.value(1).toString(),
                            query.value(2).toString(), query.value(3).toString(), QString(),
                            query.value(5).toString(), query.value(6).toString(),
                            query.value(7).toString()},
                           ruleIcon);
        if (!query.value(4).isNull())
            ReportList::setAmount(item, 4, query.value(4).toDouble());
    }
}

void Twarn_frm::startWizard()
{
    // Cleared first, so a new wizard does not start with answers left by an earlier edit or
    // wizard.
    m_rule = WarnRule();
    WarningWizard(context(), m_rule, this).exec();
}

void Twarn_frm::runRecords()
{
    runEvaluation();
}

void Twarn_frm::runEvaluation()
{
    // Opening the result window evaluates; an open one evaluates again and comes forward.
    if (Shell *shell = Shell::instance())
        shell->openWindow(WindowKind::WarningResults);
}

void Twarn_frm::remove(const QString &number)
{
    // Only the number is set on the rule handed to the delete.
    WarnRule doomed;
    doomed.number = number;
    Prompt::instance().succeeded(
        m_store.setWarn(StoreOperation::Delete, doomed, context().session().accountCode));
}

void Twarn_frm::edit(const QString &number)
{
    // Loaded from the store by number instead of taken from the list row, so the dialog shows the
    // stored values.
    const Result<WarnRule> loaded = m_store.load(number);
    if (!Prompt::instance().succeeded(loaded))
        return;
    m_rule = *loaded;
    Twarn_edit_frm dialog(context(), m_rule, this);
    dialog.exec();
}
