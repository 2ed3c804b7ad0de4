/*
 * Creates the family-member fields on an owner widget and adds them as labelled rows to a form
 * layout. It returns the widget pointers bundled in a MemberForm so the dialogs can read and fill
 * them. Both date fields come from one helper that gives them a calendar popup, a year-month-day
 * display and a lower bound. fillSexes refills the sex combo box whenever the dictionary names are
 * known.
 */
#include "masterdata/ui/memberform.h"

#include "masterdata/masterdatatr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

QDateEdit *dateEdit(QWidget *owner, const QString &name)
{
    auto *edit = new QDateEdit(owner);
    edit->setObjectName(name);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // QDateEdit clamps to this minimum, so no date before 1900 can be picked or shown.
    edit->setMinimumDate(QDate(1900, 1, 1));
    return edit;
}
} // namespace

MemberForm MemberForm::build(QWidget *owner, QFormLayout *layout)
{
    MemberForm form;
    form.created = dateEdit(owner, QStringLiteral("create_dtp"));
    // Disabled, so the creation date can only be set by code and never by the user.
    form.created->setEnabled(false);
    form.name = new QLineEdit(owner);
    form.name->setObjectName(QStringLiteral("name_edt"));
    form.sex = new QComboBox(owner);
    form.sex->setObjectName(QStringLiteral("sex_cmb"));
    form.birthday = dateEdit(owner, QStringLiteral("birthday_dtp"));
    form.relation = new QLineEdit(owner);
    form.relation->setObjectName(QStringLiteral("relation_edt"));
    form.remark = new QPlainTextEdit(owner);
    form.remark->setObjectName(QStringLiteral("remark_mem"));
    // Tab moves to the next field instead of inserting a tab character into the remark.
    form.remark->setTabChangesFocus(true);
    form.remark->setFixedHeight(70);

    // The order of these rows fixes the on-screen order; each label goes through MasterDataTr so
    // it can be translated.
    layout->addRow(MasterDataTr::tr("创建日期："), form.created);
    layout->addRow(MasterDataTr::tr("成员姓名："), form.name);
    layout->addRow(MasterDataTr::tr("成员性别："), form.sex);
    layout->addRow(MasterDataTr::tr("成员生日："), form.birthday);
    layout->addRow(MasterDataTr::tr("成员关系："), form.relation);
    layout->addRow(MasterDataTr::tr("备注："), form.remark);
    return form;
}

void MemberForm::fillSexes(const QStringList &names, const QString &selected)
{
    sex->clear();
    sex->addItems(names);
    // The empty entry after the dictionary names lets the sex stay unset.
    sex->addItem(QString());
    // findText gives -1 when selected is missing, and index -1 leaves the box with no current
    // item. An empty selected string matches the appended empty entry instead.
    sex->setCurrentIndex(sex->findText(selected, Qt::MatchExactly));
}
