#pragma once

#include "data/entrykind.h"
#include "upgrader/dataset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

// How one data set is copied: what is deleted in the new file, which columns are read from
// the old file and how each value is stored. One table of these drives one copy routine.
struct DataSetPlan
{
    enum class Value {
        Text,
        Number,
        EntryAmount, // an amount an entry can be booked with, or the row is left out
        Date,       // yyyy-MM-dd
        DateTime,   // yyyy-MM-dd HH:mm:ss
        MemberCode, // old files name the member; the new file holds the member's code
    };

    struct Column
    {
        QString oldName;
        QString newName;
        Value value;
    };

    DataSet set;
    QString oldTable;
    QString newTable;
    QString deleteStatement;
    // The new key column and the sequence its keys come from; empty when old codes are kept.
    QString keyColumn;
    QString keySequence;
    // Entries are written by the bulk entry writer, with keys from their own sequence.
    std::optional<EntryKind> entryKind;
    // Only old rows whose column holds an entry type ("ZC" or "SR") are copied.
    QString entryTypeColumn;
    QList<Column> columns;
    // Columns written with the same value in every row.
    QList<QPair<QString, QVariant>> fixedValues;
    // Tasks: the old column that tells entry tasks from the backup task, read where the old
    // file has it. The backup task is not copied as a task: the new file has its own.
    QString taskTypeColumn;

    QStringList oldColumnNames() const;
    // Where the column of that new name is in columns, and so in each old row; -1 if nowhere.
    int columnIndex(const QString &newName) const;

    static const DataSetPlan &of(DataSet set);

    // The value as the new column stores it, or nothing when the old value does not fit.
    // Member codes are resolved by the caller and pass through as text; an entry amount
    // outside the one rule for entries does not fit.
    static std::optional<QVariant> converted(Value kind, const QVariant &old);

    static QString entryTaskType() { return QStringLiteral("JH_01"); }
    static QString backupTaskType() { return QStringLiteral("JH_02"); }
};
