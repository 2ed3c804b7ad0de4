#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// What a user's hand does in a window under test, found by the controls' object names.
namespace WidgetSteps {

// What stands in for a missing control of an abstract kind.
template<typename T>
struct StandIn
{
    using type = T;
};
template<>
struct StandIn<QAbstractButton>
{
    using type = QPushButton;
};

// The named control. A missing one fails the running test, which then goes on with a
// stand-in owned by parent: the other tests of the program still run and report.
template<typename T>
T *child(QWidget *parent, const char *name)
{
    if (T *found = parent->findChild<T *>(QString::fromLatin1(name)))
        return found;
    QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__,
                 __LINE__);
    return new typename StandIn<T>::type(parent);
}

inline void click(QWidget *parent, const char *name)
{
    QTest::mouseClick(child<QAbstractButton>(parent, name), Qt::LeftButton);
}

// Runs act on the modal dialog the next step opens. A dialog that act leaves open (a check
// in it failed before its closing click) is closed, so that the test goes on to report the
// failure instead of waiting for ever.
inline void whenModal(const std::function<void(QWidget *)> &act)
{
    QTimer::singleShot(0, [act] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        const QPointer<QWidget> dialog(modal);
        act(modal);
        if (dialog && dialog == QApplication::activeModalWidget()) {
            if (auto *asDialog = qobject_cast<QDialog *>(dialog.data()))
                asDialog->reject();
            else
                dialog->close();
        }
    });
}

// A list window as the main window shows it: kept on close (the test owns it), shown,
// then initialised.
template<typename Window>
std::unique_ptr<Window> showAsChild(std::unique_ptr<Window> window,
                                    const QSize &size = QSize(1000, 600))
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(size);
    window->show();
    window->init();
    return window;
}

} // namespace WidgetSteps
