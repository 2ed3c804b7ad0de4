#pragma once

// The child windows and dialogs the shell opens by command.
enum class WindowKind {
    PayoutList,      // "财务支出"
    IncomeList,      // "财务收入"
    PayoutQuery,     // "财务支出查询"
    IncomeQuery,     // "财务收入查询"
    Categories,      // "财务科目"
    FamilyMembers,   // "家庭成员"
    WarningResults,  // "家庭财务预警结果"
    WarningRules,    // "家庭财务预警"
    TaskList,        // "计划任务列表"
    PayoutByDate,
    PayoutByItem,
    PayoutByMember,
    PayoutComposite,
    IncomeByDate,
    IncomeByItem,
    IncomeByMember,
    IncomeComposite,
    Balance,
    Overview,        // "家庭财务概览"
    Purses,          // "资金账户"
    PurseStatement,  // "资金账户明细", one purse at a time
};

// Dialogs the shell runs by command, from its menus or from another window's toolbar.
enum class DialogKind {
    ImportBill, // "导入账单"
};
