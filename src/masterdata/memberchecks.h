#pragma once

#include "data/result.h"

#include <QString>

class FamilyStore;

// What the add and edit dialogs of a family member hold when the user saves.
struct MemberInput
{
    QString name;
    QString relation;
    QString remark;
    bool editing = false;
    QString rememberedName; // editing: the member's stored name
};

// The first rule the input breaks and the control to put the focus on.
struct MemberCheck
{
    enum class Field { None, Name, Relation, Remark };
    Field field = Field::None;
    QString message;
    bool nameTaken = false; // the name belongs to another member

    bool passed() const { return field == Field::None; }
};

namespace MemberChecks {
// Lengths count GBK bytes (a Chinese character 2): name without spaces at most 20, relation
// without spaces at most 10, remark at most 255. A name must hold more than blanks and be
// free; an edit that keeps its name passes. The failure when the names cannot be read.
Result<MemberCheck> check(const FamilyStore &store, const MemberInput &input);

constexpr int maxNameBytes = 20;
constexpr int maxRelationBytes = 10;
constexpr int maxRemarkBytes = 255;
} // namespace MemberChecks
