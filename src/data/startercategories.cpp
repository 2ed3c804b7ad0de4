/*
 * Returns the built-in category tree for a ledger kind, as big categories that each carry the
 * names of their small ones. The list is built afresh on each call, so a caller may change it
 * freely.
 */
#include "data/startercategories.h"

QList<StarterCategory> StarterCategories::forType(const QString &itemType)
{
    // Expense kind: nine big categories, the last of them with no small ones.
    if (itemType == QLatin1String("ZC")) {
        return {
            {QStringLiteral("餐饮"), {QStringLiteral("早餐"), QStringLiteral("午餐"), QStringLiteral("晚餐"),
                                    QStringLiteral("买菜"), QStringLiteral("水果零食")}},
            {QStringLiteral("交通"), {QStringLiteral("公交地铁"), QStringLiteral("打车"), QStringLiteral("加油"),
                                    QStringLiteral("停车过路")}},
            {QStringLiteral("居住"), {QStringLiteral("房租房贷"), QStringLiteral("水电燃气"), QStringLiteral("物业费"),
                                    QStringLiteral("话费网费")}},
            {QStringLiteral("购物"), {QStringLiteral("服装鞋帽"), QStringLiteral("日用品"), QStringLiteral("家电数码")}},
            {QStringLiteral("医疗"), {QStringLiteral("门诊"), QStringLiteral("药品")}},
            {QStringLiteral("教育"), {QStringLiteral("学费"), QStringLiteral("书籍"), QStringLiteral("培训班")}},
            {QStringLiteral("娱乐"), {QStringLiteral("旅游"), QStringLiteral("电影演出"), QStringLiteral("运动健身")}},
            {QStringLiteral("人情往来"), {QStringLiteral("红包礼金"), QStringLiteral("请客吃饭"), QStringLiteral("孝敬长辈")}},
            {QStringLiteral("其他支出"), {}},
        };
    }
    // Income kind: four big categories, each with two or three small ones.
    if (itemType == QLatin1String("SR")) {
        return {
            {QStringLiteral("工资"), {QStringLiteral("基本工资"), QStringLiteral("奖金"), QStringLiteral("加班费")}},
            {QStringLiteral("投资"), {QStringLiteral("利息"), QStringLiteral("理财收益"), QStringLiteral("股票基金")}},
            {QStringLiteral("兼职"), {QStringLiteral("稿费"), QStringLiteral("兼职收入")}},
            {QStringLiteral("其他收入"), {QStringLiteral("红包收入"), QStringLiteral("报销")}},
        };
    }
    // Any other kind gives an empty list, including one that differs only in case.
    return {};
}
