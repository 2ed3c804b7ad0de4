/*
 * Edits one category row handed to prepare(). fill() loads the row into the shared CategoryForm
 * fields, shows parent and type as single disabled entries, and records the name as it was shown.
 * The "取  消" button calls fill() again, which restores the row. checkAndSave() takes the parent,
 * the type and the big or small mode from the stored row, not from the lists. Only the name,
 * limit, sort weight, remark and disabled flag can change.
 */
#include "masterdata/ui/item_edit_frm.h"

#include "data/amounts.h"
#include "data/ui/prompt.h"
#include "masterdata/categorychecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Titem_edit_frm::Titem_edit_frm(AppContext &context, QWidget *parent)
    : CategoryDialog(context, parent)
{
    setObjectName(QStringLiteral("Titem_edit_frm"));
    setWindowTitle(tr("收入编辑"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_form = CategoryForm::build(this, form);
    m_disabled = new QCheckBox(tr("禁用该科目，不再显示该科目"), this);
    m_disabled->setObjectName(QStringLiteral("enable_chk"));
    // The empty label puts the check box on its own row below the form fields.
    form->addRow(QString(), m_disabled);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *update = addButton(buttons, QStringLiteral("update_btn"), tr("确  定"));
    update->setDefault(true);
    auto *reset = addButton(buttons, QStringLiteral("reset_btn"), tr("取  消"));
    auto *exit = addButton(buttons, QStringLiteral("exit_btn"), tr("退  出"));
    layout->addLayout(buttons);

    connect(update, &QPushButton::clicked, this, [this] {
        if (checkAndSave())
            accept();
    });
    connect(reset, &QPushButton::clicked, this, &Titem_edit_frm::fill);
    connect(exit, &QPushButton::clicked, this,
            [this] { askToClose(tr("您确定要关闭该窗口吗？")); });
}

void Titem_edit_frm::prepare(const CategoryRow &row)
{
    m_row = row;
    fill();
}

void Titem_edit_frm::fill()
{
    m_form.limit->setText(Amounts::text(m_row.limit));
    // On the editable sort list, setCurrentText shows the stored weight even when it isn't one of
    // the listed steps.
    m_form.sort->setCurrentText(Amounts::text(m_row.sortWeight));
    m_form.remark->setPlainText(m_row.remark);
    m_form.name->setText(m_row.name);
    // The name is read back from the field after setText, so startingName is exactly what the user
    // first saw; the checks receive it with editing set.
    m_startingName = m_form.name->text();

    m_form.parent->clear();
    // A big category has no parent; the list says so with the marker for "none".
    m_form.parent->addItem(m_row.isBig() ? QStringLiteral("-1")
                                         : Prompt::instance().valueOr(
                                             m_store.categoryName(m_row.parentCode)));
    m_form.parent->setEnabled(false);
    m_form.type->clear();
    // typeName is only for display; the type code itself stays in m_row.
    m_form.type->addItem(Prompt::instance().valueOr(m_store.typeName(m_row.typeCode)));
    m_form.type->setEnabled(false);
    // The box shows the opposite of the row's enabled flag.
    m_disabled->setChecked(!m_row.enabled);
    m_form.name->setFocus();
}

bool Titem_edit_frm::checkAndSave()
{
    CategoryInput input;
    input.bigCategory = m_row.isBig();
    input.name = m_form.name->text();
    input.parentCode = m_row.parentCode;
    input.typeCode = m_row.typeCode;
    input.limitText = m_form.limit->text();
    input.sortText = m_form.sort->currentText();
    input.editing = true;
    input.startingName = m_startingName;
    // "1" with the row's code is the update case of save(); a checked box is saved as flag 0.
    return passesChecks(input)
           && save(QStringLiteral("1"), m_row.code, input, m_disabled->isChecked() ? 0 : 1);
}
