#pragma once

#include <QString>

// How users reach the people who build this copy of the program. A build names them through
// the CMake cache (FINANCE_CONTACT_MAIL, FINANCE_CONTACT_GROUP, FINANCE_HOME_PAGE); a build that
// names none shows none rather than addresses that reach nobody.
namespace ProjectContact {
QString mail();
QString group();
QString homePage();
} // namespace ProjectContact
