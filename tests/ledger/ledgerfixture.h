#pragma once

#include "data/entrykind.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class AppContext;
class TestHome;

// Rows written straight into a test ledger, bypassing the store under test.
namespace LedgerFixture {

struct Entry
{
    Entry(EntryKind kind, QString number, QDate date, QDateTime created,
          QString item = QStringLiteral("ZC_0101"), double amount = 10, QString member = {},
          QString remark = {}, QString isauto = QStringLiteral("0"),
          QString account = QStringLiteral("ZH_001"))
        : kind(kind), number(std::move(number)), date(date), created(std::move(created)),
          item(std::move(item)), amount(amount), member(std::move(member)),
          remark(std::move(remark)), isauto(std::move(isauto)), account(std::move(account))
    {
    }
    EntryKind kind;
    QString number;
    QDate date;
    QDateTime created;
    QString item; // ZC_0101 is 餐饮-->早餐
    double amount;
    QString member;
    QString remark;
    QString isauto;
    QString account;
};

void addEntry(TestHome &home, const Entry &entry);
// Sets the counter of a sequence, as if its numbers up to value had been drawn.
void setCounter(TestHome &home, const QString &sequence, int value);
void addMember(TestHome &home, const QString &code, const QString &name, int enabled = 1);
// A second account, ZH_002 "隔壁".
void addSecondAccount(TestHome &home);
// The category code of a name.
QString itemCode(TestHome &home, const QString &name);
int count(TestHome &home, const QString &table);
// Makes every insert into the table fail while it exists (a BEFORE INSERT trigger), or only
// the inserts whose amount equals onlyAmount.
void failInserts(TestHome &home, const QString &table, double onlyAmount = -1);

// Counts the reminder stops instead of ending processes, for the lifetime of the object.
class ReminderStops
{
public:
    explicit ReminderStops(AppContext &context);
    int count = 0;

private:
    QObject m_subscription;
};

} // namespace LedgerFixture
