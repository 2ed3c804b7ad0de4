#pragma once

#include "data/result.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

class QXmlStreamReader;

// Reading the XML parts of a workbook. Elements and attributes are matched by local name
// alone: the transitional and the strict flavour of the format name the same things in
// different namespaces.
namespace XlsxXml {

QString attribute(const QXmlStreamReader &xml, QStringView localName);
bool isStartOf(const QXmlStreamReader &xml, QStringView localName);
// The part's XML is broken where the reader stands.
Failure unreadable(const QString &part, const QXmlStreamReader &xml);

// The text of a shared or an inline string, the reader standing on its start: plain, or runs
// of differently formatted text. Phonetic guides above the text are no part of it.
QString richText(QXmlStreamReader &xml);

// Whether a stretch of the part between one markup and the next is longer than any text of
// maxLength characters can be written in. Looked for in the bytes, as the parser would first
// build the whole stretch as one string, however long.
bool holdsOverlongText(const QByteArray &xml, qint64 maxLength);

} // namespace XlsxXml
