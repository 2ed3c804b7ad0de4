/*
 * A modal, stay-on-top dialog that shows the session's account name and accepts only when the
 * typed password matches the one stored for the session's account code. exec resets the fields on
 * every call. confirm, wired to the OK button, checks the password through AccountStore and keeps
 * the dialog open on a failed lookup or a wrong password.
 */
#include "app/ui/password_frm.h"

#include "app/accountstore.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tpassword_frm::Tpassword_frm(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::Dialog),
      m_context(context),
      m_account(new QLabel(this)),
      m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Tpassword_frm"));
    setWindowTitle(tr("密码验证"));
    setModal(true);
    m_account->setObjectName(QStringLiteral("account_lbl"));
    m_password->setObjectName(QStringLiteral("Edit1"));
    m_password->setEchoMode(QLineEdit::Password);

    auto *form = new QFormLayout;
    form->addRow(tr("帐号："), m_account);
    form->addRow(tr("密码："), m_password);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("确认"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_btn"));
    QPushButton *cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_btn"));
    ok->setDefault(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(300);

    connect(ok, &QPushButton::clicked, this, &Tpassword_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Fills in the account and clears the password before each run, so a dialog shown again never
// keeps the last entry.
int Tpassword_frm::exec()
{
    m_account->setText(m_context.session().accountName);
    m_password->clear();
    m_password->setFocus();
    return QDialog::exec();
}

void Tpassword_frm::confirm()
{
    const Result<bool> matches =
        AccountStore(m_context).passwordMatches(m_context.session().accountCode, m_password->text());
    if (!Prompt::instance().succeeded(matches))
        return;
    if (*matches) {
        accept();
        return;
    }
    // Focus and selection go back to the field, so the next typing replaces the wrong password.
    Prompt::instance().info(Messages::systemTitle(), tr("密码错误，请重新输入"));
    m_password->setFocus();
    m_password->selectAll();
}
