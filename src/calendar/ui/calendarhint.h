#pragma once

#include <QStringList>
#include <QWidget>

// The pop-up that describes the day under the mouse: a topmost, borderless tool window
// that never takes the mouse, drawing each "label= text" line in two columns (the labels in
// red, in a column as wide as the widest label). Alpha (0 … 255) makes it translucent.
class TCalendarHint : public QWidget
{
    Q_OBJECT
public:
    explicit TCalendarHint(QWidget *parent = nullptr);

    void setLines(const QStringList &lines);
    QStringList lines() const { return m_lines; }

    int Alpha() const { return m_alpha; }
    void setAlpha(int alpha);

    // Shows the hint 16 pixels right of and below a global point, kept inside the screen.
    void showNear(const QPoint &globalPos);

    // The label and the text of a line: the part before the first "=", trimmed, with ":".
    static QString labelOf(const QString &line);
    static QString textOf(const QString &line);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int labelWidth() const;

    QStringList m_lines;
    int m_alpha = 255;
};
