#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <QList>
#include <QPair>
#include <QString>

class AppContext;

// A category of the two-level tree (t_sys_item rows of type "ZC" or "SR").
struct CategoryRow
{
    QString code;
    QString name;
    QString parentCode; // "0" for a big category
    QString typeCode;   // "ZC" or "SR"
    double limit = 0;   // 0: no limit
    double sortWeight = 0;
    QString remark;
    bool enabled = true;

    bool isBig() const { return parentCode == QLatin1String("0"); }
};

// Writes and reads the category tree. Every write is one parameterised statement; a failure
// ("数据库异常！请联系软件开发者") leaves nothing written. Writes are announced through the
// context's change notifier.
class ItemStore
{
public:
    using CodeNames = QList<QPair<QString, QString>>;

    explicit ItemStore(AppContext &context);

    // Operation "0" inserts under a new code (the code argument is ignored) and hands the new
    // code back through newCode; "1" rewrites the row of that code; "2" deletes it: true.
    // Any other operation does nothing: false.
    Result<bool> setItem(const QString &operation, const QString &code, const QString &name,
                 const QString &parentCode, const QString &typeCode, double limit,
                 double sortWeight, const QString &remark, int enabled,
                 QString *newCode = nullptr) const;

    // The code made from a drawn sequence number: the prefix and the digits after it, a single
    // digit padded with "0" (ZC_ + ZC_1 gives ZC_01, ZC_01 + ZC_0112 gives ZC_0112).
    static QString codeFromNumber(const QString &prefix, const QString &drawnNumber);

    // The message that forbids deleting the category (entries are booked on that very code,
    // or it is a big category that still has small ones), or empty text when it may go.
    Result<QString> deleteBlocker(const QString &code) const;

    // Whether a big category of that name and type, or a small one of that name under the
    // parent, exists; the name is compared without spaces. existingCode receives its code.
    Result<bool> nameTaken(const QString &name, bool bigCategory, const QString &parentCode,
                           const QString &typeCode, QString *existingCode = nullptr) const;

    // (code, name) of the categories of a type under a parent ("0" for the big ones), in code
    // order; disabled ones included.
    Result<CodeNames> children(const QString &typeCode, const QString &parentCode) const;
    // (code, name) of the expense and then the income categories under a parent ("0" for the
    // big ones), each kind in code order: the lists the set-up wizards pick a category from.
    // Categories are told apart by code, as two small ones of one name may stand under
    // different big ones.
    Result<CodeNames> categoriesUnder(const QString &parentCode) const;
    // (code, name) of the category types "SR" and "ZC".
    Result<CodeNames> types() const;
    Result<QString> typeName(const QString &typeCode) const;
    Result<QString> categoryName(const QString &code) const;
    // "ZC" or "SR" for the category of that code; empty text when there is none.
    Result<QString> categoryType(const QString &code) const;

    // The category window's list: every category, or those of a type, of a big category
    // with its own sub-categories, of one small category, or enabled / disabled only ("-1"
    // and an empty enabled filter mean no filter).
    struct Filter
    {
        QString typeCode = QStringLiteral("-1");
        QString bigCode = QStringLiteral("-1");
        QString smallCode = QStringLiteral("-1");
        int enabled = -1; // 1 enabled only, 0 disabled only
    };
    SqlStatement displayStatement(const Filter &filter) const;

private:
    Result<QString> insert(const QString &name, const QString &parentCode,
                           const QString &typeCode, double limit, double sortWeight,
                           const QString &remark, int enabled) const;
    Result<QString> drawCode(const QString &prefix) const;

    AppContext &m_context;
};
