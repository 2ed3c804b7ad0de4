/*
 * Reads the tables of an Access file through libmdb. openFile sets libmdb's environment and output
 * formats, opens the file and reads its catalog, and it must succeed before the other calls: until
 * then tableNames gives nothing and rows fails. rows binds a text buffer to each wanted column,
 * fetches the rows one by one and turns each text back into a typed value with typedValue. The
 * destructor closes the handle that openFile opened.
 */
#include "upgrader/jetfile.h"

#include "upgrader/upgradertr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>

#include <mdbtools.h>

#include <memory>
#include <vector>

namespace {

MdbHandle *handleOf(void *handle)
{
    return static_cast<MdbHandle *>(handle);
}

// The same layout serves as both the long and the short date format, so every date reaches
// typedValue as yyyy-MM-dd HH:mm:ss, the only form it parses.
constexpr const char *kDateFormat = "%Y-%m-%d %H:%M:%S";

// libmdb hands every bound value over as text in the formats set on the handle; this turns
// it back into the column's type. An empty text is no value, except for text columns.
QVariant typedValue(int columnType, const char *text, int length)
{
    const QString value = QString::fromUtf8(text, length);
    switch (columnType) {
    case MDB_TEXT:
    case MDB_MEMO:
        return value;
    default:
        break;
    }
    if (length == 0)
        return QVariant();
    switch (columnType) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
        return value.toLongLong();
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return value.toDouble();
    case MDB_DATETIME: {
        const QDateTime moment = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A date in any other form is kept as text rather than dropped, and DataSetPlan::converted
        // can still read such text later.
        return moment.isValid() ? QVariant(moment) : QVariant(value);
    }
    default:
        return value;
    }
}

struct TableDeleter
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};

} // namespace

JetFile::JetFile() = default;

JetFile::~JetFile()
{
    // The handle is closed only if openFile obtained one.
    if (m_handle)
        mdb_close(handleOf(m_handle));
}

Result<> JetFile::openFile(const QString &file)
{
    // libmdb takes the code page of Jet 3 files from the environment when a file is opened;
    // the older release wrote Chinese in code page 936. Jet 4 text is Unicode either way.
    qputenv("MDB_JET3_CHARSET", "CP936");
    qputenv("MDB_ICONV", "UTF-8");
    MdbHandle *mdb = mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS);
    if (!mdb)
        return Failure{OldLedger::connectionFailedMessage()};
    // The handle is stored before the catalog is read, so a file that turns out not to be a ledger
    // is still closed by the destructor.
    m_handle = mdb;
    mdb_set_date_fmt(mdb, kDateFormat);
    mdb_set_shortdate_fmt(mdb, kDateFormat);
    // Booleans arrive as numbers, which typedValue reads with toLongLong.
    mdb_set_boolean_fmt_numbers(mdb);
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return Failure{OldLedger::notALedgerMessage()};
    return {};
}

QStringList JetFile::tableNames() const
{
    QStringList names;
    MdbHandle *mdb = handleOf(m_handle);
    if (!mdb || !mdb->catalog)
        return names;
    for (guint i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && mdb_is_user_table(entry))
            names << QString::fromUtf8(entry->object_name);
    }
    return names;
}

Result<OldLedger::Rows> JetFile::rows(const QString &table, const QStringList &columns) const
{
    MdbHandle *mdb = handleOf(m_handle);
    QString storedName;
    // The name as the catalog spells it is needed for the lookup; if several names differ only in
    // case, the last one wins.
    for (const QString &name : tableNames()) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            storedName = name;
    }
    if (!mdb || storedName.isEmpty())
        return Failure{UpgraderTr::tr("原数据文件中没有表 %1").arg(table)};
    QByteArray tableName = storedName.toUtf8();
    std::unique_ptr<MdbTableDef, TableDeleter> def(
        mdb_read_table_by_name(mdb, tableName.data(), MDB_TABLE));
    if (!def || !mdb_read_columns(def.get()))
        return Failure{UpgraderTr::tr("原数据文件无法读取表 %1").arg(table)};

    struct Bound
    {
        int type = 0;
        std::vector<char> buffer;
        int length = 0;
    };
    // Each wanted column bound once; the buffers are as large as libmdb ever fills.
    std::vector<Bound> bound(size_t(columns.size()));
    for (int wanted = 0; wanted < columns.size(); ++wanted) {
        int found = -1;
        for (guint i = 0; i < def->num_cols; ++i) {
            auto *column = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, i));
            if (QString::fromUtf8(column->name).compare(columns.at(wanted), Qt::CaseInsensitive) == 0) {
                found = int(i);
                bound[size_t(wanted)].type = column->col_type;
            }
        }
        if (found < 0)
            return Failure{UpgraderTr::tr("原数据文件的表 %1 中没有列 %2").arg(table, columns.at(wanted))};
        Bound &slot = bound[size_t(wanted)];
        // The extra byte leaves room for the terminating zero. libmdb numbers columns from 1,
        // which is why found + 1 is passed.
        slot.buffer.assign(mdb->bind_size + 1, '\0');
        mdb_bind_column(def.get(), found + 1, slot.buffer.data(), &slot.length);
    }

    Rows rows;
    rows.reserve(int(def->num_rows));
    mdb_rewind_table(def.get());
    while (mdb_fetch_row(def.get())) {
        QVariantList row;
        row.reserve(columns.size());
        // Values are pushed in the order of the wanted columns, so position i of each row holds
        // columns[i].
        for (const Bound &slot : bound)
            row << typedValue(slot.type, slot.buffer.data(), slot.length);
        rows << row;
    }
    return rows;
}
