/*
 * Builds a per-test program folder in a QTemporaryDir with a fixed AppClock, and an AppContext
 * whose ledger name is distinct for each instance. It can also start the ledger and log in account
 * ZH_001. scalar and exec run prepared statements with positional bindings on the context's
 * database connection.
 */
#include "common/testhome.h"

#include "data/appclock.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

TestHome::TestHome(const QDateTime &now, bool startLedger)
{
    AppClock::setFixed(now);
    // Shared by every fixture in the program, so the ledgers are named test-ledger-1,
    // test-ledger-2 and so on.
    static int serial = 0;
    m_context = std::make_unique<AppContext>(m_dir.path(),
                                             QStringLiteral("test-ledger-%1").arg(++serial));
    if (!startLedger)
        return;
    if (m_context->start() != AppContext::StartStatus::Ready)
        qFatal("test ledger could not be created in %s", qPrintable(m_dir.path()));
    Session &session = m_context->session();
    session.accountCode = QStringLiteral("ZH_001");
    session.accountName = QStringLiteral("我的家庭");
    session.loggedIn = true;
}

TestHome::~TestHome()
{
    m_context.reset();
    // An invalid QDateTime is what gets passed to clear the fixed clock, after the context is
    // destroyed.
    AppClock::setFixed(QDateTime());
}

QVariant TestHome::scalar(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(m_context->database().connection());
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        // A failed statement only logs a warning and returns a null QVariant, the same as a query
        // that returns no row.
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

bool TestHome::exec(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(m_context->database().connection());
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec()) {
        const QByteArray why = (statement + QStringLiteral(": ") + query.lastError().text()).toUtf8();
        // Marks the running test as failed at this location.
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        return false;
    }
    return true;
}
