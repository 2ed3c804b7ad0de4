/*
 * Lists family members in MasterListWindow's grid, with a name search panel above it. init() lists
 * every member and search() lists those matching the typed name; both run a FamilyStore statement
 * through runList(). The add and edit dialogs are created on first use, parented to this window
 * and reused afterwards. Their memberSaved and locateMember signals rerun the list and move the
 * cursor to the saved name. Deletion goes through deleteWith(), using the store's blocker check
 * and a setFamily call.
 */
#include "masterdata/ui/family_frm.h"

#include "data/ui/prompt.h"
#include "data/ui/sqlrowsmodel.h"
#include "masterdata/ui/family_add_frm.h"
#include "masterdata/ui/family_edit_frm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfamily_frm::Tfamily_frm(AppContext &context, QWidget *parent)
    : MasterListWindow(context, {tr("编辑"), tr("导出")}, parent), m_store(context)
{
    setObjectName(QStringLiteral("Tfamily_frm"));
    setWindowTitle(tr("家庭成员"));
    // 43 is the panel's expanded height, which togglePanel() restores after a collapse.
    setSearchPanel(buildSearchPanel(), 43);

    SqlRowsModel &rows = model();
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("member_cd"), tr(" 成员编号")},
        {QStringLiteral("member_name"), tr(" 成员姓名")},
        {QStringLiteral("create_date"), tr("创建日期")},
        {QStringLiteral("member_relation_cd"), tr("成员关系")},
        {QStringLiteral("birthday"), tr("生日")},
        {QStringLiteral("sex_name"), tr("性别")},
        {QStringLiteral("enable_name"), tr("状态 ")},
        {QStringLiteral("remark"), tr("备注")},
    };
    // Each column gets its title, and its name is collected in this order, which becomes the order
    // of the shown columns.
    QStringList shown;
    for (const auto &column : columns) {
        rows.setTitle(column.first, column.second);
        shown << column.first;
    }
    rows.setShownColumns(shown);
    // create_date is exported with its time, and birthday as a date only.
    rows.setExportKind(QStringLiteral("create_date"), ExportValue::Kind::DateTime);
    rows.setExportKind(QStringLiteral("birthday"), ExportValue::Kind::Date);
}

QWidget *Tfamily_frm::buildSearchPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(tr("成员姓名："), panel));
    m_name = new QLineEdit(panel);
    m_name->setObjectName(QStringLiteral("name_edt"));
    m_name->setMaximumWidth(200);
    row->addWidget(m_name);
    auto *search = new QPushButton(tr("检索"), panel);
    search->setObjectName(QStringLiteral("search_btn"));
    row->addWidget(search);
    row->addStretch(1);
    connect(search, &QPushButton::clicked, this, &Tfamily_frm::search);
    // Pressing Enter in the name field searches exactly like the button does.
    connect(m_name, &QLineEdit::returnPressed, this, &Tfamily_frm::search);
    return panel;
}

void Tfamily_frm::init()
{
    // With no name argument, the statement covers all members.
    runList(m_store.displayStatement());
}

void Tfamily_frm::search()
{
    // An empty name is refused with a warning, the list stays as it was and focus goes back to the
    // field; text made only of spaces passes this check.
    if (m_name->text().isEmpty()) {
        Prompt::instance().warn(Messages::systemTitle(), tr("姓名不能为空，请输入有效的姓名"));
        m_name->setFocus();
        return;
    }
    runList(m_store.displayStatement(m_name->text()));
}

QString Tfamily_frm::exportPrefix() const
{
    return tr("家庭成员数据导出_");
}

Tfamily_add_frm *Tfamily_frm::addDialog()
{
    if (!m_addDialog) {
        m_addDialog = new Tfamily_add_frm(context(), this);
        // These connections are made once, when the dialog is first created, so reusing the dialog
        // never adds a second connection.
        connect(m_addDialog, &MemberDialog::memberSaved, this, [this] { rerunList(); });
        // This is an exact match on member_name; if no row matches, locate() returns false and the
        // cursor stays where it was.
        connect(m_addDialog, &MemberDialog::locateMember, this,
                [this](const QString &name) { locate(QStringLiteral("member_name"), name); });
    }
    return m_addDialog;
}

Tfamily_edit_frm *Tfamily_frm::editDialog()
{
    if (!m_editDialog) {
        m_editDialog = new Tfamily_edit_frm(context(), this);
        connect(m_editDialog, &MemberDialog::memberSaved, this, [this] { rerunList(); });
        connect(m_editDialog, &MemberDialog::locateMember, this,
                [this](const QString &name) { locate(QStringLiteral("member_name"), name); });
    }
    return m_editDialog;
}

void Tfamily_frm::addNew()
{
    Tfamily_add_frm *dialog = addDialog();
    // prepare() runs before show(), so every opening starts from blank fields and today's dates;
    // raise and activate bring a dialog that is already open to the front.
    dialog->prepare();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void Tfamily_frm::editCurrent()
{
    // Without a current row, no dialog opens.
    const int row = currentRow();
    if (row < 0)
        return;
    const SqlRowsModel &rows = model();
    m_editedRow.code = rows.value(row, QStringLiteral("member_cd")).toString();
    m_editedRow.name = rows.value(row, QStringLiteral("member_name")).toString();
    m_editedRow.sexName = rows.value(row, QStringLiteral("sex_name")).toString();
    m_editedRow.enabled = rows.value(row, QStringLiteral("enable_flag")).toInt() == 1;
    m_editedRow.remark = rows.value(row, QStringLiteral("remark")).toString();
    // Only the first ten characters, the date part of an ISO date-time text, are parsed. Text that
    // doesn't parse gives an invalid QDate, and the edit dialog replaces an invalid birthday with
    // its default.
    m_editedRow.createDate = QDate::fromString(
        rows.value(row, QStringLiteral("create_date")).toString().left(10), Qt::ISODate);
    m_editedRow.birthday = QDate::fromString(
        rows.value(row, QStringLiteral("birthday")).toString().left(10), Qt::ISODate);
    m_editedRow.relation = rows.value(row, QStringLiteral("member_relation_cd")).toString();
    Tfamily_edit_frm *dialog = editDialog();
    dialog->prepare(m_editedRow);
    // Unlike the add dialog, this one is modal. The button states are refreshed after it closes,
    // because a save may have moved the cursor.
    dialog->exec();
    refreshButtonStates();
}

void Tfamily_frm::deleteCurrent()
{
    deleteWith([this](const QString &code) { return m_store.deleteBlocker(code); },
               [this](const QString &code) {
                   // "2" with the code and empty or zero values for everything else is the delete
                   // case of setFamily; the add and edit dialogs use "0" and "1".
                   return m_store.setFamily(QStringLiteral("2"), code, QString(), QString(),
                                            QString(), QDate(), QString(), 0);
               });
}
