#pragma once

#include "data/result.h"

class AppContext;

// Gives the sample household's entries the purses a family keeps: cash, a bank card the
// salaries come into, Alipay, WeChat and a credit card repaid from the bank card each month.
// Entries go where such a family pays them (rent and bills from the card, breakfast in cash
// or WeChat, shopping on Alipay or the credit card); the card tops the app balances and the
// cash up at each month's first spending, so that no purse ever runs dry, and its opening is
// as much as keeps it above nothing all along. A few statements over all rows, so the
// thirty-year sample stays quick to make.
namespace SamplePurses {

// On the logged-in account's entries that have no purse yet, in one transaction.
Result<> add(AppContext &context);

} // namespace SamplePurses
