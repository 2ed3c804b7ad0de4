#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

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

// A text field; a shown-only one is read-only, so it can still be selected and copied.
inline QLineEdit *lineEdit(QWidget *owner, const QString &name, bool shownOnly = false)
{
    auto *edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setReadOnly(shownOnly);
    return edit;
}

} // namespace FormFields
