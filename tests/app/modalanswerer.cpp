#include "modalanswerer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

ModalAnswerer::ModalAnswerer(const QString &objectName, std::function<void(QWidget *)> answer)
    : m_name(objectName), m_answer(std::move(answer))
{
    qApp->installEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched->objectName() == m_name) {
        ++m_count;
        // Answered once the dialog's own event loop runs.
        const QPointer<QWidget> dialog(static_cast<QWidget *>(watched));
        QTimer::singleShot(0, this, [this, dialog] {
            if (dialog && dialog->isVisible())
                m_answer(dialog);
        });
    }
    return QObject::eventFilter(watched, event);
}
