/*
 * Adds one family member in a modeless dialog that stays above other windows, built on
 * MemberDialog. The list window calls prepare() to reset the fields before showing it. The save
 * button passes the typed values to checkAndSave() as a new, enabled row. On success the dialog
 * closes and locateMember sends the name, with spaces removed, back to the list so the cursor can
 * move to it.
 */
#include "masterdata/ui/family_add_frm.h"

#include "data/appclock.h"
#include "data/textrules.h"
#include "data/ui/prompt.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfamily_add_frm::Tfamily_add_frm(AppContext &context, QWidget *parent)
    : MemberDialog(context, parent)
{
    setObjectName(QStringLiteral("Tfamily_add_frm"));
    setWindowTitle(tr("新增家庭成员"));
    setModal(false);
    // With this flag the dialog stays on top while the member list behind it can still be used.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    auto *buttons = new QHBoxLayout;
    auto *save = addButton(buttons, QStringLiteral("save_btn"), tr("确  定"));
    save->setDefault(true);
    auto *reset = addButton(buttons, QStringLiteral("reset_btn"), tr("重     置"));
    auto *exit = addButton(buttons, QStringLiteral("exit_ctn"), tr("退     出"));
    m_layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &Tfamily_add_frm::save);
    connect(reset, &QPushButton::clicked, this, &Tfamily_add_frm::prepare);
    connect(exit, &QPushButton::clicked, this,
            [this] { askToClose(tr("您确认要关闭当前窗口吗？")); });
}

void Tfamily_add_frm::prepare()
{
    const QDate today = AppClock::today();
    m_form.created->setDate(today);
    m_form.birthday->setDate(today);
    m_form.name->clear();
    m_form.relation->clear();
    m_form.remark->clear();
    // The sex names come from the store, unwrapped through Prompt's valueOr, and "男" is
    // preselected.
    m_form.fillSexes(Prompt::instance().valueOr(m_store.sexNames()), QStringLiteral("男"));
    m_form.name->setFocus();
}

void Tfamily_add_frm::save()
{
    // The name to locate is read before saving, with its spaces removed by TextRules.
    const QString name = TextRules::withoutSpaces(m_form.name->text());
    // "0" with no code, no old name and flag 1 is the add case of checkAndSave(); the edit dialog
    // passes "1" with the row's code instead.
    if (checkAndSave(QStringLiteral("0"), QString(), QString(), 1)) {
        accept();
        emit locateMember(name);
    }
}
