#include "analysis/ui/analysistablemodel.h"

#include "analysis/analysisamounts.h"

AnalysisTableModel::AnalysisTableModel(QObject *parent) : QIdentityProxyModel(parent) {}

void AnalysisTableModel::setFormat(int column, Format format)
{
    m_formats.insert(column, format);
}

QVariant AnalysisTableModel::data(const QModelIndex &index, int role) const
{
    const Format format = m_formats.value(index.column(), Format::Text);
    if (format == Format::Text || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = QIdentityProxyModel::data(index, Qt::EditRole);
        if (value.isNull() || value.toString().isEmpty())
            return QString();
        return format == Format::Total ? AnalysisAmounts::totalText(value.toDouble())
                                       : AnalysisAmounts::averageText(value.toDouble());
    }
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default: return QIdentityProxyModel::data(index, role);
    }
}
