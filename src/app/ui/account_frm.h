#pragma once

#include <QDialog>

class AppContext;
class QCheckBox;
class QLineEdit;

// "系统帐号管理": renames the logged-in account and changes its password.
class Taccount_frm : public QDialog
{
    Q_OBJECT
public:
    explicit Taccount_frm(AppContext &context, QWidget *parent = nullptr);

    // Loads the logged-in account and resets the password part.
    void prepare();
    int exec() override;

private:
    void confirm();
    void setPasswordEditing(bool on);

    AppContext &m_context;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QCheckBox *m_editPassword;
    QLineEdit *m_oldPassword;
    QLineEdit *m_newPassword;
    QLineEdit *m_again;
};
