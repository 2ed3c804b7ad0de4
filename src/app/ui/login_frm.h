#pragma once

#include <QDialog>

class AppContext;
class QComboBox;
class QLineEdit;
class QPushButton;

// "用户登录": pick an account and type its password. Closing it in any way but a successful
// login ends the program (the main window listens to finished()).
class Tlogin_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tlogin_frm(AppContext &context, QWidget *parent = nullptr);

    // Shows the first-login notice when due, fills the account list and focuses the password.
    void prepare();

signals:
    void loggedIn();

private:
    void login();
    void showInitialPassword();

    AppContext &m_context;
    QComboBox *m_accounts;
    QLineEdit *m_password;
};
