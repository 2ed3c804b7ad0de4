#pragma once

#include <QCoreApplication>

// The translation context of the query folder: its texts group together in Qt Linguist.
struct QueryTr
{
    Q_DECLARE_TR_FUNCTIONS(Query)
};
