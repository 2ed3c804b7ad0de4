/*
 * Picks the purses an entry form offers, and the purse it starts with. offered() filters the
 * stored list. defaultFor() first tries the purse last used for the category, then falls back to
 * the first enabled purse in list order.
 */
#include "purse/pursechoice.h"

#include "data/appcontext.h"
#include "purse/pursestore.h"

PurseChoice::PurseChoice(AppContext &context) : m_context(context) {}

Result<QList<Purse>> PurseChoice::offered(const QString &kept) const
{
    const Result<QList<Purse>> all = PurseStore(m_context).list();
    if (!all)
        return all.failure();
    QList<Purse> purses;
    for (const Purse &purse : *all) {
        // A stopped purse stays in the list when it is the one an entry already uses, so editing
        // that entry does not lose its purse.
        if (purse.enabled || (!kept.isEmpty() && purse.code == kept))
            purses.append(purse);
    }
    return purses;
}

Result<QString> PurseChoice::defaultFor(EntryKind kind, const QString &categoryCode) const
{
    // The category's entries of the account are a run of the category index in date order,
    // so the newest one with an enabled purse is found without reading the others.
    const QString prefix = EntryKinds::prefix(kind);
    // Only enabled purses qualify, so a stopped purse is never proposed again. Entries on the same
    // date are ordered newest created first.
    const Result<QString> lastUsed = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select a.purse_cd from t_%1 a"
                                    " where a.%1_item_cd = :item and a.%1_account_cd = :account"
                                    " and a.purse_cd is not null and exists (select 1 from t_purse p"
                                    " where p.purse_cd = a.purse_cd and p.enabled = 1)"
                                    " order by a.%1_date desc, a.create_date desc limit 1")
                         .arg(prefix),
                     {{QStringLiteral(":item"), categoryCode},
                      {QStringLiteral(":account"), m_context.session().accountCode}}),
        QString());
    if (!lastUsed)
        return lastUsed.failure();
    if (!lastUsed->isEmpty())
        return *lastUsed;
    // A category with no usable history falls back to the account's first enabled purse. When the
    // account has none, the empty default is returned.
    const Result<QString> first = m_context.data().getSingleValue(
        SqlStatement(QStringLiteral("select purse_cd from t_purse where account_cd = :account"
                                    " and enabled = 1")
                         + Purse::listOrder() + QStringLiteral(" limit 1"),
                     {{QStringLiteral(":account"), m_context.session().accountCode}}),
        QString());
    return first;
}
