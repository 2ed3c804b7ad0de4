/*
 * Edits one family member. prepare() stores the row, and fill() copies it into MemberDialog's
 * shared fields plus a "disabled" check box. The reset button calls fill() again, so it restores
 * the stored row rather than blanking the fields. Save passes the row's code and original name to
 * checkAndSave(). On success it asks the list to locate the member under the typed name, then
 * closes.
 */
#include "masterdata/ui/family_edit_frm.h"

#include "data/textrules.h"
#include "data/ui/prompt.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfamily_edit_frm::Tfamily_edit_frm(AppContext &context, QWidget *parent)
    : MemberDialog(context, parent)
{
    setObjectName(QStringLiteral("Tfamily_edit_frm"));
    setWindowTitle(tr("家庭成员编辑"));
    m_disabled = new QCheckBox(tr("禁用该成员"), this);
    m_disabled->setObjectName(QStringLiteral("enable_chk"));
    // The empty label places the check box as its own row under the shared fields in
    // MemberDialog's form.
    m_fields->addRow(QString(), m_disabled);

    auto *buttons = new QHBoxLayout;
    auto *save = addButton(buttons, QStringLiteral("save_btn"), tr("确定"));
    save->setDefault(true);
    auto *reset = addButton(buttons, QStringLiteral("reset_btn"), tr("重     置"));
    auto *exit = addButton(buttons, QStringLiteral("exit_ctn"), tr("退     出"));
    m_layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &Tfamily_edit_frm::save);
    connect(reset, &QPushButton::clicked, this, &Tfamily_edit_frm::fill);
    connect(exit, &QPushButton::clicked, this,
            [this] { askToClose(tr("您确认要关闭当前窗口吗？")); });
}

void Tfamily_edit_frm::prepare(const MemberRow &row)
{
    m_row = row;
    fill();
}

void Tfamily_edit_frm::fill()
{
    // A row without a valid birthday shows 2000-01-01 instead of an invalid date.
    m_form.birthday->setDate(m_row.birthday.isValid() ? m_row.birthday : QDate(2000, 1, 1));
    m_form.created->setDate(m_row.createDate);
    m_form.name->setText(m_row.name);
    m_form.relation->setText(m_row.relation);
    m_form.remark->setPlainText(m_row.remark);
    m_form.fillSexes(Prompt::instance().valueOr(m_store.sexNames()), m_row.sexName);
    // The box shows the opposite of the row's enabled flag.
    m_disabled->setChecked(!m_row.enabled);
    m_form.name->setFocus();
}

void Tfamily_edit_frm::save()
{
    const QString name = TextRules::withoutSpaces(m_form.name->text());
    // A checked box is saved as flag 0 and an unchecked one as 1; the stored code and original
    // name go along with the typed values.
    if (checkAndSave(QStringLiteral("1"), m_row.code, m_row.name, m_disabled->isChecked() ? 0 : 1)) {
        // This signal is sent before accept(), the reverse of the order the add dialog uses.
        emit locateMember(name);
        accept();
    }
}
