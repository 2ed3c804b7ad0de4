/*
 * Lets the user enter what a purse really holds and passes it to BalanceAdjustment, which books
 * any difference against the purse; the dialog only parses the typed amount and reports the
 * outcome. The field starts with the booked balance, fully selected, so typing replaces it. The
 * reset button puts that booked figure back. save() is run by the edit buttons; a false return
 * keeps the dialog open and sends the focus to the amount field.
 */
#include "purse/ui/balancecheckdialog.h"

#include "data/amounts.h"
#include "data/ui/formfields.h"
#include "data/ui/prompt.h"
#include "purse/balanceadjustment.h"
#include "purse/pursetr.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

BalanceCheckDialog::BalanceCheckDialog(AppContext &context, const PurseBalance &purse, QWidget *parent)
    : AppDialog(context, parent), m_purse(purse)
{
    setObjectName(QStringLiteral("BalanceCheckDialog"));
    setWindowTitle(PurseTr::tr("核对余额"));
    m_real = FormFields::lineEdit(this, QStringLiteral("real_edt"));
    // Uses plain amount text here, unlike the formatted label below, because save() parses this
    // field back.
    m_real->setText(Amounts::text(purse.balance));
    m_real->selectAll();
    auto *form = new QFormLayout;
    form->addRow(PurseTr::tr("资金账户："), new QLabel(purse.purse.name, this));
    auto *booked = new QLabel(Amounts::money(purse.balance), this);
    booked->setObjectName(QStringLiteral("booked_lbl"));
    form->addRow(PurseTr::tr("账面余额："), booked);
    form->addRow(PurseTr::tr("实际余额："), m_real);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(PurseTr::tr("差额将以“%1”科目记入今天的收支。")
                                     .arg(BalanceAdjustment::categoryName()),
                                 this));
    layout->addLayout(FormFields::editButtons(this, [this] { return save(); },
                                              [this] { m_real->setText(Amounts::text(m_purse.balance)); }));
}

bool BalanceCheckDialog::save()
{
    double real = 0;
    // An entry that does not parse is refused before anything is booked.
    if (!Amounts::parse(m_real->text(), &real)) {
        refuse(PurseTr::tr("实际余额不是有效的金额，请重新输入！"), m_real);
        return false;
    }
    Prompt &prompt = Prompt::instance();
    // Only the purse code and the typed amount go to adjust(); m_purse.balance, captured when the
    // dialog opened, is not passed.
    const Result<BalanceAdjustment::Booked> booked =
        BalanceAdjustment(context()).adjust(m_purse.purse.code, real);
    if (!booked) {
        refuse(booked.failure().text, m_real);
        return false;
    }
    // An empty entry number means nothing was booked. The result is still true, so the dialog
    // closes as checked.
    if (booked->entryNumber.isEmpty()) {
        prompt.info(Messages::systemTitle(), PurseTr::tr("账面余额与实际余额相符，无需调整。"));
        return true;
    }
    // The kind picks the income or expense wording, and the amount is shown without sign: a
    // difference of -30 reads as 30.
    QString text = (booked->kind == EntryKind::Income ? PurseTr::tr("已记入收入%1（%2）。")
                                                      : PurseTr::tr("已记入支出%1（%2）。"))
                       .arg(Amounts::money(std::abs(booked->difference)), booked->entryNumber);
    // The booking also created the adjustment category, so the message says that as well.
    if (booked->categoryAdded)
        text += PurseTr::tr("已新建科目“%1”。").arg(BalanceAdjustment::categoryName());
    prompt.info(Messages::systemTitle(), text);
    return true;
}
