/*
 * The wizard page where the watched category and its limit are chosen. On going forward the store
 * checks the chosen code and the typed limit. Only a check that passes writes the choices into the
 * answers shared with the later pages.
 */
#include "warning/ui/warn_2_frm.h"

#include "data/ui/prompt.h"
#include "warning/warnsetup.h"

#include <QLineEdit>

Twarn_2_frm::Twarn_2_frm(AppContext &context, WarnRule &answers, QWidget *parent)
    : CategoryAmountPage(context,
                         {QStringLiteral("Twarn_2_frm"), tr("请您选择要进行预警的科目："),
                          tr("预警阀值："), QString(), tr("预警备注："),
                          [this](const QString &parent) { return m_items.categoriesUnder(parent); }},
                         parent),
      m_answers(answers), m_items(context), m_store(context)
{
}

bool Twarn_2_frm::leaveForward()
{
    const QString code = categories().chosenCode();
    const Result<WarnSetup::LimitCheck> check =
        WarnSetup::checkCategoryAndLimit(m_store, code, amountField()->text());
    // A failed query is reported by Prompt and the page stays.
    if (!Prompt::instance().succeeded(check))
        return false;
    if (!check->passed()) {
        const bool onLimit = check->field == WarnSetup::LimitCheck::Field::Limit;
        // The amount field is passed only when the limit is at fault; a category problem points at
        // no field.
        refuse(check->message, onLimit ? amountField() : nullptr);
        return false;
    }
    m_answers.categoryCode = code;
    m_answers.categoryName = categories().chosenName();
    m_answers.bigCategoryName = categories().bigName();
    // The limit kept is the value the check parsed, not the raw text.
    m_answers.limit = check->limit;
    m_answers.remark = remark();
    return true;
}
