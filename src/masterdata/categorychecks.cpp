/*
 * Validates a category form in a fixed order and returns the first rule broken, with the field to
 * focus. A failure of the store lookup is passed up as a Result failure, not as a CategoryCheck.
 * An empty CategoryCheck means every rule passed.
 */
#include "masterdata/categorychecks.h"

#include "data/amounts.h"
#include "data/textrules.h"
#include "masterdata/itemstore.h"
#include "masterdata/masterdatatr.h"

#include <QCoreApplication>

namespace {
} // namespace

Result<CategoryCheck> CategoryChecks::check(const ItemStore &store, const CategoryInput &input)
{
    using Field = CategoryCheck::Field;
    if (input.name.trimmed().isEmpty())
        return CategoryCheck{Field::Name, MasterDataTr::tr("科目类型不能为空，请正确输入！"), {}};

    const QString name = TextRules::withoutSpaces(input.name);
    // Names are compared without spaces. An edit whose name differs from the starting one only in
    // spaces counts as unchanged and skips the lookup.
    const bool renamed = !input.editing || name != TextRules::withoutSpaces(input.startingName);
    if (renamed) {
        QString existing;
        const Result<bool> taken =
            store.nameTaken(name, input.bigCategory, input.parentCode, input.typeCode, &existing);
        // The lookup failure goes back to the caller as is; no message is built here.
        if (!taken)
            return taken.failure();
        if (*taken)
            return CategoryCheck{Field::Name, MasterDataTr::tr("您新增的科目%1已经存在,请重新指定一个科目名称!")
                .arg(name),
                                 existing};
    }

    // Parent and type are checked only when adding. An edit passes these rules even with empty
    // codes.
    if (!input.editing) {
        if (!input.bigCategory && input.parentCode.isEmpty())
            return CategoryCheck{Field::Parent, MasterDataTr::tr("请为新增的子科目选择父类型，谢谢！"), {}};
        if (input.typeCode.isEmpty())
            return CategoryCheck{Field::Type, MasterDataTr::tr("请为新增的子科目指定科目类型，谢谢！"), {}};
    }

    // Parsing with a null output only tests the text. Limit is tested before sort, so a bad limit
    // is reported first.
    if (!Amounts::parse(input.limitText, nullptr))
        return CategoryCheck{Field::Limit, MasterDataTr::tr("您输入的金额不是有效的数值，请重新输入！"), {}};
    if (!Amounts::parse(input.sortText, nullptr))
        return CategoryCheck{Field::Sort, MasterDataTr::tr("您输入的排序值不是有效的数值，请重新输入！"), {}};
    return CategoryCheck();
}
