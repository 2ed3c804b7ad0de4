#pragma once

#include <QLineEdit>

// The field that records the hide key: pressing a key with its modifiers shows the key in
// the settings file's form ("Ctrl+Alt+F11"); keys the hide key cannot use are ignored.
class HotKeyEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit HotKeyEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
