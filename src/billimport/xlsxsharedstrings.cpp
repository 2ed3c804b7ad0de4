/*
 * Reads the workbook's shared texts, in order, into a list indexed as cells refer to them,
 * refusing the part as soon as a limit is passed. The raw bytes are first scanned for overlong
 * stretches, then each string element is read as rich text and counted against the limits.
 */
#include "billimport/xlsxsharedstrings.h"

#include "billimport/billimporttr.h"
#include "billimport/xlsxcontainer.h"
#include "billimport/xlsxfailure.h"
#include "billimport/xlsxxml.h"

#include <QXmlStreamReader>

Result<QStringList> XlsxSharedStrings::read(XlsxContainer &container, const QString &part)
{
    if (!container.contains(part))
        return QStringList();
    const XlsxSheet::Limits &limits = container.limits();
    // Shared texts can run large, so only the overall unpacked budget applies here, not the
    // smaller one for describing parts.
    const Result<QByteArray> bytes = container.read(part, limits.unpackedTotal);
    if (!bytes)
        return bytes.failure();
    // Scanned before parsing so that the reader never builds a string from an overlong stretch.
    if (XlsxXml::holdsOverlongText(*bytes, limits.textLength))
        return XlsxFailure::textTooLong(part, limits.textLength);
    QStringList strings;
    qint64 characters = 0;
    QXmlStreamReader xml(*bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!XlsxXml::isStartOf(xml, u"si"))
            continue;
        // More texts than a sheet has cells serve nothing but to fill memory.
        if (strings.size() >= limits.cells)
            return XlsxFailure::tooLarge(BillImportTr::tr("%1 中的文本超过 %2 段。").arg(part).arg(limits.cells));
        const QString text = XlsxXml::richText(xml);
        if (text.size() > limits.textLength)
            return XlsxFailure::textTooLong(part, limits.textLength);
        characters += text.size();
        if (characters > limits.textTotal)
            return XlsxFailure::tooLarge(BillImportTr::tr("%1 中的文本共超过 %2 个字符。").arg(part).arg(limits.textTotal));
        strings << text;
    }
    if (xml.hasError())
        return XlsxXml::unreadable(part, xml);
    return strings;
}
