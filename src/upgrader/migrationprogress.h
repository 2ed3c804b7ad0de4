#pragma once

#include <QString>

// What a migration tells its onlooker as it goes: the progress window, or the command line.
class MigrationProgress
{
public:
    virtual ~MigrationProgress() = default;

    virtual void showText(const QString &text) = 0;
    // A data set of `count` rows begins (0 for an empty one, which simply goes on).
    virtual void startRange(int count) = 0;
    virtual void advance() = 0;
};
