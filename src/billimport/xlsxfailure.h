#pragma once

#include "data/result.h"

#include <QString>

// The refusals of the workbook reader, in the words the user is shown: each unit of the
// reader gives them alike.
namespace XlsxFailure {

Failure notWorkbook();
Failure damaged(const QString &why);
// A workbook that would cost far more to read than any bill does.
Failure tooLarge(const QString &why);
Failure textTooLong(const QString &part, qint64 limit);
// "3 MB", "512 KB": a limit as the messages name it.
QString sizeText(qint64 bytes);

} // namespace XlsxFailure
