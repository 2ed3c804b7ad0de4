/*
 * Adds a category in one of two modes set by prepare(). In big-category mode the parent list is
 * disabled and the parent code is "0". In small-category mode the parent list offers the big
 * categories of the chosen type. fill() resets every field and reloads the types, and changing the
 * type refills the parents in small mode. Both save buttons run checkAndSave(), which builds a
 * CategoryInput, runs passesChecks() and then save(). "存盘继续" then refills the form for another
 * entry, while "存盘退出" closes the dialog.
 */
#include "masterdata/ui/item_add_frm.h"

#include "data/ui/prompt.h"
#include "masterdata/categorychecks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

Titem_add_frm::Titem_add_frm(AppContext &context, QWidget *parent)
    : CategoryDialog(context, parent)
{
    setObjectName(QStringLiteral("Titem_add_frm"));
    setWindowTitle(tr("新增科目"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_form = CategoryForm::build(this, form);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *again = addButton(buttons, QStringLiteral("again_btn"), tr("存盘继续"));
    auto *save = addButton(buttons, QStringLiteral("save_btn"), tr("存盘退出"));
    save->setDefault(true);
    auto *reset = addButton(buttons, QStringLiteral("reset_btn"), tr("重     置"));
    auto *exit = addButton(buttons, QStringLiteral("exit_btn"), tr("退     出"));
    layout->addLayout(buttons);

    // In big mode the parent list holds only its placeholder, so a type change leaves it alone.
    connect(m_form.type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_bigCategory)
            fillParents();
    });
    connect(again, &QPushButton::clicked, this, [this] {
        if (checkAndSave())
            fill();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        if (checkAndSave())
            accept();
    });
    connect(reset, &QPushButton::clicked, this, &Titem_add_frm::fill);
    connect(exit, &QPushButton::clicked, this,
            [this] { askToClose(tr("您确认要关闭当前窗口吗？")); });
}

void Titem_add_frm::prepare(bool bigCategory)
{
    m_bigCategory = bigCategory;
    fill();
}

void Titem_add_frm::fill()
{
    // Limit and sort start at "0" for each new entry.
    m_form.limit->setText(QStringLiteral("0"));
    m_form.remark->clear();
    m_form.name->clear();
    m_form.sort->setCurrentText(QStringLiteral("0"));

    {
        // Blocks currentIndexChanged while the types are cleared and refilled, so fillParents()
        // doesn't run at each step; in small mode it runs once, below.
        const QSignalBlocker blocker(m_form.type);
        m_form.type->clear();
        for (const auto &type : Prompt::instance().valueOr(m_store.types()))
            m_form.type->addItem(type.second, type.first);
        // Selects the first type, or nothing if the store returned no types.
        m_form.type->setCurrentIndex(m_form.type->count() > 0 ? 0 : -1);
    }
    if (m_bigCategory) {
        m_form.parent->clear();
        m_form.parent->addItem(tr("不用填写  "));
        m_form.parent->setEnabled(false);
    } else {
        m_form.parent->setEnabled(true);
        fillParents();
    }
    m_form.name->setFocus();
}

void Titem_add_frm::fillParents()
{
    m_form.parent->clear();
    const QString type = m_form.type->currentData().toString();
    if (!type.isEmpty()) {
        // Parent "0" asks the store for the type's top level, which is the big categories, since
        // big categories are saved with parent code "0".
        for (const auto &big : Prompt::instance().valueOr(m_store.children(type, QStringLiteral("0"))))
            m_form.parent->addItem(big.second, big.first);
    }
    // An empty list ends with no current item, so input() then reads an empty parent code.
    m_form.parent->setCurrentIndex(m_form.parent->count() > 0 ? 0 : -1);
}

CategoryInput Titem_add_frm::input() const
{
    CategoryInput input;
    input.bigCategory = m_bigCategory;
    input.name = m_form.name->text();
    // A big category is always given parent code "0"; the disabled placeholder carries no data.
    input.parentCode = m_bigCategory ? QStringLiteral("0") : m_form.parent->currentData().toString();
    input.typeCode = m_form.type->currentData().toString();
    input.limitText = m_form.limit->text();
    input.sortText = m_form.sort->currentText();
    return input;
}

bool Titem_add_frm::checkAndSave()
{
    const CategoryInput typed = input();
    // The checks short-circuit the save. "0" with an empty code and flag 1 is the add case of
    // CategoryDialog::save().
    return passesChecks(typed) && save(QStringLiteral("0"), QString(), typed, 1);
}
