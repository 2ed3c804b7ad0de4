/*
 * Helpers that every workbook part reader uses: attribute and element matching by local name, a
 * damaged-part failure that gives the parser's line, rich-text extraction with the format's
 * escapes undone, and a byte scan that spots overlong text before parsing.
 */
#include "billimport/xlsxxml.h"

#include "billimport/billimporttr.h"
#include "billimport/xlsxfailure.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cstring>

namespace {

// Text the format cannot hold as it is (control characters, mostly) is written "_xHHHH_".
QString unescaped(QString text)
{
    // Without "_x" no escape can be present, and the text is returned unchanged.
    if (!text.contains(QLatin1String("_x")))
        return text;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString plain;
    qsizetype copied = 0;
    QRegularExpressionMatchIterator matches = escape.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Copies the text between the previous match and this one, then the decoded character, so
        // "a_x000D_b" gives a, a carriage return, b; sequences without exactly four hex digits
        // stay as written.
        plain += QStringView(text).mid(copied, match.capturedStart() - copied);
        plain += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        copied = match.capturedEnd();
    }
    plain += QStringView(text).mid(copied);
    return plain;
}

} // namespace

QString XlsxXml::attribute(const QXmlStreamReader &xml, QStringView localName)
{
    const QXmlStreamAttributes attributes = xml.attributes();
    for (const QXmlStreamAttribute &attribute : attributes) {
        // The first attribute with the local name wins, whatever its namespace; a missing one
        // yields an empty string.
        if (attribute.name() == localName)
            return attribute.value().toString();
    }
    return {};
}

bool XlsxXml::isStartOf(const QXmlStreamReader &xml, QStringView localName)
{
    return xml.isStartElement() && xml.name() == localName;
}

Failure XlsxXml::unreadable(const QString &part, const QXmlStreamReader &xml)
{
    return XlsxFailure::damaged(BillImportTr::tr("%1 第 %2 行无法解析。").arg(part).arg(xml.lineNumber()));
}

QString XlsxXml::richText(QXmlStreamReader &xml)
{
    QString text;
    // Reads the children of the element the reader stands on, up to its end. A t holds plain text,
    // an r holds a run whose t elements are appended, and anything else, phonetic runs included,
    // is skipped whole.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"t") {
            text += xml.readElementText();
        } else if (xml.name() == u"r") {
            while (xml.readNextStartElement()) {
                if (xml.name() == u"t")
                    text += xml.readElementText();
                else
                    xml.skipCurrentElement();
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return unescaped(text);
}

bool XlsxXml::holdsOverlongText(const QByteArray &xml, qint64 maxLength)
{
    // Ten bytes for the longest character reference, and room for the markup before it.
    const qint64 longest = maxLength * 10 + 4096;
    const char *at = xml.constData();
    const char *const end = at + xml.size();
    // Once no more than longest bytes remain, no stretch can be longer, so the scan stops; each
    // pass jumps straight to the next "<".
    while (end - at > longest) {
        const void *markup = std::memchr(at, '<', size_t(end - at));
        const char *next = markup ? static_cast<const char *>(markup) : end;
        if (next - at > longest)
            return true;
        at = next + 1;
    }
    return false;
}
