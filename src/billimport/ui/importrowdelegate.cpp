/*
 * Gives the preview table a drop-down editor that shows names and keeps each code as item data, or
 * the default editor when the model is no ImportPreviewModel. createEditor fills the list by
 * column, setEditorData selects the cell's current code, and setModelData writes the chosen code
 * back through EditRole.
 */
#include "billimport/ui/importrowdelegate.h"

#include "billimport/ui/importpreviewmodel.h"

#include <QComboBox>
#include <QTimer>

namespace {

const ImportPreviewModel *previewModel(const QModelIndex &index)
{
    return qobject_cast<const ImportPreviewModel *>(index.model());
}

} // namespace

QWidget *ImportRowDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    const ImportPreviewModel *model = previewModel(index);
    if (!model)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *list = new QComboBox(parent);
    list->setMaxVisibleItems(20);
    // Only categories whose typeCode equals the row's TypeCodeRole value are offered.
    if (index.column() == ImportPreviewModel::Category) {
        const QString typeCode = index.data(ImportPreviewModel::TypeCodeRole).toString();
        for (const BookableCategory &category : model->proposer().categories()) {
            if (category.typeCode == typeCode)
                list->addItem(category.label(), category.code);
        }
    } else if (index.column() == ImportPreviewModel::Purse || index.column() == ImportPreviewModel::ToPurse) {
        // The first item carries an empty code, with the label purseLabel gives it for this
        // preview.
        list->addItem(BillImporter::purseLabel(model->preview(), QString()), QString());
        for (const Purse &purse : model->preview().purses)
            list->addItem(purse.name, purse.code);
    } else {
        // Any column besides these gets a blank item with an empty code, then the members by name.
        list->addItem(QString(), QString());
        for (const auto &[code, name] : model->members())
            list->addItem(name, code);
    }
    // The cell was clicked to choose: the list opens at once, and a choice is taken at once.
    connect(list, &QComboBox::activated, this, &ImportRowDelegate::commitAndClose);
    // Deferred to the event loop, so the popup opens once the view has placed and shown the
    // editor.
    QTimer::singleShot(0, list, &QComboBox::showPopup);
    return list;
}

void ImportRowDelegate::commitAndClose()
{
    auto *list = qobject_cast<QComboBox *>(sender());
    if (!list)
        return;
    // commitData comes before closeEditor so the choice reaches the model before the editor goes.
    emit commitData(list);
    emit closeEditor(list);
}

void ImportRowDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *list = qobject_cast<QComboBox *>(editor);
    if (!list)
        return QStyledItemDelegate::setEditorData(editor, index);
    // findData gives -1 when no item holds the cell's code, leaving nothing selected.
    list->setCurrentIndex(list->findData(index.data(Qt::EditRole)));
}

void ImportRowDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    auto *list = qobject_cast<QComboBox *>(editor);
    if (!list)
        return QStyledItemDelegate::setModelData(editor, model, index);
    // With nothing selected the cell is left as it was.
    if (list->currentIndex() >= 0)
        model->setData(index, list->currentData(), Qt::EditRole);
}
