#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDate>
#include <QString>
#include <QStringList>

class AppContext;

// A family member as the member list shows it; the edit dialog is filled from it.
struct MemberRow
{
    QString code;
    QString name;
    QString sexName; // "未知" when the sex code names no dictionary entry
    bool enabled = true;
    QString remark;
    QDate createDate;
    QDate birthday;
    QString relation;
};

// Writes and reads the family members (t_sys_family). Every write is one parameterised
// statement; a failure ("数据库异常！请联系软件开发者") leaves nothing written. Writes are
// announced through the context's change notifier.
class FamilyStore
{
public:
    explicit FamilyStore(AppContext &context);

    // Operation "0" inserts under a new "CY" code (the code argument is ignored, the new code
    // comes back through newCode); "1" rewrites the member of that code; "2" deletes it. The
    // creation date becomes today on insert and update. False for an unknown operation.
    Result<bool> setFamily(const QString &operation, const QString &code, const QString &name,
                   const QString &sexCode, const QString &relation, const QDate &birthday,
                   const QString &remark, int enabled, QString *newCode = nullptr) const;

    // The message that forbids deleting the member (an entry names it), or empty text.
    Result<QString> deleteBlocker(const QString &code) const;

    // Whether a member has that name (compared without spaces).
    Result<bool> nameTaken(const QString &name) const;

    // The names of the sex entries of the dictionary, and the code of one ("XB_00" when the
    // name is none of them).
    Result<QStringList> sexNames() const;
    Result<QString> sexCode(const QString &sexName) const;

    // The member window's list, all members or those whose name contains the search text
    // (compared without spaces, typed % and _ taken literally), in code order.
    SqlStatement displayStatement(const QString &nameContains = QString()) const;

private:
    AppContext &m_context;
};
