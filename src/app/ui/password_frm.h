#pragma once

#include <QDialog>

class AppContext;
class QLabel;
class QLineEdit;

// "密码验证": asks the logged-in account's password before the hidden main window returns.
// Accepted only with the right password.
class Tpassword_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Tpassword_frm(AppContext &context, QWidget *parent = nullptr);

    int exec() override;

private:
    void confirm();

    AppContext &m_context;
    QLabel *m_account;
    QLineEdit *m_password;
};
