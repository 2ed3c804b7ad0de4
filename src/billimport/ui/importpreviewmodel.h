#pragma once

#include "billimport/billimporter.h"
#include "billimport/categoryproposer.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>

// The preview as a table: a tick, date, in or out, amount (what is booked, refunds taken off),
// category, member, remark and why.
// The category, member and purses take codes through Qt::EditRole; a category picked for one
// row is taken by the other rows of that counterparty that the user has not decided yet, a
// purse by the other rows of that payment text. A transfer shows its from-end as the purse
// and its to-end beside it.
class ImportPreviewModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Tick, Date, Direction, Amount, Category, Member, Purse, ToPurse, Remark, Note, ColumnCount };
    // The codes a row's category may take: the categories of its kind.
    static constexpr int TypeCodeRole = Qt::UserRole + 1;

    ImportPreviewModel(ImportPreview preview, CategoryProposer proposer,
                       QList<QPair<QString, QString>> members, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    const ImportPreview &preview() const { return m_preview; }
    const CategoryProposer &proposer() const { return m_proposer; }
    const QList<QPair<QString, QString>> &members() const { return m_members; }

    void setAllTicked(bool ticked);
    // Proposes again for the rows the user has not decided, after the rules changed.
    void setProposer(CategoryProposer proposer);

    int tickedCount() const;
    // Ticked rows that still have no category.
    int uncategorisedCount() const;

signals:
    void countsChanged();

private:
    QString memberName(const QString &code) const;
    QString noteOf(int row) const;
    void rowsChanged(int first, int last);
    bool setPurse(int row, int column, const QString &code);

    ImportPreview m_preview;
    CategoryProposer m_proposer;
    QList<QPair<QString, QString>> m_members; // (code, name)
};
