#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct StarterCategory
{
    QString name;
    QStringList children;
};

// The category tree a new ledger starts with, so that a household can book at once.
namespace StarterCategories {
QList<StarterCategory> forType(const QString &itemType); // "ZC" or "SR"
}
