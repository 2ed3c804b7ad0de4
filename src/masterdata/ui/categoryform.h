#pragma once

#include <QStringList>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The fields the category add and edit dialogs share, laid out in a form with their labels.
struct CategoryForm
{
    QComboBox *type = nullptr;   // item_type_cmb
    QComboBox *parent = nullptr; // parent_item_cmb
    QLineEdit *name = nullptr;   // item_name_edt
    QComboBox *sort = nullptr;   // sort_cmb, editable, 1 down to 0 in steps of 0.1
    QLineEdit *limit = nullptr;  // max_value_edt
    QPlainTextEdit *remark = nullptr;

    static constexpr int maxRemarkCharacters = 200;

    // Creates the fields as children of owner and adds them to the layout.
    static CategoryForm build(QWidget *owner, QFormLayout *layout);
    static QStringList sortWeights();
};
