/*
 * Carries out the commands of an entry list or query window on the EntryListView that owns it,
 * reading that view's role, grid, model and progress bar. Adding an entry, copying yesterday's
 * entries and showing the hint run only for a ledger list; edit and delete act on the grid's
 * current row. writeReport keeps the text it last wrote in m_report. When the memo still holds
 * exactly that text, only the lines that changed are replaced.
 */
#include "ledger/ui/entrylistcommands.h"

#include "data/appclock.h"
#include "data/appcontext.h"
#include "data/ui/exporttoexcel.h"
#include "data/ui/prompt.h"
#include "ledger/copyyesterday.h"
#include "ledger/entrylistmodel.h"
#include "ledger/entryreport.h"
#include "ledger/entrystore.h"
#include "ledger/ledgertr.h"
#include "ledger/ui/entryadddialog.h"
#include "ledger/ui/entryeditdialog.h"
#include "ledger/ui/entrylistview.h"
#include "ledger/ui/insert_hint_frm.h"

#include <QPlainTextEdit>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Where the lines of two texts start to differ: the length of their common beginning and of
// their common end, both cut back to whole lines, so that a changed character is always
// replaced with its whole line (and never half of a surrogate pair).
struct Difference
{
    qsizetype head = 0;
    qsizetype tail = 0;
};

// Example: before is a\nb\nc and after is a\nX\nc. The head stops at 2, already at a line start.
// The tail first matches \nc (2) and is cut back to c (1). So characters 2 to 4 of before, b\n,
// are replaced with X\n.
Difference linesThatDiffer(const QString &before, const QString &after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    const QChar *a = before.constData();
    const QChar *b = after.constData();
    Difference difference;
    while (difference.head < shorter && a[difference.head] == b[difference.head])
        ++difference.head;
    while (difference.head > 0 && a[difference.head - 1] != QLatin1Char('\n'))
        --difference.head;
    // The tail may only use what the head left of the shorter text, so the two never overlap.
    const qsizetype room = shorter - difference.head;
    while (difference.tail < room
           && a[before.size() - 1 - difference.tail] == b[after.size() - 1 - difference.tail])
        ++difference.tail;
    // The character just before the tail must be a newline, so the tail starts a line; the size
    // check keeps the index inside before.
    while (difference.tail > 0 && difference.tail < before.size()
           && a[before.size() - 1 - difference.tail] != QLatin1Char('\n'))
        --difference.tail;
    return difference;
}

} // namespace

EntryListCommands::EntryListCommands(AppContext &context, EntryListView &view)
    : QObject(&view), m_context(context), m_view(view), m_kind(view.kind())
{
}

void EntryListCommands::addEntry()
{
    if (m_view.role() != EntryListView::Role::LedgerList)
        return;
    // The dialog runs modally, and the returned owner deletes it when the statement ends.
    EntryAddDialog::create(m_context, m_kind, &m_view)->exec();
}

void EntryListCommands::copyYesterday()
{
    if (m_view.role() != EntryListView::Role::LedgerList)
        return;
    Prompt &prompt = Prompt::instance();
    CopyYesterday copy(m_context);
    const Result<bool> copiedToday = copy.copiedToday(m_kind);
    if (!copiedToday) {
        prompt.report(copiedToday.failure());
        return;
    }
    // Yesterday's entries are copied at most once a day; a second attempt only shows a message.
    if (*copiedToday) {
        prompt.info(Messages::systemTitle(), LedgerTr::tr("已经将昨天的数据复制过了，请确认！"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(),
                    LedgerTr::tr("您确定要将昨天全部的帐务复制到今天的帐务里面吗?")))
        return;
    const Result<CopyYesterday::Outcome> copied =
        copy.copyFinace(m_kind == EntryKind::Payout ? QStringLiteral("1") : QStringLiteral("0"));
    if (!copied) {
        prompt.report(copied.failure()); // nothing was copied
        return;
    }
    switch (*copied) {
    case CopyYesterday::Outcome::Copied:
        prompt.info(Messages::systemTitle(), LedgerTr::tr("已成功复制")
                                                 + QString::number(copy.foundCount())
                                                 + LedgerTr::tr("条帐务数据!"));
        break;
    case CopyYesterday::Outcome::NothingToCopy:
        prompt.info(Messages::systemTitle(),
                    LedgerTr::tr("昨天没有任何的帐务数据，在使用复制前请确保前一天有数据存在。"));
        break;
    }
}

void EntryListCommands::showHint()
{
    if (m_view.role() != EntryListView::Role::LedgerList)
        return;
    Tinsert_hint_frm hint(m_context, &m_view);
    hint.setHintType(m_kind == EntryKind::Payout ? QStringLiteral("1") : QStringLiteral("0"));
    hint.exec();
}

void EntryListCommands::editCurrent()
{
    const QModelIndex current = m_view.grid()->currentIndex();
    if (!current.isValid() || m_view.model().rowCount() == 0) {
        Prompt::instance().info(Messages::systemTitle(), LedgerTr::tr("没有要修改的记录！"));
        return;
    }
    // The row is copied before the dialog opens and stays readable through editedRow while the
    // dialog runs.
    m_editedRow = m_view.model().entry(current.row());
    EntryEditDialog::create(m_context, m_kind, m_editedRow,
                            m_view.role() == EntryListView::Role::LedgerList
                                ? EntryEditDialog::Source::LedgerList
                                : EntryEditDialog::Source::Query,
                            &m_view)
        ->exec();
    // After the modal edit, the grid's navigation buttons are brought in line with the current
    // row.
    m_view.followCurrentRow();
}

void EntryListCommands::deleteCurrent()
{
    Prompt &prompt = Prompt::instance();
    const QModelIndex current = m_view.grid()->currentIndex();
    if (m_view.model().rowCount() == 0 || !current.isValid()) {
        prompt.info(Messages::systemTitle(), LedgerTr::tr("没有要删除的记录！"));
        return;
    }
    if (!prompt.ask(Messages::systemTitle(), LedgerTr::tr("你确认要永久删除这条帐务记录吗？")))
        return;
    const QString number = m_view.model().entry(current.row()).number;
    // Mode "2" with the row's number is the delete write; today's date and empty values fill the
    // other arguments.
    const Result<bool> deleted = EntryStore(m_context).write(
        m_kind, QStringLiteral("2"), number, AppClock::today(), QString(), 0, QString(),
        QString(), QString());
    // A ledger list hears of a delete from the change notifier and re-runs then.
    if (!deleted || !*deleted || m_view.role() == EntryListView::Role::Query)
        m_view.rerunQuery();
    // A failed call is reported after the list has re-run. A call that succeeded but wrote nothing
    // shows no message.
    if (!deleted)
        prompt.report(deleted.failure());
    else if (*deleted)
        prompt.info(Messages::systemTitle(), LedgerTr::tr("删除成功"));
}

void EntryListCommands::exportRows()
{
    SpreadsheetExport::ExportToExcel(
        m_context, *m_view.grid(),
        SpreadsheetExport::withTodaysDate(EntryKinds::word(m_kind) + LedgerTr::tr("数据导出_")),
        m_view.progressBar());
}

void EntryListCommands::writeReport(QPlainTextEdit &memo)
{
    // The report is a snapshot of the list as it stands now.
    Prompt::instance().succeeded(m_view.model().refresh());
    QString report = EntryReport::build(m_view.model(), EntryKinds::word(m_kind));
    QTextDocument *document = memo.document();
    // Anything else having written into the memo, what it shows is no longer known.
    if (document->characterCount() != m_report.size() + 1 || m_report.isEmpty()) {
        memo.setPlainText(report);
    } else if (report != m_report) {
        // Example: if only the third line of the report changed, head and tail cover all the other
        // lines. The cursor then selects just that line of the old text and types the new line
        // over it.
        const Difference same = linesThatDiffer(m_report, report);
        QTextCursor cursor(document);
        cursor.setPosition(int(same.head));
        cursor.setPosition(int(m_report.size() - same.tail), QTextCursor::KeepAnchor);
        cursor.insertText(report.mid(same.head, report.size() - same.head - same.tail));
    }
    // Kept for the next comparison, whichever way the memo was written this time.
    m_report = std::move(report);
}
