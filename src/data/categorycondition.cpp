/*
 * Matches a column against a code or against items whose parent_item_cd is that code, one level
 * down only.
 */
#include "data/categorycondition.h"

SqlStatement CategoryCondition::forColumn(const QString &column, const QString &code,
                                          const QString &name)
{
    if (code.isEmpty())
        return {};
    // With the default name the placeholders are :itemCode and :itemCodeParent, both bound to the
    // same code.
    const QString self = QLatin1Char(':') + name;
    const QString parent = QLatin1Char(':') + name + QLatin1String("Parent");
    return SqlStatement(QStringLiteral(" and (%1 = %2 or %1 in (select item_cd from t_sys_item"
                                       " where parent_item_cd = %3))")
                            .arg(column, self, parent),
                        {{self, code}, {parent, code}});
}
