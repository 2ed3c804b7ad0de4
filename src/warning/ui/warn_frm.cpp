#include "warning/ui/warn_frm.h"

#include "data/appcontext.h"
#include "data/ui/namedaction.h"
#include "data/ui/prompt.h"
#include "data/ui/reportlist.h"
#include "data/ui/shell.h"
#include "warning/ui/warn_edit_frm.h"
#include "warning/ui/warningwizard.h"

#include <QMenu>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {
constexpr int numberColumn = 1;
} // namespace

Twarn_frm::Twarn_frm(AppContext &context, QWidget *parent)
    : ChildWindow(context, parent), m_store(context)
{
    setObjectName(QStringLiteral("Twarn_frm"));
    setWindowTitle(tr("家庭财务预警"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ReportList(this);
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_list->setColumns({{tr("名称"), 160},
                        {tr("编号"), 0},
                        {tr("预警科目"), 0},
                        {tr("预警周期"), 0},
                        {tr("预警阀值"), 0},
                        {tr("状态"), 0},
                        {tr("创建者"), 0},
                        {tr("创建时间"), 0}});
    layout->addWidget(m_list);

    m_ruleMenu = new QMenu(this);
    connect(addNamedAction(m_ruleMenu, tr("运行"), QStringLiteral("run_act")), &QAction::triggered, this,
            &Twarn_frm::runEvaluation);
    m_ruleMenu->addSeparator();
    connect(addNamedAction(m_ruleMenu, tr("删除"), QStringLiteral("delete_act")), &QAction::triggered,
            this, &Twarn_frm::deleteSelected);
    // A rule's name is changed in its properties.
    addNamedAction(m_ruleMenu, tr("重命名"), QStringLiteral("rename_act"))->setEnabled(false);
    m_ruleMenu->addSeparator();
    QAction *properties = addNamedAction(m_ruleMenu, tr("属性"), QStringLiteral("properties_act"));
    m_ruleMenu->setDefaultAction(properties);
    connect(properties, &QAction::triggered, this, &Twarn_frm::openSelected);

    m_listMenu = new QMenu(this);
    QAction *newRule = addNamedAction(m_listMenu, newRuleCaption(), QStringLiteral("new_act"));
    m_listMenu->setDefaultAction(newRule);
    connect(newRule, &QAction::triggered, this, &Twarn_frm::startWizard);
    connect(addNamedAction(m_listMenu, tr("刷新"), QStringLiteral("refresh_act")), &QAction::triggered,
            this, &Twarn_frm::fill);

    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        menuForSelection()->popup(m_list->viewport()->mapToGlobal(position));
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &Twarn_frm::openSelected);
    connect(&context.changes(), &ChangeNotifier::warningRulesChanged, this, &Twarn_frm::fill);
}

QString Twarn_frm::newRuleCaption()
{
    return tr("新建财务预警");
}

void Twarn_frm::init()
{
    fill();
}

void Twarn_frm::fill()
{
    m_list->clear();
    QSqlQuery query = context().data().newQuery();
    if (Prompt::instance().succeeded(context().data().exeQuery(WarnStore::listStatement(), query))) {
        const QIcon ruleIcon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
        while (query.next()) {
            QTreeWidgetItem *item =
                m_list->addRow({query.value(0).toString().trimmed(), query.value(1).toString(),
                                query.value(2).toString(), query.value(3).toString(), QString(),
                                query.value(5).toString(), query.value(6).toString(),
                                query.value(7).toString()},
                               ruleIcon);
            if (!query.value(4).isNull())
                ReportList::setAmount(item, 4, query.value(4).toDouble());
        }
    }
    m_list->addRow({newRuleCaption(), {}, {}, {}, {}, {}, {}, {}},
                   style()->standardIcon(QStyle::SP_FileDialogNewFolder));
}

QTreeWidgetItem *Twarn_frm::selectedItem() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QMenu *Twarn_frm::menuForSelection() const
{
    const QTreeWidgetItem *item = selectedItem();
    return item && item->text(0) != newRuleCaption() ? m_ruleMenu : m_listMenu;
}

void Twarn_frm::startWizard()
{
    m_rule = WarnRule();
    WarningWizard(context(), m_rule, this).exec();
}

void Twarn_frm::runEvaluation()
{
    // Opening the result window evaluates; an open one evaluates again and comes forward.
    if (Shell *shell = Shell::instance())
        shell->openWindow(WindowKind::WarningResults);
}

void Twarn_frm::deleteSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    if (!item || item->text(0) == newRuleCaption())
        return;
    if (!Prompt::instance().ask(Messages::systemTitle(), tr("您确定要删除该任务吗？")))
        return;
    WarnRule doomed;
    doomed.number = item->text(numberColumn);
    Prompt::instance().succeeded(
        m_store.setWarn(QStringLiteral("2"), doomed, context().session().accountCode));
}

void Twarn_frm::openSelected()
{
    const QTreeWidgetItem *item = selectedItem();
    if (!item)
        return;
    if (item->text(0) == newRuleCaption()) {
        startWizard();
        return;
    }
    const Result<WarnRule> loaded = m_store.load(item->text(numberColumn));
    if (!Prompt::instance().succeeded(loaded))
        return;
    m_rule = *loaded;
    Twarn_edit_frm dialog(context(), m_rule, this);
    dialog.exec();
}
