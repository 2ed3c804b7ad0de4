/*
 * Edits a copy of a Purse in form fields; save() writes it through PurseStore, adding when the
 * code is empty and editing otherwise. m_purse changes only after a successful store, so
 * savedCode() gives the new code after an add, and a failed save leaves it as it was. The reset
 * button restores name, card tail and opening amount from m_purse; the other fields keep their
 * current choice.
 */
#include "purse/ui/pursedialog.h"

#include "data/amounts.h"
#include "data/appclock.h"
#include "data/ui/formfields.h"
#include "data/ui/prompt.h"
#include "purse/pursestore.h"
#include "purse/pursetr.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

PurseDialog::PurseDialog(AppContext &context, const Purse &purse, QWidget *parent)
    : AppDialog(context, parent), m_purse(purse)
{
    setObjectName(QStringLiteral("PurseDialog"));
    setWindowTitle(purse.code.isEmpty() ? PurseTr::tr("新增资金账户") : PurseTr::tr("编辑资金账户"));
    m_name = FormFields::lineEdit(this, QStringLiteral("name_edt"));
    m_name->setText(purse.name);
    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("kind_cmb"));
    for (const PurseKind kind : PurseKinds::all())
        m_kind->addItem(PurseKinds::text(kind), PurseKinds::code(kind));
    // A kind with no matching item leaves the combo with no selection (index -1).
    m_kind->setCurrentIndex(m_kind->findData(PurseKinds::code(purse.kind)));
    m_tail = FormFields::lineEdit(this, QStringLiteral("tail_edt"));
    // The card tail field accepts at most four characters.
    m_tail->setMaxLength(4);
    m_tail->setText(purse.cardTail);
    m_opening = FormFields::lineEdit(this, QStringLiteral("opening_edt"));
    m_opening->setText(Amounts::text(purse.openingAmount));
    m_opening->setToolTip(PurseTr::tr("信用卡的欠款记为负数"));
    m_openingDate = FormFields::dateEdit(this, QStringLiteral("opening_dtp"));
    // An invalid date, as on a new purse, falls back to today.
    m_openingDate->setDate(purse.openingDate.isValid() ? purse.openingDate : AppClock::today());
    m_enabled = new QCheckBox(PurseTr::tr("启用"), this);
    m_enabled->setObjectName(QStringLiteral("enabled_chk"));
    m_enabled->setChecked(purse.enabled);
    m_order = new QSpinBox(this);
    m_order->setObjectName(QStringLiteral("order_spn"));
    m_order->setRange(0, 9999);
    // The special text is shown at the minimum, so an order of 0 displays as 排在最后.
    m_order->setSpecialValueText(PurseTr::tr("排在最后"));
    m_order->setValue(purse.sortOrder);

    auto *form = new QFormLayout;
    form->addRow(PurseTr::tr("账户名称："), m_name);
    form->addRow(PurseTr::tr("账户类型："), m_kind);
    form->addRow(PurseTr::tr("卡号尾号："), m_tail);
    form->addRow(PurseTr::tr("期初余额："), m_opening);
    form->addRow(PurseTr::tr("期初日期："), m_openingDate);
    form->addRow(PurseTr::tr("显示顺序："), m_order);
    form->addRow(QString(), m_enabled);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(FormFields::editButtons(this, [this] { return save(); }, [this] {
        m_name->setText(m_purse.name);
        m_tail->setText(m_purse.cardTail);
        m_opening->setText(Amounts::text(m_purse.openingAmount));
    }));
}

bool PurseDialog::save()
{
    Prompt &prompt = Prompt::instance();
    Purse purse = m_purse;
    purse.name = m_name->text();
    // A kind code that fromCode() does not recognise, including the one with no selection, is
    // stored as Other.
    purse.kind = PurseKinds::fromCode(m_kind->currentData().toString()).value_or(PurseKind::Other);
    // The card tail is trimmed; the name is stored as typed.
    purse.cardTail = m_tail->text().trimmed();
    // Parses straight into the copy; a bad amount is refused before the store is touched.
    if (!Amounts::parse(m_opening->text(), &purse.openingAmount)) {
        refuse(PurseTr::tr("期初余额不是有效的金额，请重新输入！"), m_opening);
        return false;
    }
    purse.openingDate = m_openingDate->date();
    purse.enabled = m_enabled->isChecked();
    purse.sortOrder = m_order->value();
    const PurseStore store(context());
    // An empty code means add, and the store's returned code becomes the purse's code.
    if (purse.code.isEmpty()) {
        const Result<QString> added = store.add(purse);
        if (!prompt.succeeded(added))
            return false;
        purse.code = *added;
    } else if (!prompt.succeeded(store.edit(purse))) {
        return false;
    }
    // Reached only after a successful store, so savedCode() and the reset button see the saved
    // values.
    m_purse = purse;
    return true;
}
