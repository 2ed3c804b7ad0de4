#pragma once

#include <QString>
#include <QVariantMap>

// A statement with its named values (":p1", ":beginDate" …). Values are always bound,
// never written into the text.
struct SqlStatement
{
    QString text;
    QVariantMap values;

    SqlStatement() = default;
    SqlStatement(QString statementText, QVariantMap boundValues = {})
        : text(std::move(statementText)), values(std::move(boundValues))
    {
    }
    SqlStatement(const char *statementText) : text(QString::fromUtf8(statementText)) {}

    bool isEmpty() const { return text.trimmed().isEmpty(); }

    // Appends a condition or clause; its values join the statement's.
    SqlStatement &append(const QString &more, const QVariantMap &moreValues = {});
};
