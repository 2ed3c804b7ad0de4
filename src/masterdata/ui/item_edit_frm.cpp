#include "masterdata/ui/item_edit_frm.h"

#include "masterdata/categorychecks.h"
#include "ledger/entryrow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Titem_edit_frm::Titem_edit_frm(AppContext &context, QWidget *parent)
    : MasterDialog(context, parent), m_store(context)
{
    setObjectName(QStringLiteral("Titem_edit_frm"));
    setWindowTitle(tr("收入编辑"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_form = CategoryForm::build(this, form);
    m_disabled = new QCheckBox(tr("禁用该科目，不再显示该科目"), this);
    m_disabled->setObjectName(QStringLiteral("enable_chk"));
    form->addRow(QString(), m_disabled);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    const auto addButton = [&](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    auto *update = addButton(QStringLiteral("update_btn"), tr("确  定"));
    auto *reset = addButton(QStringLiteral("reset_btn"), tr("取  消"));
    auto *exit = addButton(QStringLiteral("exit_btn"), tr("退  出"));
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
    m_form.sort->setCurrentText(Amounts::text(m_row.sortWeight));
    m_form.remark->setPlainText(m_row.remark);
    m_form.name->setText(m_row.name);
    m_startingName = m_form.name->text();

    m_form.parent->clear();
    // A big category has no parent; the list says so with the marker for "none".
    m_form.parent->addItem(m_row.isBig() ? QStringLiteral("-1")
                                         : m_store.categoryName(m_row.parentCode));
    m_form.parent->setEnabled(false);
    m_form.type->clear();
    m_form.type->addItem(m_store.typeName(m_row.typeCode));
    m_form.type->setEnabled(false);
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
    const CategoryCheck check = CategoryChecks::check(m_store, input);
    if (!check.passed()) {
        QWidget *focus = m_form.name;
        if (check.field == CategoryCheck::Field::Limit)
            focus = m_form.limit;
        else if (check.field == CategoryCheck::Field::Sort)
            focus = m_form.sort;
        refuse(check.message, focus);
        if (!check.existingCode.isEmpty())
            emit existingCategoryFound(check.existingCode);
        return false;
    }
    double limit = 0;
    double sortWeight = 0;
    Amounts::parse(input.limitText, &limit);
    Amounts::parse(input.sortText, &sortWeight);
    // A failed write has been reported; the dialog stays open with the changes.
    if (!m_store.setItem(QStringLiteral("1"), m_row.code, input.name, m_row.parentCode,
                         m_row.typeCode, limit, sortWeight, m_form.remark->toPlainText(),
                         m_disabled->isChecked() ? 0 : 1))
        return false;
    emit categorySaved(m_row.code);
    return true;
}
