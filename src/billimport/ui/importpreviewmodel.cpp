/*
 * Presents an owned ImportPreview as a table, with one row per ImportRow and one column per
 * enumerator below ColumnCount. data derives display text, edit codes, colours, tooltips and notes
 * from each row. flags allows changes only on rows that can be ticked, and only in the cells that
 * matter for the row's kind. setData applies ticks, members, categories and purses: a category
 * choice spreads to undecided rows with the same counterparty and type, and a payment-end purse
 * choice spreads to rows with the same payment key. Every change goes through rowsChanged, which
 * emits dataChanged and then countsChanged for the dialog's summary.
 */
#include "billimport/ui/importpreviewmodel.h"

#include "data/amounts.h"

#include <QBrush>
#include <QColor>

#include <algorithm>

ImportPreviewModel::ImportPreviewModel(ImportPreview preview, CategoryProposer proposer,
                                       QList<QPair<QString, QString>> members, QObject *parent)
    : QAbstractTableModel(parent),
      m_preview(std::move(preview)),
      m_proposer(std::move(proposer)),
      m_members(std::move(members))
{
}

int ImportPreviewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_preview.rows.size());
}

int ImportPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ImportPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headers get custom text; all other header requests go to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Tick: return tr("导入");
    case Date: return tr("交易时间");
    case Direction: return tr("收/支");
    case Amount: return tr("金额");
    case Category: return tr("科目");
    case Member: return tr("成员");
    case Purse: return tr("账户");
    case ToPurse: return tr("转入账户");
    case Remark: return tr("备注");
    case Note: return tr("说明");
    default: return {};
    }
}

// An unknown or empty code gives an empty name.
QString ImportPreviewModel::memberName(const QString &code) const
{
    for (const auto &[memberCode, name] : m_members) {
        if (memberCode == code)
            return name;
    }
    return {};
}

// The order of checks picks the note: first the skip reason for rows that cannot be ticked, then
// transfer problems and transfer state, then a refund note, then an unticked row, and last the
// basis of the proposal.
QString ImportPreviewModel::noteOf(int index) const
{
    const ImportRow &row = m_preview.rows[index];
    if (!row.tickable())
        return row.skipReason;
    if (row.transfer) {
        const QString problem = row.transferProblem();
        if (!problem.isEmpty())
            return tr("自己账户之间的转账：%1").arg(problem);
        return row.ticked ? tr("自己账户之间的转账") : BillImporter::untickedByUser();
    }
    // A refund note takes priority over both the unticked note and the basis of the proposal.
    if (const QString refund = BillImporter::refundNote(m_preview, index); !refund.isEmpty())
        return refund;
    if (!row.ticked)
        return BillImporter::untickedByUser();
    switch (row.proposal.basis) {
    case CategoryProposal::Basis::Rule: return tr("按规则");
    case CategoryProposal::Basis::LastChoice: return tr("按上次的选择");
    case CategoryProposal::Basis::BillCategory: return tr("按账单分类“%1”").arg(row.transaction.billCategory);
    case CategoryProposal::Basis::Chosen: return tr("已选择");
    case CategoryProposal::Basis::None: break;
    }
    // Rows whose proposal basis is None end up here.
    return tr("请选择科目");
}

QVariant ImportPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_preview.rows.size())
        return {};
    const ImportRow &row = m_preview.rows[index.row()];
    const BillTransaction &transaction = row.transaction;
    const bool in = transaction.direction == BillTransaction::Direction::In;
    if (role == Qt::CheckStateRole && index.column() == Tick)
        return row.ticked ? Qt::Checked : Qt::Unchecked;
    // Given for any column; setData compares a chosen category's type against it.
    if (role == TypeCodeRole)
        return CategoryProposer::typeCodeFor(transaction.direction);
    if (role == Qt::EditRole && index.column() == Category)
        return row.proposal.categoryCode;
    if (role == Qt::EditRole && index.column() == Member)
        return row.proposal.memberCode;
    if (role == Qt::EditRole && index.column() == Purse)
        return row.purseCode;
    if (role == Qt::EditRole && index.column() == ToPurse)
        return row.toPurseCode;
    if (role == Qt::TextAlignmentRole && index.column() == Amount)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Every cell of an unticked row is drawn grey.
    if (role == Qt::ForegroundRole && !row.ticked)
        return QBrush(QColor(0x80, 0x80, 0x80));
    // Marks the category cell of a ticked row that books an entry but has no category code yet.
    if (role == Qt::BackgroundRole && row.ticked && row.booksEntry() && index.column() == Category
        && row.proposal.categoryCode.isEmpty())
        return QBrush(QColor(0xFF, 0xE8, 0xCC));
    if (role == Qt::ToolTipRole && index.column() == Remark)
        return transaction.remark.isEmpty() ? row.remark() : row.remark() + QLatin1Char('\n') + transaction.remark;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Date:
        return transaction.time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case Direction:
        // Transfer and refund labels take priority over the direction; for example, a refund that
        // is also a transfer shows as 转账.
        if (row.transfer)
            return tr("转账");
        if (transaction.refund)
            return tr("退款");
        return transaction.direction == BillTransaction::Direction::Neither ? tr("不计收支")
               : in                                                           ? tr("收入")
                                                                              : tr("支出");
    case Amount:
        return Amounts::money(row.amount());
    case Category: {
        const BookableCategory *category = m_proposer.category(row.proposal.categoryCode);
        return category ? category->label() : QString();
    }
    case Member:
        return memberName(row.proposal.memberCode);
    case Purse:
        // The purse is shown only on rows that can be ticked and are either a transfer or a booked
        // entry.
        return row.tickable() && (row.transfer || row.booksEntry()) ? BillImporter::purseLabel(m_preview, row.purseCode)
                                                                    : QString();
    case ToPurse:
        return row.tickable() && row.transfer ? BillImporter::purseLabel(m_preview, row.toPurseCode) : QString();
    case Remark:
        return row.remark();
    case Note:
        return noteOf(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ImportPreviewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const ImportRow &row = m_preview.rows[index.row()];
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Rows that cannot be ticked can be selected but not ticked or edited.
    if (!row.tickable())
        return flags;
    if (index.column() == Tick)
        flags |= Qt::ItemIsUserCheckable;
    if ((index.column() == Category || index.column() == Member) && row.booksEntry())
        flags |= Qt::ItemIsEditable;
    if ((index.column() == Purse && (row.booksEntry() || row.transfer))
        || (index.column() == ToPurse && row.transfer))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ImportPreviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // setData reuses flags, so it refuses any change the view could not have offered.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsUserCheckable | Qt::ItemIsEditable)))
        return false;
    ImportRow &row = m_preview.rows[index.row()];
    if (index.column() == Tick && role == Qt::CheckStateRole) {
        // Any state other than Checked, partially checked included, unticks the row.
        row.ticked = value.toInt() == Qt::Checked;
        // Whether a refund leaves anything of an entry imported earlier depends on the
        // other refunds of that entry that are ticked.
        if (row.refund.kind == RefundTarget::Kind::ImportedEntry)
            rowsChanged(0, rowCount() - 1);
        else
            rowsChanged(index.row(), index.row());
        return true;
    }
    // All changes other than ticks must arrive as EditRole.
    if (role != Qt::EditRole)
        return false;
    if (index.column() == Member) {
        row.proposal.memberCode = value.toString();
        rowsChanged(index.row(), index.row());
        return true;
    }
    if (index.column() == Purse || index.column() == ToPurse)
        return setPurse(index.row(), index.column(), value.toString());
    if (index.column() != Category)
        return false;
    const QString code = value.toString();
    const BookableCategory *category = m_proposer.category(code);
    // The category must exist and have the type that the row's direction requires; for example, an
    // income category offered for an outgoing row is refused.
    if (!category || category->typeCode != data(index, TypeCodeRole).toString())
        return false;
    row.proposal.categoryCode = code;
    row.proposal.basis = CategoryProposal::Basis::Chosen;
    // The user decides once per counterparty, not once per coffee.
    const QString counterparty = row.transaction.counterparty;
    const QString typeCode = category->typeCode;
    int first = index.row();
    int last = index.row();
    // The loop is skipped for an empty counterparty. It fills only rows that can be ticked, book
    // an entry, have basis None or BillCategory, and share the counterparty and type code; rules,
    // last choices and earlier hand choices are never overwritten.
    for (int i = 0; i < m_preview.rows.size() && !counterparty.isEmpty(); ++i) {
        ImportRow &other = m_preview.rows[i];
        const bool undecided = other.proposal.basis == CategoryProposal::Basis::None
                               || other.proposal.basis == CategoryProposal::Basis::BillCategory;
        if (other.tickable() && other.booksEntry() && undecided
            && other.transaction.counterparty == counterparty
            && CategoryProposer::typeCodeFor(other.transaction.direction) == typeCode) {
            other.proposal.categoryCode = code;
            other.proposal.basis = CategoryProposal::Basis::Chosen;
            first = qMin(first, i);
            last = qMax(last, i);
        }
    }
    // The refreshed range spans every changed row and the rows between them; for example, changes
    // to rows 2, 5 and 9 refresh rows 2 to 9.
    rowsChanged(first, last);
    return true;
}

namespace {

// Whether the column holds the end of the row that its payment text (or statement) names.
bool isPaymentEnd(const ImportRow &row, int column)
{
    // For a row that is not a transfer, only the Purse column is its payment end.
    if (!row.transfer)
        return column == ImportPreviewModel::Purse;
    // For a transfer, Purse is the From end and ToPurse is the To end; the column is the payment
    // end when it matches paymentEnd.
    const TransferEnds::Given end = column == ImportPreviewModel::Purse ? TransferEnds::Given::From
                                                                        : TransferEnds::Given::To;
    return row.paymentEnd == end;
}

void setEnd(ImportRow &row, int column, const QString &code)
{
    (column == ImportPreviewModel::Purse ? row.purseCode : row.toPurseCode) = code;
    // A transfer whose ends are now both known is written, as one found so at once.
    if (row.transfer && row.transferProblem().isEmpty())
        row.ticked = true;
}

} // namespace

bool ImportPreviewModel::setPurse(int index, int column, const QString &code)
{
    // An empty code is accepted, which clears the end; any other code must be one of the preview's
    // purses.
    const bool known = code.isEmpty() || std::any_of(m_preview.purses.cbegin(), m_preview.purses.cend(),
                                                     [&code](const ::Purse &purse) { return purse.code == code; });
    if (!known)
        return false;
    ImportRow &row = m_preview.rows[index];
    setEnd(row, column, code);
    int first = index;
    int last = index;
    // Only a choice made on the payment end spreads, and it marks the row with purseChosen so
    // later spreading leaves it alone.
    if (isPaymentEnd(row, column)) {
        row.purseChosen = true;
        // The user decides once per payment text ("招商银行(1234)"), or once per statement.
        for (int i = 0; i < m_preview.rows.size() && !row.paymentKey.isEmpty(); ++i) {
            ImportRow &other = m_preview.rows[i];
            // Skipped are the edited row itself, rows that cannot be ticked, rows already chosen,
            // rows with another payment key, and rows that neither transfer nor book an entry.
            if (i == index || !other.tickable() || other.purseChosen || other.paymentKey != row.paymentKey
                || (!other.transfer && !other.booksEntry()))
                continue;
            // A transfer with no known payment end has no column the choice could fill.
            if (other.transfer && other.paymentEnd == TransferEnds::Given::None)
                continue;
            // For another transfer, the choice goes to the end its payment text names; every other
            // row gets it in Purse.
            const int otherColumn = other.transfer && other.paymentEnd == TransferEnds::Given::To ? ToPurse : Purse;
            setEnd(other, otherColumn, code);
            other.purseChosen = true;
            first = qMin(first, i);
            last = qMax(last, i);
        }
    }
    rowsChanged(first, last);
    return true;
}

void ImportPreviewModel::rowsChanged(int first, int last)
{
    // Covers every column, because ticks, notes and purse labels in one row can all change
    // together.
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
    emit countsChanged();
}

void ImportPreviewModel::setAllTicked(bool ticked)
{
    // A transfer without both its purses would only be left by the write.
    for (ImportRow &row : m_preview.rows)
        row.ticked = ticked && row.tickable() && (!row.transfer || row.transferProblem().isEmpty());
    // Skipped for an empty preview, where the last row would be -1.
    if (!m_preview.rows.isEmpty())
        rowsChanged(0, int(m_preview.rows.size()) - 1);
}

void ImportPreviewModel::setProposer(CategoryProposer proposer)
{
    m_proposer = std::move(proposer);
    for (ImportRow &row : m_preview.rows) {
        // Only rows chosen by hand keep their proposal; every other row that books an entry is
        // proposed again by the new rules.
        if (row.tickable() && row.booksEntry() && row.proposal.basis != CategoryProposal::Basis::Chosen)
            row.proposal = m_proposer.propose(row.transaction);
    }
    if (!m_preview.rows.isEmpty())
        rowsChanged(0, int(m_preview.rows.size()) - 1);
}

int ImportPreviewModel::tickedCount() const
{
    int count = 0;
    for (const ImportRow &row : m_preview.rows)
        count += row.ticked ? 1 : 0;
    return count;
}

int ImportPreviewModel::uncategorisedCount() const
{
    int count = 0;
    for (const ImportRow &row : m_preview.rows)
        count += row.ticked && row.booksEntry() && m_proposer.category(row.proposal.categoryCode) == nullptr
                     ? 1
                     : 0;
    return count;
}
