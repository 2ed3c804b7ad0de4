#include "billimport/xlsxcontainer.h"

#include "billimport/billimporttr.h"
#include "billimport/xlsxfailure.h"

#include <zip.h>

#include <algorithm>
#include <limits>

using XlsxFailure::damaged;

namespace {

// No part of a bill comes near this; a larger claim comes from a damaged or hostile file.
constexpr qint64 kMaxPartSize = 256 * 1024 * 1024;
constexpr int kMaxPartSizeMegabytes = kMaxPartSize / (1024 * 1024);
// Parts are unpacked this much at a time, so a part is stopped soon after it passes a limit.
constexpr qint64 kChunk = 64 * 1024;

Failure incomplete(const QString &name)
{
    return damaged(BillImportTr::tr("%1 的数据不完整。").arg(name));
}

Failure sizeDisagrees(const QString &name)
{
    return damaged(BillImportTr::tr("%1 解压后的大小与记录不符。").arg(name));
}

Failure encrypted(const QString &name)
{
    return Failure{BillImportTr::tr("工作簿中的 %1 已加密，无法读取。请在 Excel 中取消密码后再导入。").arg(name)};
}

Failure unsupportedMethod(const QString &name)
{
    return Failure{BillImportTr::tr("工作簿中的 %1 使用了不支持的压缩方式。").arg(name)};
}

// Closes a part however its reading ends.
struct PartCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

void XlsxContainer::Closer::operator()(zip *archive) const
{
    zip_discard(archive);
}

XlsxContainer::XlsxContainer(const QByteArray &bytes, const XlsxSheet::Limits &limits)
    : m_bytes(bytes), m_limits(limits)
{
}

XlsxContainer::~XlsxContainer() = default;

Result<> XlsxContainer::open()
{
    // An .xls file, or an .xlsx that Excel encrypted with a password: both are OLE compound files.
    if (m_bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return Failure{BillImportTr::tr("这是旧版 Excel（.xls）文件，或设有密码的工作簿。"
                                        "请在 Excel 中另存为不加密的 .xlsx 文件，再导入。")};
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(m_bytes.constData(), zip_uint64_t(m_bytes.size()), 0, &error);
    if (source)
        m_archive.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!m_archive) {
        if (source)
            zip_source_free(source); // the archive owns it only once opened
        switch (code) {
        case ZIP_ER_NOZIP:
            // The start of a ZIP file without its end: a download or copy that stopped half way.
            if (m_bytes.startsWith(QByteArray("PK\x03\x04", 4)))
                return damaged(BillImportTr::tr("文件不完整，可能没有下载或复制完整。"));
            return XlsxFailure::notWorkbook();
        case ZIP_ER_MULTIDISK: // a workbook is never split over several files
            return XlsxFailure::notWorkbook();
        default:
            return damaged(BillImportTr::tr("文件目录不完整。"));
        }
    }
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char *name = zip_get_name(m_archive.get(), zip_uint64_t(index), ZIP_FL_ENC_RAW);
        if (!name)
            return damaged(BillImportTr::tr("文件目录不完整。"));
        const QString key = QString::fromUtf8(name).toLower();
        if (!m_entries.contains(key))
            m_entries.insert(key, zip_uint64_t(index));
    }
    return {};
}

bool XlsxContainer::contains(const QString &name) const
{
    return m_entries.contains(name.toLower());
}

qint64 XlsxContainer::byRatio(qint64 packed) const
{
    qint64 size = 0;
    return qMulOverflow(packed, m_limits.inflationRatio, &size) ? std::numeric_limits<qint64>::max()
                                                                : size;
}

qint64 XlsxContainer::allowedSize(qint64 packed, qint64 sizeLimit) const
{
    return std::min({kMaxPartSize, sizeLimit, qMax(m_limits.smallPart, byRatio(packed)),
                     m_limits.unpackedTotal - m_unpacked});
}

Failure XlsxContainer::refusal(const QString &name, qint64 size, qint64 packed, qint64 sizeLimit) const
{
    using XlsxFailure::tooLarge;
    if (size > kMaxPartSize)
        return Failure{BillImportTr::tr("工作簿中的 %1 超过 %2 MB，无法读取。").arg(name).arg(kMaxPartSizeMegabytes)};
    if (size > sizeLimit)
        return tooLarge(BillImportTr::tr("%1 解压后超过 %2。").arg(name, XlsxFailure::sizeText(sizeLimit)));
    if (size > m_limits.smallPart && size > byRatio(packed))
        return tooLarge(BillImportTr::tr("%1 解压后超过压缩时的 %2 倍。").arg(name).arg(m_limits.inflationRatio));
    return tooLarge(BillImportTr::tr("解压后超过 %1。").arg(XlsxFailure::sizeText(m_limits.unpackedTotal)));
}

Failure XlsxContainer::readFailure(const QString &name, int error, bool sizeDiffers) const
{
    switch (error) {
    case ZIP_ER_CRC:
        return damaged(BillImportTr::tr("%1 的校验值不符。").arg(name));
    case ZIP_ER_INCONS:
        // libzip compares the size at the end of the part.
        return sizeDiffers ? sizeDisagrees(name) : incomplete(name);
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_MEMORY:
        return damaged(BillImportTr::tr("%1 无法解压。").arg(name));
    case ZIP_ER_COMPNOTSUPP:
        return unsupportedMethod(name);
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return encrypted(name);
    default:
        return incomplete(name);
    }
}

Result<QByteArray> XlsxContainer::read(const QString &name, qint64 sizeLimit)
{
    const auto found = m_entries.constFind(name.toLower());
    if (found == m_entries.cend())
        return damaged(BillImportTr::tr("缺少 %1。").arg(name));
    zip_t *archive = m_archive.get();
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, *found, 0, &stat) != 0
        || (stat.valid & (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) != (ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE))
        return incomplete(name);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
        return encrypted(name);
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0))
        return unsupportedMethod(name);
    // The packed data lies within the file, so its size is a true one; the unpacked size the
    // directory claims is judged here only to refuse early.
    if (stat.comp_size > zip_uint64_t(m_bytes.size()))
        return incomplete(name);
    const qint64 packed = qint64(stat.comp_size);
    const qint64 claimed = stat.size > zip_uint64_t(kMaxPartSize) ? kMaxPartSize + 1 : qint64(stat.size);
    const qint64 allowed = allowedSize(packed, sizeLimit);
    if (claimed > allowed)
        return refusal(name, claimed, packed, sizeLimit);

    const std::unique_ptr<zip_file_t, PartCloser> file(zip_fopen_index(archive, *found, 0));
    if (!file)
        return readFailure(name, zip_error_code_zip(zip_get_error(archive)), false);
    QByteArray content;
    content.reserve(claimed);
    qint64 unpacked = 0;
    for (;;) {
        // One byte past what is allowed is enough to tell that the part passes it.
        const qint64 wanted = qMin(kChunk, allowed + 1 - unpacked);
        if (content.capacity() < unpacked + wanted) // when the claim was too small
            content.reserve(qMax(2 * content.capacity(), unpacked + wanted));
        content.resize(unpacked + wanted);
        const zip_int64_t got = zip_fread(file.get(), content.data() + unpacked, zip_uint64_t(wanted));
        if (got < 0)
            return readFailure(name, zip_error_code_zip(zip_file_get_error(file.get())), unpacked != claimed);
        if (got == 0)
            break;
        unpacked += got;
        if (unpacked > allowed)
            return refusal(name, unpacked, packed, sizeLimit);
    }
    content.truncate(unpacked);
    if (unpacked != claimed)
        return sizeDisagrees(name);
    m_unpacked += unpacked;
    return content;
}
