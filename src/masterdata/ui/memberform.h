#pragma once

#include <QStringList>

class QDateEdit;
class QFormLayout;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The fields the family-member add and edit dialogs share, laid out in a form with labels.
struct MemberForm
{
    QDateEdit *created = nullptr;  // create_dtp, shown but not editable
    QLineEdit *name = nullptr;     // name_edt
    QComboBox *sex = nullptr;      // sex_cmb
    QDateEdit *birthday = nullptr; // birthday_dtp
    QLineEdit *relation = nullptr; // relation_edt
    QPlainTextEdit *remark = nullptr; // remark_mem

    static MemberForm build(QWidget *owner, QFormLayout *layout);
    // The sex names of the dictionary followed by one empty entry; selects `selected`
    // (nothing when it is not in the list).
    void fillSexes(const QStringList &names, const QString &selected);
};
