#pragma once

#include "data/appclock.h"
#include "data/appcontext.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <memory>

// The ledger a benchmark measures on: a program folder of its own, the application clock
// fixed on a Wednesday in the middle of a month, and the first account logged in. What the
// household holds is each benchmark's own.
struct BenchmarkLedger
{
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;

    static QDate today() { return {2026, 6, 17}; }

    bool open()
    {
        AppClock::setFixed(QDateTime(today(), QTime(10, 30)));
        context = std::make_unique<AppContext>(dir.path());
        if (context->start() != AppContext::StartStatus::Ready)
            return false;
        Session &session = context->session();
        session.accountCode = QStringLiteral("ZH_001");
        session.accountName = QStringLiteral("我的家庭");
        session.loggedIn = true;
        return true;
    }
};
