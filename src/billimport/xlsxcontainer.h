#pragma once

#include "billimport/xlsxsheet.h"
#include "data/result.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

struct zip;

// The ZIP container of a workbook, read in memory with libzip, and what unpacking its parts
// may cost. The sizes the container's directory gives are judged before a part is unpacked,
// so one that says it is too large costs nothing; but they are never trusted: what a part
// really unpacks to is counted as it comes, and the part is refused the moment it passes a
// limit.
class XlsxContainer
{
public:
    // bytes must outlive the container: libzip reads them where they are.
    XlsxContainer(const QByteArray &bytes, const XlsxSheet::Limits &limits);
    ~XlsxContainer();
    XlsxContainer(const XlsxContainer &) = delete;
    XlsxContainer &operator=(const XlsxContainer &) = delete;

    // Reads the container's directory; refuses a file that is no ZIP file, or a damaged one.
    Result<> open();

    const XlsxSheet::Limits &limits() const { return m_limits; }
    // Part names ignore case, as the package format says.
    bool contains(const QString &name) const;
    // The part unpacked, refused when it passes sizeLimit, its packed size times the inflation
    // ratio, or what is left of the total of all parts.
    Result<QByteArray> read(const QString &name, qint64 sizeLimit);

private:
    struct Closer
    {
        void operator()(zip *archive) const;
    };

    qint64 byRatio(qint64 packed) const;
    // How large the part may unpack; past that, refusal() says why not.
    qint64 allowedSize(qint64 packed, qint64 sizeLimit) const;
    Failure refusal(const QString &name, qint64 size, qint64 packed, qint64 sizeLimit) const;
    // A libzip error met opening or unpacking a part.
    Failure readFailure(const QString &name, int error, bool sizeDiffers) const;

    const QByteArray &m_bytes;
    XlsxSheet::Limits m_limits;
    std::unique_ptr<zip, Closer> m_archive;
    QHash<QString, quint64> m_entries; // index by lower-case name
    qint64 m_unpacked = 0;             // by the parts read so far
};
