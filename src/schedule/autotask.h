#pragma once

#include <QDate>
#include <QString>

// One scheduled task (t_sys_autoer) as the engine, the task list, the edit dialog and the
// wizard share it.
struct AutoTask
{
    QString number; // "JH…"
    QString typeCode = QStringLiteral("JH_01"); // "JH_01" entries, "JH_02" the automatic backup
    QString name;
    QString categoryCode;
    QString categoryType; // "ZC" or "SR" as the category table says
    QDate createDate;
    QDate begin;
    QDate end;
    QDate lately; // the last due date run; begin − 1 day for a new task
    QString latelyStatus = QStringLiteral("ZT_01");
    QString unitCode; // "ZQ_01" day, "ZQ_02" week, "ZQ_03" month
    int cycDays = 1;  // weeks or months between runs
    int runDays = 0;  // day tasks: run days of each block, 0 every day
    int pauseDays = 0;
    QString status = QStringLiteral("ZT_01");
    QString accountCode;
    double amount = 0;
    QString memberCode;
    QString remark;
    QString purseCode; // the purse its entries are booked in; empty: none ("未指定")
    // Read along for the windows.
    QString categoryName;
    QString unitName;

    static QString entryTask() { return QStringLiteral("JH_01"); }
    static QString backupTask() { return QStringLiteral("JH_02"); }
};
