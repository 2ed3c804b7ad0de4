#pragma once

#include "data/result.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QComboBox;
class QWidget;

// The two drop-down lists a set-up wizard picks a category with: big_item_cmb for the big
// categories and item_cmb for the small ones under the big one shown. Each entry keeps its
// category's code beside its name, so two small categories of one name under different big
// ones stay apart. Each list's tool tip names its choice, or says why it is empty.
class CategoryLists
{
public:
    using CodeNames = QList<QPair<QString, QString>>; // (code, name)
    // The categories under a parent code ("0" for the big ones).
    using Children = std::function<Result<CodeNames>(const QString &parentCode)>;

    // The lists belong to owner, which puts them in its layout.
    CategoryLists(QWidget *owner, Children children);
    CategoryLists(const CategoryLists &) = delete;
    CategoryLists &operator=(const CategoryLists &) = delete;

    QComboBox *bigList() const { return m_big; }
    QComboBox *smallList() const { return m_small; }

    // Reads the big categories afresh, the first one chosen, and the small ones under it. A
    // database failure is shown and leaves the list empty.
    void fill();

    // The small category when one is chosen, else the big one (a big category without small
    // ones stands for itself); empty when there is none.
    QString chosenCode() const;
    QString chosenName() const;
    QString bigName() const;

private:
    void fillSmall();
    QComboBox *chosenList() const;

    Children m_children;
    QComboBox *m_big = nullptr;
    QComboBox *m_small = nullptr;
};
