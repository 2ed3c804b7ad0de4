#pragma once

#include "data/result.h"
#include "data/sqlstatement.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class AppContext;

// Category and member lists ranked by how often the logged-in account picked each entry in
// the same dialog during the last months, and the usage hits that feed the ranking.
namespace PickList {

// Dialog codes of t_item_hit.module_cd.
inline QString incomeEntryDialog() { return QStringLiteral("3"); }
inline QString payoutEntryDialog() { return QStringLiteral("4"); }
inline QString incomeQueryWindow() { return QStringLiteral("5"); }
inline QString payoutQueryWindow() { return QStringLiteral("6"); }
inline QString allEntries() { return QStringLiteral("全部"); }

// The names for a list: a given statement runs as it is; otherwise "ZC"/"SR" give the ranked
// categories under parentCode ("0" for top level), "CY" the ranked members; any other type
// gives no names.
Result<QStringList> names(const AppContext &context, const QString &type,
                          const QString &dialogCode, const QString &statement,
                          const QString &parentCode, const QString &accountName);

// (code, name) of the members in the order of the "CY" list, for a list that keeps each
// member's code beside the name shown.
Result<QList<QPair<QString, QString>>> members(const AppContext &context,
                                               const QString &dialogCode,
                                               const QString &accountName);

// Records one use of a category or member by the current account.
Result<> SetItemHit(AppContext &context, const QString &dialogCode, const QString &itemCode);
// The statement that records one use; for SetItemHit and for writers of many hits at once.
SqlStatement itemHitStatement(const QString &dialogCode, const QString &itemCode,
                              const QString &accountName, const QDateTime &moment);

// The category code for a pair of picked names: empty for "全部", the sub-category's code when
// one is picked, else the top-level category's.
Result<QString> getItemCD(const AppContext &context, const QString &topName, const QString &subName);

} // namespace PickList
