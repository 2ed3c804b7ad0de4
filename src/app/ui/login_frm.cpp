/*
 * The login dialog: it lists the accounts, checks the chosen name and password through
 * AccountStore, and on success fills the session and emits loggedIn. Tmain_frm::showLogin calls
 * prepare, then shows the dialog without exec, which is why it is not modal. Tmain_frm ends the
 * program on rejected, so cancelling or closing the dialog exits. A successful login calls accept
 * instead, which does not emit rejected. The first-login notice is tied to the login/isFirstLogin
 * setting, which the first successful login clears.
 */
#include "app/ui/login_frm.h"

#include "app/accountstore.h"
#include "data/appcontext.h"
#include "data/defaultsettings.h"
#include "data/ui/prompt.h"
#include "data/ui/comboboxfill.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tlogin_frm::Tlogin_frm(AppContext &context, QWidget *parent)
    : QDialog(parent, Qt::WindowStaysOnTopHint | Qt::Dialog),
      m_context(context),
      m_accounts(new QComboBox(this)),
      m_password(new QLineEdit(this))
{
    setObjectName(QStringLiteral("Tlogin_frm"));
    setWindowTitle(tr("用户登录"));
    setModal(false);

    m_accounts->setObjectName(QStringLiteral("usr_cmb"));
    // Not editable: only names from the account table can be picked. The current text may still be
    // empty when the table has no rows.
    m_accounts->setEditable(false);
    m_password->setObjectName(QStringLiteral("pwd_edt"));
    m_password->setEchoMode(QLineEdit::Password);

    auto *title = new QLabel(tr("墨篱家庭财务管理系统"), this);
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    // The hint button sits beside the password field. autoDefault is off, so Enter never lands on
    // it.
    auto *hintButton = new QPushButton(tr("？"), this);
    hintButton->setObjectName(QStringLiteral("hint_btn"));
    hintButton->setToolTip(tr("点击获取初始密码"));
    hintButton->setFixedWidth(28);
    hintButton->setAutoDefault(false);

    auto *passwordRow = new QHBoxLayout;
    passwordRow->addWidget(m_password);
    passwordRow->addWidget(hintButton);

    auto *form = new QFormLayout;
    form->addRow(tr("帐号："), m_accounts);
    form->addRow(tr("密码："), passwordRow);

    auto *loginButton = new QPushButton(tr("登录"), this);
    loginButton->setObjectName(QStringLiteral("login_btn"));
    // Enter in the password field reaches the dialog as a press of its default button: one
    // login per Enter.
    loginButton->setDefault(true);
    auto *cancelButton = new QPushButton(tr("取消"), this);
    cancelButton->setObjectName(QStringLiteral("cancel_btn"));
    // With autoDefault off, Enter cannot press Cancel, which would end the program.
    cancelButton->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loginButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);
    // From the password straight to the login; the hint of the initial password comes last.
    setTabOrder(m_accounts, m_password);
    setTabOrder(m_password, loginButton);
    setTabOrder(loginButton, cancelButton);
    setTabOrder(cancelButton, hintButton);

    connect(loginButton, &QPushButton::clicked, this, &Tlogin_frm::login);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(hintButton, &QPushButton::clicked, this, &Tlogin_frm::showInitialPassword);
}

void Tlogin_frm::prepare()
{
    const IniFile &settings = m_context.settings();
    // Only the exact value "1" counts. login() writes "0" after the first success, so the notice
    // appears until someone logs in once.
    if (settings.GetIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin")) == QLatin1String("1")) {
        Prompt::instance().info(
            Messages::systemTitle(),
            tr("欢迎您第一次登录本系统，系统的初始密码为%1，为了您的财务安全，请在登录后修改密码，谢谢^^")
                .arg(DefaultSettings::initialPassword(settings)));
    }
    // The list is refilled on every prepare, so accounts renamed in 系统帐号管理 or changed by a restore
    // show up. The order follows account_cd.
    ComboBoxFill::SetDataToComboBox(m_context, QString(), QString(), m_accounts,
                                    QStringLiteral("select account_name from t_sys_account order by account_cd"),
                                    QString(), QString());
    // This clears any password typed before an earlier login or a restore, and puts the cursor
    // where typing starts.
    m_password->clear();
    m_password->setFocus();
}

void Tlogin_frm::login()
{
    AccountStore accounts(m_context);
    const QString name = m_accounts->currentText();
    QString code;
    // code receives the account code that goes into the session. It is read only in the Success
    // case.
    switch (accounts.checkLogin(name, m_password->text(), &code)) {
    case AccountStore::LoginResult::UnknownAccount:
        Prompt::instance().info(Messages::systemTitle(), tr("帐号不存在，请重新选择要登录的帐号^^"));
        // Focus goes back to the list so another account can be picked.
        m_accounts->setFocus();
        return;
    case AccountStore::LoginResult::WrongPassword:
        Prompt::instance().info(Messages::systemTitle(), tr("帐号与密码不匹配，请重新输入^^"));
        m_password->setFocus();
        // The wrong password is selected, so typing again replaces it instead of adding to it.
        m_password->selectAll();
        return;
    case AccountStore::LoginResult::Success:
        break;
    }
    // The session is filled before accept and the signal, so afterLogin, reached through loggedIn,
    // already sees a logged-in session.
    Session &session = m_context.session();
    session.accountName = name;
    session.accountCode = code;
    session.loggedIn = true;
    m_context.settings().setIniValue(QStringLiteral("login"), QStringLiteral("isFirstLogin"),
                                     QStringLiteral("0"));
    // accept hides the dialog before loggedIn starts the main window's setup.
    accept();
    emit loggedIn();
}

void Tlogin_frm::showInitialPassword()
{
    // The initial password comes from DefaultSettings, the same source as the first-login notice.
    Prompt::instance().info(Messages::systemTitle(),
                            tr("系统的初始密码为%1").arg(DefaultSettings::initialPassword(m_context.settings())));
}
