/*
 * Answers matching widgets as they appear. The constructor puts an event filter on the whole
 * application. Each Show event of a widget that m_match accepts raises the count, and the answer
 * is queued for the next pass of the event loop. It runs only if the widget still exists and is
 * still visible by then, so a dialog that closed in the meantime is not answered.
 */
#include "modalanswerer.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

ModalAnswerer::ModalAnswerer(const QString &objectName, std::function<void(QWidget *)> answer)
    : ModalAnswerer([objectName](QWidget *widget) { return widget->objectName() == objectName; },
                    std::move(answer))
{
}

ModalAnswerer::ModalAnswerer(Match match, std::function<void(QWidget *)> answer)
    : m_match(std::move(match)), m_answer(std::move(answer))
{
    qApp->installEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()
        && m_match(static_cast<QWidget *>(watched))) {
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
