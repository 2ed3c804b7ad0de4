/*
 * Provides a read-only QTableWidget of text rows, with each row's key stored on its cells under
 * keyRole. show rebuilds every cell from the given rows and shows or hides the placeholder label
 * laid over the viewport. A click reads the key from the row's first cell and emits rowClicked
 * only when it is not empty.
 */
#include "overview/ui/overviewlist.h"

#include <QHeaderView>
#include <QLabel>

namespace {
// Each cell of a row carries the key, and keyOf reads it from column 0.
constexpr int keyRole = Qt::UserRole + 1;
} // namespace

OverviewList::OverviewList(const QList<Column> &columns, const QString &emptyText, QWidget *parent)
    : QTableWidget(0, int(columns.size()), parent), m_columns(columns)
{
    QStringList captions;
    for (const Column &column : columns)
        captions << column.caption;
    setHorizontalHeaderLabels(captions);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(false);
    // Must come after the ResizeToContents set above, which it overrides for the columns marked
    // stretch.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].stretch)
            horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
    }
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    // A child of the viewport, so it covers the table's area; it ignores the mouse so clicks still
    // reach the table.
    m_empty = new QLabel(emptyText, viewport());
    m_empty->setWordWrap(true);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QTableWidget::cellClicked, this, [this](int row) {
        if (const QString key = keyOf(row); !key.isEmpty())
            emit rowClicked(key);
    });
}

QString OverviewList::emptyText() const
{
    return m_empty->text();
}

void OverviewList::show(const QList<Row> &rows)
{
    clearContents();
    setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            // value(c) gives an empty cell when a row has fewer texts than there are columns.
            auto *item = new QTableWidgetItem(rows[r].texts.value(c));
            item->setTextAlignment((m_columns[c].amount ? Qt::AlignRight : Qt::AlignLeft)
                                   | Qt::AlignVCenter);
            item->setData(keyRole, rows[r].key);
            item->setToolTip(rows[r].toolTip.isEmpty() ? item->text() : rows[r].toolTip);
            setItem(r, c, item);
        }
    }
    // The cursor is chosen from the first row's key only, so a keyed first row shows the hand over
    // every row.
    viewport()->setCursor(rows.isEmpty() || rows.first().key.isEmpty() ? Qt::ArrowCursor
                                                                        : Qt::PointingHandCursor);
    m_empty->setVisible(rows.isEmpty());
    // The header is hidden while the list is empty, so only the placeholder shows.
    horizontalHeader()->setVisible(!rows.isEmpty());
}

QString OverviewList::keyOf(int row) const
{
    const QTableWidgetItem *first = item(row, 0);
    return first ? first->data(keyRole).toString() : QString();
}

void OverviewList::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // Keeps the placeholder over the viewport, inset by 8 pixels, whenever the table is resized.
    m_empty->setGeometry(viewport()->rect().adjusted(8, 8, -8, -8));
}
