/*
 * Appends text as given and merges values; a key already present is replaced.
 */
#include "data/sqlstatement.h"

SqlStatement &SqlStatement::append(const QString &more, const QVariantMap &moreValues)
{
    text += more;
    for (auto it = moreValues.cbegin(); it != moreValues.cend(); ++it)
        values.insert(it.key(), it.value());
    return *this;
}
