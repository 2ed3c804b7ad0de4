#include "data/inifile.h"

#include "data/privatefiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
// GB18030 reads every GBK text the same way and can write any character, so a value the older
// code page has no place for is not lost.
const char *const kGbkFamily = "GB18030";

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes); // the decoder works on this conversion
    return !decoder.hasError();
}

// The file as lines, each kept as it was read until a write changes it.
class Document
{
public:
    bool read(const QString &path);
    QByteArray bytes() const;

    int size() const { return int(m_lines.size()); }
    const QString &text(int line) const { return m_lines[line].text; }
    void replace(int line, const QString &text);
    void insert(int line, const QString &text);
    void append(const QString &text) { insert(size(), text); }

private:
    struct Line
    {
        QString text;
        QByteArray raw;       // as read
        bool changed = false; // written from text instead of raw
        QByteArray ending;    // "\n", "\r\n", or nothing on a last line without one
    };

    QByteArray encode(const QString &text) const;

    QList<Line> m_lines;
    bool m_utf8 = true;
    bool m_bom = false;
    QByteArray m_newline = "\n"; // for lines added; the file's own line ending
};

bool Document::read(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    m_bom = bytes.startsWith(kUtf8Bom);
    if (m_bom)
        bytes.remove(0, kUtf8Bom.size());
    m_utf8 = isUtf8(bytes);
    QStringDecoder gbk(kGbkFamily, QStringDecoder::Flag::Stateless);
    bool newlineKnown = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        Line line;
        if (end < 0) {
            end = bytes.size();
        } else {
            line.ending = "\n";
            if (end > start && bytes.at(end - 1) == '\r') {
                line.ending = "\r\n";
                --end;
            }
        }
        line.raw = bytes.mid(start, end - start);
        // A newline never occurs inside a multi-byte character of either encoding.
        line.text = m_utf8 ? QString::fromUtf8(line.raw) : gbk.decode(line.raw);
        if (!newlineKnown && !line.ending.isEmpty()) {
            m_newline = line.ending;
            newlineKnown = true;
        }
        start = end + line.ending.size();
        m_lines.append(line);
    }
    return true;
}

QByteArray Document::encode(const QString &text) const
{
    if (m_utf8)
        return text.toUtf8();
    QStringEncoder gbk(kGbkFamily, QStringEncoder::Flag::Stateless);
    return gbk.encode(text);
}

void Document::replace(int line, const QString &text)
{
    m_lines[line].text = text;
    m_lines[line].changed = true;
}

void Document::insert(int line, const QString &text)
{
    Line added;
    added.text = text;
    added.changed = true;
    added.ending = m_newline;
    // A last line without a line ending gets one when a line follows it; the new last line
    // goes without, as the file did.
    if (line > 0 && m_lines[line - 1].ending.isEmpty()) {
        m_lines[line - 1].ending = m_newline;
        added.ending.clear();
    }
    m_lines.insert(line, added);
}

QByteArray Document::bytes() const
{
    QByteArray bytes = m_bom ? kUtf8Bom : QByteArray();
    for (const Line &line : m_lines)
        bytes += (line.changed ? encode(line.text) : line.raw) + line.ending;
    return bytes;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return std::nullopt;
}

bool isComment(const QString &line)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The key of a "key=value" line, or nothing for other lines.
std::optional<QString> keyOf(const QString &line)
{
    if (isComment(line))
        return std::nullopt;
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void setValue(Document &document, const IniFile::Entry &entry)
{
    int sectionStart = -1;
    int sectionEnd = -1; // one past the last non-blank line of the section
    for (int i = 0; i < document.size(); ++i) {
        const QString &line = document.text(i);
        if (const auto name = sectionName(line)) {
            if (sectionStart >= 0)
                break;
            if (sameName(*name, entry.section))
                sectionStart = sectionEnd = i + 1;
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (!line.trimmed().isEmpty())
            sectionEnd = i + 1;
        const auto lineKey = keyOf(line);
        if (lineKey && sameName(*lineKey, entry.key)) {
            document.replace(i, *lineKey + QLatin1Char('=') + entry.value);
            return;
        }
    }
    const QString line = entry.key + QLatin1Char('=') + entry.value;
    if (sectionStart >= 0) {
        document.insert(sectionEnd, line);
        return;
    }
    if (document.size() > 0 && !document.text(document.size() - 1).trimmed().isEmpty())
        document.append(QString());
    document.append(QLatin1Char('[') + entry.section + QLatin1Char(']'));
    document.append(line);
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QString IniFile::GetIniValue(const QString &section, const QString &key) const
{
    Document document;
    if (!document.read(m_path))
        return missingMarker();
    bool inSection = false;
    for (int i = 0; i < document.size(); ++i) {
        const QString &line = document.text(i);
        if (const auto name = sectionName(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection)
            continue;
        const auto lineKey = keyOf(line);
        if (lineKey && sameName(*lineKey, key))
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return missingMarker();
}

bool IniFile::setIniValue(const QString &section, const QString &key, const QString &value) const
{
    return setIniValues({{section, key, value}});
}

bool IniFile::setIniValues(const QList<Entry> &entries) const
{
    // A file that cannot be read is never replaced by one holding only the new values.
    Document document;
    if (!document.read(m_path))
        return false;
    for (const Entry &entry : entries)
        setValue(document, entry);
    const QFileInfo file(m_path);
    if (file.exists() && !file.isWritable())
        return false;
    return PrivateFiles::replace(m_path, document.bytes());
}

int IniFile::readInt(const QString &section, const QString &key, int whenMissing) const
{
    const QString text = GetIniValue(section, key);
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && text != missingMarker() ? value : whenMissing;
}

bool IniFile::canRead() const
{
    return Document().read(m_path);
}
