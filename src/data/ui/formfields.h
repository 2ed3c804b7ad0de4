#pragma once

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <functional>

// The fields the edit dialogs build the same way.
namespace FormFields {

// A date picked from a calendar, shown yyyy-MM-dd, up to the 2999-12-31 that stands for
// "no end".
inline QDateEdit *dateEdit(QWidget *owner, const QString &name)
{
    auto *edit = new QDateEdit(owner);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMaximumDate(QDate(2999, 12, 31));
    return edit;
}

// A text field; a shown-only one is read-only, so it can still be selected and copied, and
// wears the colours of a disabled field, so that nobody takes it for one to type into.
inline QLineEdit *lineEdit(QWidget *owner, const QString &name, bool shownOnly = false)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setReadOnly(shownOnly);
    if (shownOnly) {
        QPalette look = edit->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Text})
                look.setColor(group, role, look.color(QPalette::Disabled, role));
        }
        edit->setPalette(look);
    }
    return edit;
}

// The buttons of an edit dialog: "确  定" closes once save() accepts the entries, "取  消"
// shows the stored values again, "退  出" closes without saving.
inline QHBoxLayout *editButtons(QDialog *dialog, const std::function<bool()> &save,
                                const std::function<void()> &refill)
{
    auto *ok = new QPushButton(QDialog::tr("确  定"), dialog);
    ok->setObjectName(QStringLiteral("update_btn"));
    ok->setDefault(true);
    auto *reset = new QPushButton(QDialog::tr("取  消"), dialog);
    reset->setObjectName(QStringLiteral("reset_btn"));
    auto *exit = new QPushButton(QDialog::tr("退  出"), dialog);
    exit->setObjectName(QStringLiteral("exit_btn"));
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, save] {
        if (save())
            dialog->accept();
    });
    QObject::connect(reset, &QPushButton::clicked, dialog, refill);
    QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(reset);
    buttons->addWidget(exit);
    return buttons;
}

} // namespace FormFields
