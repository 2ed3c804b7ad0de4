#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace SqlValues {

// An optional text column: empty is bound as NULL, which the statements read as "not given".
inline QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

} // namespace SqlValues
