/*
 * Builds the plain-text report of an entry list from the model's display texts, row by row in the
 * model's order. Each new day opens with a dashed header, a dashed rule separates one day from the
 * next, and each entry becomes eight labelled lines followed by a line holding one space. Days are
 * found by comparing each row with the row before it, so rows of one day are grouped only when the
 * model keeps them next to each other.
 */
#include "ledger/entryreport.h"

#include "ledger/entrylistmodel.h"

#include <QCoreApplication>

QString EntryReport::build(const EntryListModel &model, const QString &kindWord)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("EntryReport", text);
    };
    const QString dayRule(78, QLatin1Char('-'));
    const QString headLead(36, QLatin1Char('-'));
    const QString headTail(60, QLatin1Char('-'));
    const QString number = kindWord + tr("编号：");
    const QString created = tr("录入时间：");
    const QString date = tr("发起时间：");
    const QString item = kindWord + tr("科目：");
    const QString amount = kindWord + tr("金额：");
    const QString member = kindWord + tr("对象：");
    const QString account = tr("登录用户：");
    const QString remark = kindWord + tr("备注：");
    const QString details = kindWord + tr("明细");

    QString text;
    // A rough size guess of 260 characters per entry plus 80, so that appending seldom has to
    // reallocate.
    text.reserve(model.rowCount() * 260 + 80);
    const auto line = [&text](const QString &content) {
        text += content;
        text += QLatin1Char('\n');
    };
    // A starting value that no yyyy-MM-dd day text equals, so the first row opens a header.
    QString previousDay = QStringLiteral("-1");
    for (int row = 0; row < model.rowCount(); ++row) {
        // left(10) keeps only the yyyy-MM-dd part, so a time shown after the day does not split
        // the day's group.
        const QString day = model.displayText(row, EntryListModel::DateColumn).left(10);
        if (day != previousDay) {
            // No rule above the first header. For example, rows on days A, A, B give header A, two
            // blocks, a rule, then header B.
            if (row > 0)
                line(dayRule);
            line(headLead + day + details + headTail);
        }
        line(number + model.displayText(row, EntryListModel::NumberColumn));
        line(created + model.displayText(row, EntryListModel::CreatedColumn));
        line(date + model.displayText(row, EntryListModel::DateColumn));
        line(item + model.displayText(row, EntryListModel::ItemColumn));
        line(amount + model.displayText(row, EntryListModel::AmountColumn));
        line(member + model.displayText(row, EntryListModel::MemberColumn));
        line(account + model.displayText(row, EntryListModel::AccountColumn));
        line(remark + model.displayText(row, EntryListModel::RemarkColumn));
        line(QStringLiteral(" "));
        previousDay = day;
    }
    // With no rows the report is this rule alone.
    text += dayRule; // the last line ends the report without a line break after it
    return text;
}
