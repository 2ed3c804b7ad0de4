/*
 * Builds the category form's controls into the caller's form layout and returns them in a
 * CategoryForm, so the dialogs can read them and set their focus. The sort combo offers weights
 * from 1 down to 0 but also accepts typed values. The remark memo is cut to maxRemarkCharacters as
 * the user types.
 */
#include "masterdata/ui/categoryform.h"

#include "masterdata/masterdatatr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

// A memo has no length limit of its own: cut what goes past the limit, as a line edit would.
void limitLength(QPlainTextEdit *memo, int maxCharacters)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxCharacters] {
        const QString text = memo->toPlainText();
        // Counts QString characters, not GBK bytes.
        if (text.size() <= maxCharacters)
            return;
        // Setting the text fires textChanged again, but the shortened text is within the limit, so
        // that call returns at once. Moving to the end keeps the cursor after the last character
        // kept.
        memo->setPlainText(text.left(maxCharacters));
        memo->moveCursor(QTextCursor::End);
    });
}
} // namespace

QStringList CategoryForm::sortWeights()
{
    QStringList weights;
    // Counting in whole tenths avoids floating-point drift in the loop: 10 down to 0 gives "1",
    // "0.9", down to "0.1" and "0".
    for (int tenths = 10; tenths >= 0; --tenths)
        weights << QString::number(tenths / 10.0);
    return weights;
}

CategoryForm CategoryForm::build(QWidget *owner, QFormLayout *layout)
{
    CategoryForm form;
    form.type = new QComboBox(owner);
    form.type->setObjectName(QStringLiteral("item_type_cmb"));
    form.parent = new QComboBox(owner);
    form.parent->setObjectName(QStringLiteral("parent_item_cmb"));
    form.name = new QLineEdit(owner);
    form.name->setObjectName(QStringLiteral("item_name_edt"));
    form.sort = new QComboBox(owner);
    form.sort->setObjectName(QStringLiteral("sort_cmb"));
    form.sort->setEditable(true);
    form.sort->addItems(sortWeights());
    form.limit = new QLineEdit(owner);
    form.limit->setObjectName(QStringLiteral("max_value_edt"));
    form.remark = new QPlainTextEdit(owner);
    form.remark->setObjectName(QStringLiteral("remark"));
    // Tab moves the focus on instead of typing a tab into the remark.
    form.remark->setTabChangesFocus(true);
    form.remark->setFixedHeight(70);
    limitLength(form.remark, maxRemarkCharacters);

    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(form.limit);
    limitRow->addWidget(new QLabel(MasterDataTr::tr("0表示不受限制"), owner));

    layout->addRow(MasterDataTr::tr("科目类型："), form.type);
    layout->addRow(MasterDataTr::tr("父科目名称："), form.parent);
    layout->addRow(MasterDataTr::tr("科目名称："), form.name);
    layout->addRow(MasterDataTr::tr("排序权重："), form.sort);
    layout->addRow(MasterDataTr::tr("录入最大值："), limitRow);
    layout->addRow(MasterDataTr::tr("备注："), form.remark);
    return form;
}
