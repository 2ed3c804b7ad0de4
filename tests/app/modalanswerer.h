#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

// Answers the dialog of one name each time it shows, from inside the event loop that shows
// it: for dialogs that the program opens by itself (after a key press, a timer, a tray
// click), where the test cannot know the moment. Counts the showings it answered.
class ModalAnswerer : public QObject
{
public:
    using Match = std::function<bool(QWidget *)>;

    ModalAnswerer(const QString &objectName, std::function<void(QWidget *)> answer);
    // For dialogs without a name of their own, such as message boxes.
    ModalAnswerer(Match match, std::function<void(QWidget *)> answer);

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Match m_match;
    std::function<void(QWidget *)> m_answer;
    int m_count = 0;
};
