/*
 * Builds the reader's refusals as translated Failure values; damaged and tooLarge wrap a given
 * reason in a general sentence, and textTooLong is one case of tooLarge.
 */
#include "billimport/xlsxfailure.h"

#include "billimport/billimporttr.h"

Failure XlsxFailure::notWorkbook()
{
    return Failure{BillImportTr::tr("不是有效的 Excel 工作簿（.xlsx）文件。")};
}

Failure XlsxFailure::damaged(const QString &why)
{
    return Failure{BillImportTr::tr("工作簿已损坏：%1").arg(why)};
}

Failure XlsxFailure::tooLarge(const QString &why)
{
    return Failure{BillImportTr::tr("工作簿的内容大得异常，不像是一份账单，无法读取：%1").arg(why)};
}

Failure XlsxFailure::textTooLong(const QString &part, qint64 limit)
{
    return tooLarge(BillImportTr::tr("%1 中有一段文本超过 %2 个字符。").arg(part).arg(limit));
}

QString XlsxFailure::sizeText(qint64 bytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    // Whole units rounded down: 1572864 bytes gives "1 MB", 1000 bytes gives "0 KB".
    return bytes >= megabyte ? BillImportTr::tr("%1 MB").arg(bytes / megabyte)
                             : BillImportTr::tr("%1 KB").arg(bytes / 1024);
}
