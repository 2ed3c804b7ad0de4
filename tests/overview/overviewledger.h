#pragma once

#include "data/entrykind.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class TestHome;

// Entries and categories written straight into a test ledger for the overview tests, each
// entry also kept here, so that a test sums what it expects without the ledger's statements.
class OverviewLedger
{
public:
    struct Entry
    {
        EntryKind kind;
        QString categoryCode;
        QDate date;
        double amount;
        QString account;
        QString number;
    };

    explicit OverviewLedger(TestHome &home);

    // A top-level category, or a sub-category when a parent is given.
    void addCategory(const QString &code, const QString &name, const QString &parent = {});
    // An entry of the logged-in account (ZH_001) unless another is given; entries booked
    // later are newer on the same day.
    void book(EntryKind kind, const QString &categoryCode, const QDate &date, double amount,
              const QString &account = QStringLiteral("ZH_001"));
    void addRule(const QString &number, const QString &categoryCode, const QString &unit,
                 double limit, const QString &wayFlag = QStringLiteral("1"), int warned = 0);

    // Runs the bookings of `work` as one write, so that a large fixture is quick to make.
    void inOneWrite(const std::function<void()> &work);

    // The account's total of the entries that pass.
    double sum(const std::function<bool(const Entry &)> &take,
               const QString &account = QStringLiteral("ZH_001")) const;
    double sum(EntryKind kind, const QDate &from, const QDate &to,
               const QString &account = QStringLiteral("ZH_001")) const;
    const QList<Entry> &entries() const { return m_entries; }

private:
    TestHome &m_home;
    QList<Entry> m_entries;
};
