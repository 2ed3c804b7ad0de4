/*
 * Hands back the contact texts the build defines as macros.
 */
#include "app/projectcontact.h"

QString ProjectContact::mail()
{
    return QStringLiteral(FINANCE_CONTACT_MAIL);
}

QString ProjectContact::group()
{
    return QStringLiteral(FINANCE_CONTACT_GROUP);
}

QString ProjectContact::homePage()
{
    return QStringLiteral(FINANCE_HOME_PAGE);
}
