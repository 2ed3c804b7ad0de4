/*
 * Lets the logged-in user rename their account and, optionally, change its password. exec refills
 * the dialog from the session and AccountStore before each showing. confirm checks the name, its
 * uniqueness and, only with the checkbox on, the old password, the repeat and the absence of
 * spaces, stopping at the first failing check with a prompt and the focus on that field. Only when
 * all checks pass does it write name and password in one update and close the dialog.
 */
#include "app/ui/account_frm.h"

#include "app/accountstore.h"
#include "data/appcontext.h"
#include "data/ui/prompt.h"
#include "data/textrules.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The object names let each password field be found by name.
QLineEdit *passwordEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}
} // namespace

Taccount_frm::Taccount_frm(AppContext &context, QWidget *parent)
    : QDialog(parent),
      m_context(context),
      m_code(new QLineEdit(this)),
      m_name(new QLineEdit(this)),
      m_editPassword(new QCheckBox(tr("修改密码"), this)),
      m_oldPassword(passwordEdit(QStringLiteral("oldpwd_edt"), this)),
      m_newPassword(passwordEdit(QStringLiteral("newpwd_edt"), this)),
      m_again(passwordEdit(QStringLiteral("agin_edt"), this))
{
    setObjectName(QStringLiteral("Taccount_frm"));
    setWindowTitle(tr("系统帐号管理"));
    setModal(true);
    m_code->setObjectName(QStringLiteral("CD_edt"));
    // The code shown comes from the session; confirm reads it back from this field.
    m_code->setReadOnly(true);
    m_name->setObjectName(QStringLiteral("Name_edt"));
    // Name limited to 40 characters and both new-password fields to 20; the old-password field
    // keeps the default limit.
    m_name->setMaxLength(40);
    m_editPassword->setObjectName(QStringLiteral("editpwd_chk"));
    m_newPassword->setMaxLength(20);
    m_again->setMaxLength(20);

    auto *form = new QFormLayout;
    form->addRow(tr("帐号编码："), m_code);
    form->addRow(tr("帐号名称："), m_name);
    form->addRow(QString(), m_editPassword);
    form->addRow(tr("旧密码："), m_oldPassword);
    form->addRow(tr("新密码："), m_newPassword);
    form->addRow(tr("确认新密码："), m_again);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(tr("确认"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok_btn"));
    QPushButton *cancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_btn"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(340);

    connect(m_editPassword, &QCheckBox::toggled, this, &Taccount_frm::setPasswordEditing);
    connect(ok, &QPushButton::clicked, this, &Taccount_frm::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Taccount_frm::prepare()
{
    const QString code = m_context.session().accountCode;
    m_code->setText(code);
    const Result<QString> name = AccountStore(m_context).accountName(code);
    // A failed lookup is reported through Prompt and leaves the name field empty.
    m_name->setText(Prompt::instance().succeeded(name) ? *name : QString());
    m_editPassword->setChecked(false);
    // Called directly because setChecked(false) on an already unchecked box emits no toggled, and
    // the fields must still be cleared and disabled on each showing.
    setPasswordEditing(false);
}

// Refills before every showing, so a reopened dialog shows current data, not what was typed last
// time.
int Taccount_frm::exec()
{
    prepare();
    return QDialog::exec();
}

void Taccount_frm::setPasswordEditing(bool on)
{
    // Cleared both ways, so typed passwords never survive turning editing off and on.
    for (QLineEdit *edit : {m_oldPassword, m_newPassword, m_again}) {
        edit->clear();
        edit->setEnabled(on);
    }
    if (on)
        m_oldPassword->setFocus();
}

void Taccount_frm::confirm()
{
    Prompt &prompt = Prompt::instance();
    AccountStore accounts(m_context);
    const QString code = m_code->text();
    // A name of only spaces counts as empty, but the untrimmed text is what gets checked and
    // stored.
    if (m_name->text().trimmed().isEmpty()) {
        prompt.info(Messages::systemTitle(), tr("用户名称不能为空"));
        m_name->setFocus();
        return;
    }
    // Two accounts of one name could no longer be told apart at login.
    const Result<bool> nameTaken = accounts.nameTaken(m_name->text(), code);
    // A failed query is reported by Prompt::succeeded; the dialog stays open and nothing is saved.
    if (!prompt.succeeded(nameTaken))
        return;
    if (*nameTaken) {
        prompt.info(Messages::systemTitle(), tr("该帐号名称已经存在,请重新输入"));
        m_name->setFocus();
        return;
    }
    QString newPassword;
    if (m_editPassword->isChecked()) {
        // The old password is checked before the two new ones are compared, so a wrong old
        // password is reported first.
        const Result<bool> matches = accounts.passwordMatches(code, m_oldPassword->text());
        if (!prompt.succeeded(matches))
            return;
        if (!*matches) {
            prompt.info(Messages::systemTitle(), tr("您输入的旧密码错误,请重新输入"));
            m_oldPassword->setFocus();
            return;
        }
        if (m_newPassword->text() != m_again->text()) {
            prompt.info(Messages::systemTitle(), tr("两次输入的新密码不一致,请重新输入"));
            m_newPassword->setFocus();
            return;
        }
        // Passwords are stored without spaces but checked as typed: a password with spaces
        // could never be typed in again.
        if (TextRules::withoutSpaces(m_newPassword->text()) != m_newPassword->text()) {
            prompt.info(Messages::systemTitle(), tr("新密码中不能包含空格,请重新输入"));
            m_newPassword->setFocus();
            return;
        }
        newPassword = m_newPassword->text();
    }
    // A null pointer when the box is off; with it on, two empty new-password fields pass a pointer
    // to an empty text.
    const Result<> updated =
        accounts.update(code, m_name->text(), m_editPassword->isChecked() ? &newPassword : nullptr);
    if (!prompt.succeeded(updated))
        return;
    // Closes only after the update succeeded.
    accept();
}
