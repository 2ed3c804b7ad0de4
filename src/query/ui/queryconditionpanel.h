#pragma once

#include "data/result.h"
#include "query/entryquery.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;

// The condition panel of a query window: period, amount range, big and small category,
// family member, remark keyword and purse, with "查询", "重置" and "清空".
class QueryConditionPanel : public QWidget
{
    Q_OBJECT
public:
    QueryConditionPanel(EntryQuery &query, QWidget *parent = nullptr);

    // The lists as the window opens: ranked big categories and members, each followed by
    // "全部", which is selected.
    void fillLists();
    EntryQuery::Conditions conditions() const;
    // Shows the conditions; a name that is not in its list leaves that list without a
    // selection. The small list is refilled for the big category first.
    void setConditions(const QString &bigName, const QString &smallName, const QString &remark,
                       const QString &memberName, double endAmount, double beginAmount,
                       const QDate &endDate, const QDate &beginDate);
    void focusField(EntryQuery::Check::Field field);
    // Selects the purse condition (a code, empty for "全部", EntryQuery::noPurse()).
    void setPurse(const QString &purse);

signals:
    void searchRequested();
    void resetRequested();
    void clearRequested();

private:
    void bigPicked();
    static void fill(QComboBox *list, const Result<QStringList> &names, const QString &selection);

    EntryQuery &m_query;
    QDateEdit *m_begin = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_beginAmount = nullptr;
    QLineEdit *m_endAmount = nullptr;
    QComboBox *m_big = nullptr;
    QComboBox *m_small = nullptr;
    QComboBox *m_member = nullptr;
    QLineEdit *m_remark = nullptr;
    QComboBox *m_purse = nullptr;
};
