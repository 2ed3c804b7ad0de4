#pragma once

#include <QString>

// One entry as the lists show it; an edit dialog is filled from the row its opener copied.
struct EntryRow
{
    QString number;       // ZC12 / SR7
    QString createdAt;    // time of entry, yyyy-MM-dd HH:mm:ss
    QString date;         // day of the entry, yyyy-MM-dd
    QString fullItemName; // big category + "-->" + small category, or the one name
    double amount = 0;
    QString memberName;
    QString accountName;
    QString remark;
    QString purseName; // empty: booked in no purse ("未指定")

    // The halves of the full category name: before "-->" (the whole name when there is no
    // "-->") and after it (empty when there is none).
    QString bigItemName() const;
    QString smallItemName() const;

    static QString categorySeparator() { return QStringLiteral("-->"); }
};
