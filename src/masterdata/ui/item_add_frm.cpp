#include "masterdata/ui/item_add_frm.h"

#include "masterdata/categorychecks.h"
#include "ledger/entryrow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPushButton *addButton(QWidget *owner, QHBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, owner);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
} // namespace

Titem_add_frm::Titem_add_frm(AppContext &context, QWidget *parent)
    : MasterDialog(context, parent), m_store(context)
{
    setObjectName(QStringLiteral("Titem_add_frm"));
    setWindowTitle(tr("新增科目"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_form = CategoryForm::build(this, form);
    layout->addLayout(form);

    auto *buttons = new QHBoxLayout;
    auto *again = addButton(this, buttons, QStringLiteral("again_btn"), tr("存盘继续"));
    auto *save = addButton(this, buttons, QStringLiteral("save_btn"), tr("存盘退出"));
    auto *reset = addButton(this, buttons, QStringLiteral("reset_btn"), tr("重     置"));
    auto *exit = addButton(this, buttons, QStringLiteral("exit_btn"), tr("退     出"));
    layout->addLayout(buttons);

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
    m_form.limit->setText(QStringLiteral("0"));
    m_form.remark->clear();
    m_form.name->clear();
    m_form.sort->setCurrentText(QStringLiteral("0"));

    {
        const QSignalBlocker blocker(m_form.type);
        m_form.type->clear();
        for (const auto &type : m_store.types())
            m_form.type->addItem(type.second, type.first);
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
        for (const auto &big : m_store.children(type, QStringLiteral("0")))
            m_form.parent->addItem(big.second, big.first);
    }
    m_form.parent->setCurrentIndex(m_form.parent->count() > 0 ? 0 : -1);
}

CategoryInput Titem_add_frm::input() const
{
    CategoryInput input;
    input.bigCategory = m_bigCategory;
    input.name = m_form.name->text();
    input.parentCode = m_bigCategory ? QStringLiteral("0") : m_form.parent->currentData().toString();
    input.typeCode = m_form.type->currentData().toString();
    input.limitText = m_form.limit->text();
    input.sortText = m_form.sort->currentText();
    return input;
}

bool Titem_add_frm::checkAndSave()
{
    const CategoryInput typed = input();
    const CategoryCheck check = CategoryChecks::check(m_store, typed);
    if (!check.passed()) {
        QWidget *focus = nullptr;
        switch (check.field) {
        case CategoryCheck::Field::Name: focus = m_form.name; break;
        case CategoryCheck::Field::Parent: focus = m_form.parent; break;
        case CategoryCheck::Field::Type: focus = m_form.type; break;
        case CategoryCheck::Field::Limit: focus = m_form.limit; break;
        case CategoryCheck::Field::Sort: focus = m_form.sort; break;
        case CategoryCheck::Field::None: break;
        }
        refuse(check.message, focus);
        if (!check.existingCode.isEmpty())
            emit existingCategoryFound(check.existingCode);
        return false;
    }

    double limit = 0;
    double sortWeight = 0;
    Amounts::parse(typed.limitText, &limit);
    Amounts::parse(typed.sortText, &sortWeight);
    QString code;
    // A failed write has been reported; the dialog stays as it is, with what was typed.
    if (!m_store.setItem(QStringLiteral("0"), QString(), typed.name, typed.parentCode,
                         typed.typeCode, limit, sortWeight, m_form.remark->toPlainText(), 1,
                         &code))
        return false;
    emit categorySaved(code);
    return true;
}
