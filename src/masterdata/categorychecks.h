#pragma once

#include "data/result.h"

#include <QString>

class ItemStore;

// What the add and edit dialogs of a category hold when the user saves.
struct CategoryInput
{
    bool bigCategory = false;
    QString name;       // as typed
    QString parentCode; // small category: the chosen parent's code, empty when none is shown
    QString typeCode;   // empty when no type is shown
    QString limitText;
    QString sortText;
    bool editing = false;
    QString startingName; // editing: the name the dialog showed when it was filled
};

// The first rule the input breaks, the control to put the focus on, and, for a name that is
// already taken, the code of the category that has it.
struct CategoryCheck
{
    enum class Field { None, Name, Parent, Type, Limit, Sort };
    Field field = Field::None;
    QString message;
    QString existingCode;

    bool passed() const { return field == Field::None; }
};

namespace CategoryChecks {
// The name must hold more than blanks and be free among its siblings (big categories of the
// type, or the small ones of the parent); a small category needs a parent, every category a
// type; limit and sort weight must be numbers. An edit that keeps its name passes the
// uniqueness test. The failure when the names cannot be read.
Result<CategoryCheck> check(const ItemStore &store, const CategoryInput &input);
} // namespace CategoryChecks
