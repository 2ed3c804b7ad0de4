/*
 * Shared base of the category add and edit dialogs. passesChecks runs CategoryChecks against the
 * store and refuses with the focus on the offending field. save converts the limit and weight
 * texts, writes through ItemStore::setItem and emits categorySaved with the written code.
 */
#include "masterdata/ui/categorydialog.h"

#include "data/amounts.h"
#include "data/ui/prompt.h"
#include "masterdata/categorychecks.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CategoryDialog::CategoryDialog(AppContext &context, QWidget *parent)
    : AppDialog(context, parent), m_store(context)
{
}

bool CategoryDialog::passesChecks(const CategoryInput &input)
{
    const Result<CategoryCheck> checked = CategoryChecks::check(m_store, input);
    if (!Prompt::instance().succeeded(checked))
        return false;
    const CategoryCheck &check = *checked;
    if (check.passed())
        return true;
    // The name field is the default focus, used for name rules and for any field without a control
    // of its own.
    QWidget *focus = m_form.name;
    switch (check.field) {
    case CategoryCheck::Field::Parent: focus = m_form.parent; break;
    case CategoryCheck::Field::Type: focus = m_form.type; break;
    case CategoryCheck::Field::Limit: focus = m_form.limit; break;
    case CategoryCheck::Field::Sort: focus = m_form.sort; break;
    case CategoryCheck::Field::Name:
    case CategoryCheck::Field::None: break;
    }
    refuse(check.message, focus);
    if (!check.existingCode.isEmpty())
        emit existingCategoryFound(check.existingCode);
    return false;
}

bool CategoryDialog::save(const QString &operation, const QString &code,
                          const CategoryInput &input, int enabled)
{
    double limit = 0;
    double sortWeight = 0;
    // The result of parse is not looked at here. The texts are expected to have passed the checks
    // already, and both values start at 0.
    Amounts::parse(input.limitText, &limit);
    Amounts::parse(input.sortText, &sortWeight);
    // Starts as the given code because an update leaves newCode untouched, so categorySaved still
    // names the edited category.
    QString written = code;
    const Result<bool> saved =
        m_store.setItem(operation, code, input.name, input.parentCode, input.typeCode, limit,
                        sortWeight, m_form.remark->toPlainText(), enabled, &written);
    // False from setItem, which comes from an unknown operation, also keeps the dialog open and
    // emits nothing.
    if (!Prompt::instance().succeeded(saved) || !*saved)
        return false;
    emit categorySaved(written);
    return true;
}

QPushButton *CategoryDialog::addButton(QHBoxLayout *row, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // Not auto-default, so the button does not become the dialog's default button when it takes
    // the focus.
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
