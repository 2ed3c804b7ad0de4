#pragma once

#include "data/passwordhashcost.h"

// Test programs hash at the minimal cost (see testmain.cpp); a test of the hashing itself puts
// the programs' real cost back for its own duration.
class ScopedInteractivePasswordCost
{
public:
    ScopedInteractivePasswordCost() : m_before(PasswordHashCost::current())
    {
        PasswordHashCost::set(PasswordHashCost::Level::Interactive);
    }
    ~ScopedInteractivePasswordCost() { PasswordHashCost::set(m_before); }
    ScopedInteractivePasswordCost(const ScopedInteractivePasswordCost &) = delete;
    ScopedInteractivePasswordCost &operator=(const ScopedInteractivePasswordCost &) = delete;

private:
    PasswordHashCost::Level m_before;
};
