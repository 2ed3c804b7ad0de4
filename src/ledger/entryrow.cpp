/*
 * Splits the full category name at its first "-->": "A-->B-->C" gives big "A" and small "B-->C".
 */
#include "ledger/entryrow.h"

QString EntryRow::bigItemName() const
{
    const int at = fullItemName.indexOf(categorySeparator());
    return at < 0 ? fullItemName : fullItemName.left(at);
}

QString EntryRow::smallItemName() const
{
    const int at = fullItemName.indexOf(categorySeparator());
    return at < 0 ? QString() : fullItemName.mid(at + categorySeparator().size());
}
