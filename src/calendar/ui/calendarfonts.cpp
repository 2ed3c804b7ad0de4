/*
 * Resolves the family names the calendar's look was designed with to families that are installed,
 * then builds fonts from them. installedFamily tries the name itself, then its listed
 * alternatives, then Noto Sans CJK SC, and caches the first one the font database knows; if none
 * is known it uses the application's default family. makeFont adds a CJK fallback, the weight and
 * the slant to that family, and pointFont and pixelFont only add the size.
 */
#include "calendar/ui/calendarfonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace CalendarFonts {
namespace {

// The requested name is tried first. value() gives an empty list for a name with no entry, so such
// a name goes straight to the final Noto Sans CJK SC.
QStringList candidates(const QString &family)
{
    static const QHash<QString, QStringList> alternatives = {
        {QStringLiteral("宋体"), {QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("隶书"), {QStringLiteral("LiSu"), QStringLiteral("Noto Serif CJK SC"),
                                 QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("方正姚体"), {QStringLiteral("FZYaoTi"), QStringLiteral("Noto Sans CJK SC"),
                                     QStringLiteral("Noto Serif CJK SC")}},
        {QStringLiteral("Arial Black"), {QStringLiteral("Liberation Sans"),
                                         QStringLiteral("DejaVu Sans"),
                                         QStringLiteral("Noto Sans CJK SC")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif"),
                                             QStringLiteral("DejaVu Serif"),
                                             QStringLiteral("Noto Serif CJK SC")}},
    };
    return QStringList{family} + alternatives.value(family)
           + QStringList{QStringLiteral("Noto Sans CJK SC")};
}

QFont makeFont(const QString &family, bool bold, bool italic)
{
    QFont font(installedFamily(family));
    // Chinese text in a Latin face still finds its glyphs.
    font.setFamilies({font.family(), QStringLiteral("Noto Sans CJK SC")});
    // Arial Black gets the Black weight so that a bold request keeps its heavy face; every other
    // bold family gets Bold.
    font.setWeight(bold ? (family == QLatin1String("Arial Black") ? QFont::Black : QFont::Bold)
                        : QFont::Normal);
    font.setItalic(italic);
    return font;
}

} // namespace

QString installedFamily(const QString &family)
{
    // A per-name cache that is only ever inserted into, so a family installed later is not picked
    // up. A name that matched nothing caches the default family.
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.cend())
        return known.value();
    const QStringList installed = QFontDatabase::families();
    QString chosen = QFont().family();
    for (const QString &candidate : candidates(family)) {
        // The match ignores case, so a database entry spelled in another case still counts.
        if (installed.contains(candidate, Qt::CaseInsensitive)) {
            chosen = candidate;
            break;
        }
    }
    resolved.insert(family, chosen);
    return chosen;
}

QFont pointFont(const QString &family, int pointSize, bool bold, bool italic)
{
    QFont font = makeFont(family, bold, italic);
    font.setPointSize(pointSize);
    return font;
}

QFont pixelFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    QFont font = makeFont(family, bold, italic);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace CalendarFonts
