/*
 * Fills drop-down lists from two sources: the database through PickList::names, with any failure
 * reported through the shared Prompt, or a caller-given list of fixed texts. Both functions end
 * with a definite current entry, or with no entry selected.
 */
#include "data/ui/comboboxfill.h"

#include "data/picklist.h"
#include "data/ui/prompt.h"

#include <QComboBox>

void ComboBoxFill::SetDataToComboBox(const AppContext &context, const QString &type,
                                     const QString &dialogCode, QComboBox *list,
                                     const QString &statement, const QString &parentCode,
                                     const QString &accountName)
{
    list->clear();
    const Result<QStringList> names =
        PickList::names(context, type, dialogCode, statement, parentCode, accountName);
    if (Prompt::instance().succeeded(names))
        list->addItems(*names);
    // An empty result selects -1, so currentText() is empty and the tool tip is cleared as well.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    list->setToolTip(list->currentText());
}

void ComboBoxFill::constDataToCombobox(int keep, int position, QComboBox *list,
                                       const QString &selection, int lastIndex,
                                       const QStringList &texts)
{
    if (keep == 0)
        list->clear();
    // A lastIndex past the end is capped: lastIndex 5 with three texts adds three entries, and a
    // negative lastIndex adds none.
    const int count = qMin(lastIndex + 1, int(texts.size()));
    for (int i = 0; i < count; ++i) {
        if (position == -1)
            list->addItem(texts[i]);
        else
            list->insertItem(position, texts[i]);
    }
    // findText gives -1 when nothing matches, which leaves no entry selected.
    list->setCurrentIndex(list->findText(selection, Qt::MatchExactly | Qt::MatchCaseSensitive));
}
