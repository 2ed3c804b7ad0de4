/*
 * Locates the parts a workbook is read from by following its relationship files rather than
 * trusting the usual part names. The package root's relationships name the workbook part. The
 * workbook's sheet list gives the tab order and the date system. The workbook's own relationships
 * map each sheet's id to a part and name the shared strings and styles. When the workbook part is
 * absent but the usual first sheet exists, that sheet is used with the default names for the other
 * parts.
 */
#include "billimport/xlsxpackage.h"

#include "billimport/billimporttr.h"
#include "billimport/xlsxcontainer.h"
#include "billimport/xlsxfailure.h"
#include "billimport/xlsxxml.h"

#include <QDir>
#include <QHash>
#include <QStringList>
#include <QXmlStreamReader>

using XlsxXml::attribute;
using XlsxXml::isStartOf;

namespace {

// Targets resolve like links on a web page: against the folder of the part that names them,
// or from the package root when they start with a slash.
QString resolvedTarget(const QString &sourcePart, const QString &target)
{
    // The leading slash is dropped because container paths carry none; cleanPath folds "..", so
    // "../media/x" named from "xl/workbook.xml" resolves to "media/x".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // Keeps everything up to and including the last slash, so "worksheets/sheet1.xml" named from
    // "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml"; for the root part, an empty string,
    // lastIndexOf is -1, the folder is empty and the target stands as written.
    const QString folder = sourcePart.left(sourcePart.lastIndexOf(QLatin1Char('/')) + 1);
    return QDir::cleanPath(folder + target);
}

QString relationshipsPartOf(const QString &part)
{
    // "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and the empty root part gives
    // "_rels/.rels".
    const int slash = int(part.lastIndexOf(QLatin1Char('/')));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
           + QStringLiteral(".rels");
}

struct Relationship
{
    QString type;
    QString target;
};
using Relationships = QHash<QString, Relationship>; // by id

bool isOfType(const Relationship &relationship, QLatin1String type)
{
    // Types are URIs whose last segment names the kind; matching only that segment after a slash
    // accepts the transitional and the strict namespaces alike.
    return relationship.type.endsWith(QLatin1Char('/') + type);
}

// What the part links to; a part without links has none.
Result<Relationships> readRelationships(XlsxContainer &container, const QString &part)
{
    const QString relationshipsPart = relationshipsPartOf(part);
    if (!container.contains(relationshipsPart))
        return Relationships();
    const Result<QByteArray> bytes = container.read(relationshipsPart, container.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    Relationships relationships;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // External targets point outside the package and are never resolved as parts, so every
        // stored target is a cleaned path inside the package.
        if (!isStartOf(xml, u"Relationship")
            || attribute(xml, u"TargetMode").compare(QLatin1String("External"), Qt::CaseInsensitive) == 0)
            continue;
        // A repeated Id replaces the earlier entry.
        relationships.insert(attribute(xml, u"Id"),
                             {attribute(xml, u"Type"), resolvedTarget(part, attribute(xml, u"Target"))});
    }
    if (xml.hasError())
        return XlsxXml::unreadable(relationshipsPart, xml);
    return relationships;
}

QString workbookPartOf(XlsxContainer &container)
{
    // A failure reading the root relationships is not reported here: the usual workbook name is
    // tried instead, and read() refuses the package if that is missing too along with the usual
    // first sheet. A linked target that is not in the container is passed over the same way.
    const Result<Relationships> package = readRelationships(container, QString());
    if (package) {
        for (const Relationship &relationship : *package) {
            if (isOfType(relationship, QLatin1String("officeDocument")) && container.contains(relationship.target))
                return relationship.target;
        }
    }
    return QStringLiteral("xl/workbook.xml");
}

// The ids of the sheets in the order the workbook shows their tabs, and its date system.
Result<QStringList> readSheetList(XlsxContainer &container, const QString &part, XlsxPackage *package)
{
    const Result<QByteArray> bytes = container.read(part, container.limits().describingPart);
    if (!bytes)
        return bytes.failure();
    QStringList sheetIds;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (isStartOf(xml, u"workbookPr")) {
            // Only "1" and "true" switch on the 1904 system; a missing attribute or a missing
            // workbookPr leaves the default.
            const QString date1904 = attribute(xml, u"date1904");
            package->dates1904 = date1904 == QLatin1String("1") || date1904 == QLatin1String("true");
        } else if (isStartOf(xml, u"sheet")) {
            // Matched by local name, "id" is the relationship id (r:id), not sheetId, so it keys
            // into the workbook's relationships.
            sheetIds << attribute(xml, u"id");
        }
    }
    if (xml.hasError())
        return XlsxXml::unreadable(part, xml);
    return sheetIds;
}

} // namespace

Result<XlsxPackage> XlsxPackage::read(XlsxContainer &container)
{
    // Most writers name the first sheet's part like this, and some write nothing that says so.
    const QString usualFirstSheet = QStringLiteral("xl/worksheets/sheet1.xml");
    const QString part = workbookPartOf(container);
    XlsxPackage package;
    // Without a workbook part there is no tab order or date system to read; the usual first sheet,
    // with the default names for shared strings and styles, is the best guess.
    if (!container.contains(part)) {
        if (!container.contains(usualFirstSheet))
            return XlsxFailure::notWorkbook();
        package.firstSheet = usualFirstSheet;
        return package;
    }
    const Result<QStringList> sheetIds = readSheetList(container, part, &package);
    if (!sheetIds)
        return sheetIds.failure();
    const Result<Relationships> relationships = readRelationships(container, part);
    if (!relationships)
        return relationships.failure();

    for (const QString &id : *sheetIds) {
        // An id the relationships lack yields an empty Relationship, whose type matches nothing,
        // so it is skipped like a chart sheet.
        const Relationship sheet = relationships->value(id);
        if (isOfType(sheet, QLatin1String("worksheet"))) {
            package.firstSheet = sheet.target;
            break;
        }
    }
    if (package.firstSheet.isEmpty() && container.contains(usualFirstSheet))
        package.firstSheet = usualFirstSheet;
    if (package.firstSheet.isEmpty())
        return Failure{BillImportTr::tr("工作簿中没有工作表。")};
    // A workbook that links no shared strings or styles keeps the default part names; the
    // shared-string reader treats a missing part as having no texts.
    for (const Relationship &relationship : *relationships) {
        if (isOfType(relationship, QLatin1String("sharedStrings")))
            package.sharedStrings = relationship.target;
        else if (isOfType(relationship, QLatin1String("styles")))
            package.styles = relationship.target;
    }
    return package;
}
