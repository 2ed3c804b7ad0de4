#pragma once

#include "data/appcontext.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// A fresh program folder with a new ledger, a fixed application clock and the first account
// logged in, for one test. The clock returns to normal when the fixture goes away.
class TestHome
{
public:
    // The default moment is a Wednesday in the middle of a month.
    explicit TestHome(const QDateTime &now = defaultNow(), bool startLedger = true);
    ~TestHome();

    static QDateTime defaultNow() { return QDateTime(QDate(2026, 6, 17), QTime(10, 30, 0)); }

    AppContext &context() { return *m_context; }
    QString home() const { return m_dir.path(); }

    // Runs a statement with positional values and returns the first column of the first row.
    QVariant scalar(const QString &statement, const QVariantList &values = {});
    // Runs a statement with positional values; fails the calling test on error.
    bool exec(const QString &statement, const QVariantList &values = {});

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppContext> m_context;
};
