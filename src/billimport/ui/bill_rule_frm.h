#pragma once

#include "billimport/billmemory.h"
#include "billimport/categoryproposer.h"
#include "data/ui/appdialog.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

// "账单分类规则": the user's rules, first fitting one wins; a new one is proposed from the
// preview row the user stood on.
class Tbill_rule_frm : public AppDialog
{
    Q_OBJECT
public:
    Tbill_rule_frm(AppContext &context, QList<BookableCategory> categories,
                   QList<QPair<QString, QString>> members, const BillRule &proposed,
                   QWidget *parent = nullptr);

    // Whether a rule was added or removed.
    bool changed() const { return m_changed; }

    void addRule();
    void removeCurrentRule();

private:
    void showRules();
    QString categoryLabel(const QString &code) const;

    QList<BookableCategory> m_categories;
    QList<QPair<QString, QString>> m_members;
    QList<BillRule> m_rules;
    QLineEdit *m_contains = nullptr;
    QComboBox *m_category = nullptr;
    QComboBox *m_member = nullptr;
    QTableWidget *m_list = nullptr;
    bool m_changed = false;
};
