/*
 * Keeps a small-category combo box in step with a big one: choosing a big category refills the
 * small list from the children callback, and each list's tool tip follows its choice. Filling
 * blocks signals, so fill() calls fillSmall itself once the big list is ready.
 */
#include "data/ui/categorylists.h"

#include "data/datatr.h"
#include "data/ui/prompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

namespace {

void showChoiceAsTip(QComboBox *list, const QString &whenEmpty)
{
    list->setToolTip(list->count() > 0 ? list->currentText() : whenEmpty);
}

void fillList(QComboBox *list, const CategoryLists::CodeNames &categories)
{
    // Without the blocker, clearing and refilling the big list would refill the small one at every
    // step.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto &[code, name] : categories)
        list->addItem(name, code);
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

QString noBigCategories()
{
    return DataTr::tr("没有任何数据,请先进行有效设置!");
}

QString noSmallCategories()
{
    return DataTr::tr("所选的科目大类下面没有任何数据,请先进行有效设置!");
}

} // namespace

CategoryLists::CategoryLists(QWidget *owner, Children children)
    : m_children(std::move(children))
{
    m_big = new QComboBox(owner);
    m_big->setObjectName(QStringLiteral("big_item_cmb"));
    m_small = new QComboBox(owner);
    m_small->setObjectName(QStringLiteral("item_cmb"));
    // The connection lives with the combo box, so it ends when the owner deletes the box.
    QObject::connect(m_big, &QComboBox::currentIndexChanged, m_big, [this] { fillSmall(); });
    QObject::connect(m_small, &QComboBox::currentIndexChanged, m_small,
                     [this] { showChoiceAsTip(m_small, noSmallCategories()); });
}

void CategoryLists::fill()
{
    fillList(m_big, Prompt::instance().valueOr(m_children(QStringLiteral("0"))));
    fillSmall();
}

void CategoryLists::fillSmall()
{
    showChoiceAsTip(m_big, noBigCategories());
    CodeNames smallOnes;
    const QString bigCode = m_big->currentData().toString();
    // An empty big list gives no code, so no query is made and the small list is emptied.
    if (!bigCode.isEmpty())
        smallOnes = Prompt::instance().valueOr(m_children(bigCode));
    fillList(m_small, smallOnes);
    showChoiceAsTip(m_small, noSmallCategories());
}

QComboBox *CategoryLists::chosenList() const
{
    // An empty small list has no current text, so the big category becomes the choice.
    return m_small->currentText().isEmpty() ? m_big : m_small;
}

QString CategoryLists::chosenCode() const
{
    return chosenList()->currentData().toString();
}

QString CategoryLists::chosenName() const
{
    return chosenList()->currentText();
}

QString CategoryLists::bigName() const
{
    return m_big->currentText();
}
