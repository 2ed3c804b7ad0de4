#pragma once

#include "data/entrykind.h"

#include <QString>

class AppContext;
class QComboBox;
class QLabel;
class QWidget;

// The purse a task books in: "未指定" and the account's purses in use, labelled
// "付款账户：" for an expense task and "收款账户：" for an income task. A purse the task
// already had stays offered after it was stopped, so saving the task does not lose it.
class TaskPurseField
{
public:
    explicit TaskPurseField(QWidget *owner);
    TaskPurseField(const TaskPurseField &) = delete;
    TaskPurseField &operator=(const TaskPurseField &) = delete;

    QLabel *label() const { return m_label; }
    QComboBox *list() const { return m_list; }

    // Reads the purses afresh with the given one chosen (empty: "未指定"). A database failure
    // is shown and leaves only "未指定".
    void fill(AppContext &context, const QString &chosenCode);
    void setKind(EntryKind kind);
    // Empty for "未指定".
    QString chosenCode() const;
    QString chosenName() const;

private:
    QLabel *m_label = nullptr;
    QComboBox *m_list = nullptr;
};
