#pragma once

#include "settings/backupcatalog.h"

#include <QTreeWidget>

class QLabel;

// The backups of a folder as both backup dialogs show them: name, time, size and whether
// the file passes the integrity check, newest first, and a line on the last good one.
class BackupListView : public QWidget
{
    Q_OBJECT
public:
    explicit BackupListView(QWidget *parent = nullptr);

    void showFolder(const QString &folder);
    const QList<BackupFile> &files() const { return m_files; }
    QTreeWidget *list() const { return m_list; }
    QString summary() const;

signals:
    void chosen(const QString &path);

private:
    QTreeWidget *m_list = nullptr;
    QLabel *m_summary = nullptr;
    QList<BackupFile> m_files;
};
