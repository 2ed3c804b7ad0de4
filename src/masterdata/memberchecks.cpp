/*
 * Validates the input of the member add and edit dialogs against the length limits and name
 * uniqueness. Returns the first broken rule with the field to focus, or the failure of the
 * uniqueness query.
 */
#include "masterdata/memberchecks.h"

#include "data/textrules.h"
#include "masterdata/familystore.h"
#include "masterdata/masterdatatr.h"

#include <QCoreApplication>

namespace {
} // namespace

Result<MemberCheck> MemberChecks::check(const FamilyStore &store, const MemberInput &input)
{
    using Field = MemberCheck::Field;
    const QString name = TextRules::withoutSpaces(input.name);
    // A member without a name could never be told apart in the pick lists.
    if (name.isEmpty())
        return MemberCheck{Field::Name, MasterDataTr::tr("姓名不能为空，请输入有效的姓名"), false};

    const MemberCheck taken{Field::Name, MasterDataTr::tr("您输入的姓名已经存在列表中了，请指定另外的姓名。"),
                            true};
    // An edit that keeps its stored name skips the lookup, so saving a member under its own name
    // does not count as taken.
    const bool renamed = !input.editing || name != TextRules::withoutSpaces(input.rememberedName);
    const auto nameTaken = [&]() -> Result<bool> {
        return renamed ? store.nameTaken(name) : Result<bool>(false);
    };
    // An edit tests the name first, the add dialog its length first.
    if (input.editing) {
        const Result<bool> used = nameTaken();
        if (!used)
            return used.failure();
        if (*used)
            return taken;
    }
    // Counted in GBK bytes: a ten-character Chinese name reaches the limit of 20, and an
    // eleven-character one exceeds it.
    if (TextRules::gbkLength(name) > maxNameBytes)
        return MemberCheck{Field::Name, MasterDataTr::tr("姓名不能超过20个字，请重新输入"), false};
    if (!input.editing) {
        const Result<bool> used = nameTaken();
        if (!used)
            return used.failure();
        if (*used)
            return taken;
    }
    if (TextRules::gbkLength(TextRules::withoutSpaces(input.relation)) > maxRelationBytes)
        return MemberCheck{Field::Relation, MasterDataTr::tr("成员关系不能超过10个字，请重新输入"), false};
    // The remark is measured with its spaces, unlike the name and the relation.
    if (TextRules::gbkLength(input.remark) > maxRemarkBytes)
        return MemberCheck{Field::Remark, MasterDataTr::tr("备注不能超过255个字，请重新输入"), false};
    return MemberCheck();
}
