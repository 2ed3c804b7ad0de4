#pragma once

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/database.h"
#include "ledger/demoledger.h"
#include "purse/samplepurses.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

// The ledger a benchmark measures on: a program folder of its own, the application clock
// fixed on a Wednesday in the middle of a month, and the first account logged in. The
// household is the thirty-year sample, the size the speed goals are set for; what a
// benchmark adds to it is its own.
struct BenchmarkLedger
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    qint64 entries = 0;

    // The thirty-year sample holds about 115,000 entries; far fewer means it was not made
    // as meant, and every figure measured on it would flatter.
    static constexpr qint64 fewestSampleEntries = 100'000;

    static QDate today() { return {2026, 6, 17}; }

    bool open()
    {
        AppClock::setFixed(QDateTime(today(), QTime(10, 30)));
        context = std::make_unique<AppContext>(dir.path());
        if (context->start() != AppContext::StartStatus::Ready)
            return fail("the ledger could not be opened");
        Session &session = context->session();
        session.accountCode = QStringLiteral("ZH_001");
        session.accountName = QStringLiteral("我的家庭");
        session.loggedIn = true;
        return true;
    }

    // Opens the ledger and fills it with the thirty-year sample household, once per run of
    // the benchmark program. `beforeFill` adds what the sample should book on as well (more
    // categories, say). Says on the error stream why it fails.
    template<typename BeforeFill>
    bool openSample(BeforeFill beforeFill)
    {
        if (!open())
            return false;
        if (!beforeFill())
            return fail("the ledger could not be prepared for the sample");
        if (const Result<> filled = DemoLedger::fill(*context, DemoLedger::maxYears); !filled)
            return fail(qPrintable(filled.failure().text));
        if (const Result<> purses = SamplePurses::add(*context); !purses)
            return fail(qPrintable(purses.failure().text));
        entries = count(QStringLiteral("SELECT (SELECT count(*) FROM t_payout)"
                                       " + (SELECT count(*) FROM t_income)"));
        if (entries < fewestSampleEntries) {
            std::fprintf(stderr, "benchmark: the thirty-year sample holds %lld entries, fewer than %lld\n",
                         static_cast<long long>(entries), static_cast<long long>(fewestSampleEntries));
            return false;
        }
        return true;
    }
    bool openSample()
    {
        return openSample([] { return true; });
    }

    // The line above the figures that says what they were measured on.
    void describe() const
    {
        benchmark::AddCustomContext("ledger", "thirty-year sample household, " + std::to_string(entries)
                                                  + " entries");
    }

    qint64 count(const QString &statement) const
    {
        QSqlQuery query(context->database().connection());
        return query.exec(statement) && query.next() ? query.value(0).toLongLong() : -1;
    }

    static bool fail(const char *why)
    {
        std::fprintf(stderr, "benchmark: %s\n", why);
        return false;
    }
};
