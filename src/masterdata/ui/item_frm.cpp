/*
 * Shows categories in MasterListWindow's grid, with four filter lists: type, big category, small
 * category and state. The type and big lists cascade: choosing a type rebuilds the big list, and
 * that rebuilds the small list. Each of these choices is stored in m_filter when it is made;
 * search() adds only the small and state choices before running the store's statement. The new
 * button adds a small or a big category. The add and edit dialogs are created once, run modally,
 * and report saved or found codes back so the list reruns and the cursor moves.
 */
#include "masterdata/ui/item_frm.h"

#include "data/picklist.h"
#include "data/ui/prompt.h"
#include "data/ui/sqlrowsmodel.h"
#include "masterdata/ui/item_add_frm.h"
#include "masterdata/ui/item_edit_frm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {
// This is the item data of every "all" entry, and the value m_filter holds for any filter that is
// switched off.
const QString noFilter = QStringLiteral("-1");
} // namespace

Titem_frm::Titem_frm(AppContext &context, QWidget *parent)
    : MasterListWindow(context, {tr("修改"), tr("数据导出")}, parent), m_store(context)
{
    setObjectName(QStringLiteral("Titem_frm"));
    setWindowTitle(tr("财务科目"));

    auto *menu = new QMenu(this);
    QAction *small = menu->addAction(tr("新增子类型"));
    small->setObjectName(QStringLiteral("N3"));
    QAction *big = menu->addAction(tr("新增父类型"));
    big->setObjectName(QStringLiteral("N4"));
    // MenuButtonPopup keeps the button's own click, which goes to addNew() and so adds a small
    // category, while the button's arrow opens this menu.
    newButton()->setMenu(menu);
    newButton()->setPopupMode(QToolButton::MenuButtonPopup);
    connect(small, &QAction::triggered, this, [this] { addCategory(false); });
    connect(big, &QAction::triggered, this, [this] { addCategory(true); });

    setSearchPanel(buildSearchPanel(), 43);

    SqlRowsModel &rows = model();
    const QList<QPair<QString, QString>> columns = {
        {QStringLiteral("item_cd"), tr("科目编号")},
        {QStringLiteral("item_name"), tr("科目名称")},
        {QStringLiteral("parent_item_cd"), tr("父科目编号")},
        {QStringLiteral("parent_item_name"), tr("父科目名称")},
        {QStringLiteral("item_type_cd"), tr("科目类型编号")},
        {QStringLiteral("item_type_name"), tr("科目类型")},
        {QStringLiteral("max_value"), tr("科目录入最大值 ")},
        {QStringLiteral("sort_height"), tr("排序权重")},
        {QStringLiteral("is_auto"), tr("自动录入")},
        {QStringLiteral("enable_name"), tr("是否禁用")},
        {QStringLiteral("item_remark"), tr("备注")},
    };
    QStringList shown;
    for (const auto &column : columns) {
        rows.setTitle(column.first, column.second);
        shown << column.first;
    }
    rows.setShownColumns(shown);
    // max_value is registered as an amount column; the sort weight is not.
    rows.setAmountColumn(QStringLiteral("max_value"));
}

QWidget *Titem_frm::buildSearchPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    const auto addList = [&](const QString &label, const QString &name) {
        row->addWidget(new QLabel(label, panel));
        auto *list = new QComboBox(panel);
        list->setObjectName(name);
        list->setMinimumWidth(110);
        row->addWidget(list);
        return list;
    };
    // The four lists start empty; init() fills them.
    m_type = addList(tr("科目类型："), QStringLiteral("item_type_cmb"));
    m_big = addList(tr("科目大类："), QStringLiteral("big_item_cmb"));
    m_small = addList(tr("科目小类："), QStringLiteral("item_cmb"));
    m_enabled = addList(tr("状态："), QStringLiteral("enable_cmb"));
    auto *search = new QPushButton(tr("检索"), panel);
    search->setObjectName(QStringLiteral("search_btn"));
    row->addWidget(search);
    row->addStretch(1);

    // activated fires only when the user picks an entry, so the clear and add calls in these
    // handlers and in init() never trigger them.
    connect(m_type, &QComboBox::activated, this, &Titem_frm::typeChanged);
    connect(m_big, &QComboBox::activated, this, &Titem_frm::bigChanged);
    // The small and state lists have no handler; search() reads them when it runs.
    connect(search, &QPushButton::clicked, this, &Titem_frm::search);
    return panel;
}

void Titem_frm::init()
{
    const QString all = PickList::allEntries();
    m_type->clear();
    m_type->addItem(all, noFilter);
    m_type->addItem(tr("支出"), QStringLiteral("ZC"));
    m_type->addItem(tr("收入"), QStringLiteral("SR"));
    m_type->setCurrentIndex(0);
    m_enabled->clear();
    m_enabled->addItem(tr("禁用"), 0);
    m_enabled->addItem(tr("启用"), 1);
    m_enabled->addItem(all, -1);
    // Index 2 is the "all" entry, added last, so the first listing shows both states.
    m_enabled->setCurrentIndex(2);
    m_big->clear();
    m_big->addItem(all, noFilter);
    m_small->clear();
    m_small->addItem(all, noFilter);
    // Resetting the filter drops choices stored by earlier type and big selections, in line with
    // the lists that were just reset to "all".
    m_filter = ItemStore::Filter();
    runList(m_store.displayStatement(m_filter));
}

void Titem_frm::typeChanged()
{
    m_filter.typeCode = m_type->currentData().toString();
    // A type entry without data also counts as no filter.
    if (m_filter.typeCode.isEmpty())
        m_filter.typeCode = noFilter;
    m_big->clear();
    if (m_filter.typeCode != noFilter) {
        // These are the big categories of the chosen type, the ones with parent "0"; when the type
        // is "all", none are listed.
        for (const auto &big : Prompt::instance().valueOr(
                 m_store.children(m_filter.typeCode, QStringLiteral("0"))))
            m_big->addItem(big.second, big.first);
    }
    // The "all" entry goes last and is selected, so after a type change the big filter is off. For
    // example, a type with three big categories gives four entries, with index 3 selected.
    // bigChanged() then rebuilds the small list to match.
    m_big->addItem(PickList::allEntries(), noFilter);
    m_big->setCurrentIndex(m_big->count() - 1);
    bigChanged();
}

void Titem_frm::bigChanged()
{
    // When the list has no current entry, the big filter is off.
    m_filter.bigCode = m_big->currentIndex() >= 0 ? m_big->currentData().toString() : noFilter;
    m_small->clear();
    if (m_filter.bigCode != noFilter) {
        // The small categories are the children of the chosen big category, within the type stored
        // in the filter.
        for (const auto &small :
             Prompt::instance().valueOr(m_store.children(m_filter.typeCode, m_filter.bigCode)))
            m_small->addItem(small.second, small.first);
    }
    // As in the big list, "all" comes last and is selected.
    m_small->addItem(PickList::allEntries(), noFilter);
    m_small->setCurrentIndex(m_small->count() - 1);
}

void Titem_frm::search()
{
    // Only the small and state lists are read here. Type and big were stored when they were
    // chosen, so a search without new choices reuses them.
    m_filter.smallCode = m_small->currentIndex() >= 0 ? m_small->currentData().toString()
                                                      : noFilter;
    // -1 means both states; 0 and 1 are the data of 禁用 and 启用.
    m_filter.enabled = m_enabled->currentIndex() >= 0 ? m_enabled->currentData().toInt() : -1;
    runList(m_store.displayStatement(m_filter));
}

QString Titem_frm::exportPrefix() const
{
    return tr("科目数据导出_");
}

void Titem_frm::followDialog(CategoryDialog *dialog)
{
    // categorySaved reruns the list and moves to the saved code; existingCategoryFound only moves
    // the cursor to that code, without a rerun.
    connect(dialog, &CategoryDialog::categorySaved, this, &Titem_frm::showSaved);
    connect(dialog, &CategoryDialog::existingCategoryFound, this,
            [this](const QString &code) { locate(keyColumn(), code); });
}

Titem_add_frm *Titem_frm::addDialog()
{
    if (!m_addDialog) {
        // The dialog is created on first use with this window as its parent, then reused.
        m_addDialog = new Titem_add_frm(context(), this);
        followDialog(m_addDialog);
    }
    return m_addDialog;
}

Titem_edit_frm *Titem_frm::editDialog()
{
    if (!m_editDialog) {
        m_editDialog = new Titem_edit_frm(context(), this);
        followDialog(m_editDialog);
    }
    return m_editDialog;
}

void Titem_frm::showSaved(const QString &code)
{
    rerunList();
    // With an empty code the list is only rerun, and the cursor stays where rerunList() left it.
    if (!code.isEmpty())
        locate(keyColumn(), code);
}

void Titem_frm::addCategory(bool bigCategory)
{
    Titem_add_frm *dialog = addDialog();
    dialog->prepare(bigCategory);
    // exec() makes the add dialog modal, and prepare() before it sets the mode and clears the
    // fields each time.
    dialog->exec();
}

void Titem_frm::addNew()
{
    addCategory(false);
}

void Titem_frm::editCurrent()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const SqlRowsModel &rows = model();
    m_editedRow.code = rows.value(row, QStringLiteral("item_cd")).toString();
    m_editedRow.name = rows.value(row, QStringLiteral("item_name")).toString();
    m_editedRow.parentCode = rows.value(row, QStringLiteral("parent_item_cd")).toString();
    m_editedRow.typeCode = rows.value(row, QStringLiteral("item_type_cd")).toString();
    m_editedRow.limit = rows.value(row, QStringLiteral("max_value")).toDouble();
    m_editedRow.sortWeight = rows.value(row, QStringLiteral("sort_height")).toDouble();
    m_editedRow.remark = rows.value(row, QStringLiteral("item_remark")).toString();
    // Enabled is read from the displayed enable_name text: only "启用" counts as enabled.
    m_editedRow.enabled = rows.value(row, QStringLiteral("enable_name")).toString()
                          == QStringLiteral("启用");
    Titem_edit_frm *dialog = editDialog();
    dialog->prepare(m_editedRow);
    // Button states are refreshed once the modal dialog closes, because a save may have moved the
    // cursor.
    dialog->exec();
    refreshButtonStates();
}

void Titem_frm::deleteCurrent()
{
    deleteWith([this](const QString &code) { return m_store.deleteBlocker(code); },
               [this](const QString &code) {
                   // "2" with the code and empty or zero values is the delete case of setItem.
                   return m_store.setItem(QStringLiteral("2"), code, QString(), QString(),
                                          QString(), 0, 0, QString(), 0);
               });
}

QString Titem_frm::deleteQuestion(int row) const
{
    const SqlRowsModel &rows = model();
    const QString name = rows.value(row, QStringLiteral("item_name")).toString();
    // A parent_item_cd of "0" marks a big category, which is asked about by its name alone. A
    // small one is named with its parent first: parent "A" and item "B" give "A-->B".
    const QString parent = rows.value(row, QStringLiteral("parent_item_cd")).toString() == QLatin1String("0")
                               ? QString()
                               : rows.value(row, QStringLiteral("parent_item_name")).toString();
    return tr("你确认要永久删除科目“%1”吗？")
        .arg(parent.isEmpty() ? name : parent + QStringLiteral("-->") + name);
}

void Titem_frm::refresh()
{
    rerunList();
    // After a refresh the cursor stands on the first code of the second expense category.
    locate(keyColumn(), QStringLiteral("ZC_02"), true);
}
