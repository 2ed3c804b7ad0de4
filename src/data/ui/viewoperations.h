#pragma once

#include <QColor>
#include <QString>

class QWidget;

// View operations shared by the ledger list windows, the query windows and the windows with
// a collapsible condition panel.
namespace ViewOperations {

// Mode "1" moves the current row of a grid (target: a QAbstractItemView) and sets the
// enabled state of the four navigation buttons; mode "2" scrolls a text (target: a
// QAbstractScrollArea such as a QPlainTextEdit) and leaves the buttons alone. Operation "1"
// first, "2" previous, "3" last, "4" next; any other operation moves nothing. In mode "2"
// previous and next move step + 1 lines, first and last go to the top and the bottom.
void recordMove(const QString &mode, QWidget *target, int step, const QString &operation,
                QWidget *first, QWidget *prior, QWidget *next, QWidget *last);

// Mode "0" shows the grid and enables edit, delete and hint, disabling the two text-size
// buttons; any other mode shows the text with the opposite states. Null buttons are skipped.
void viewInit(const QString &mode, QWidget *text, QWidget *grid, QWidget *edit,
              QWidget *remove, QWidget *hint, QWidget *zoomIn, QWidget *zoomOut);

// The red, green or blue part (0 to 255) of a colour, channel "R", "G" or "B"; -1 for any
// other channel.
int getRGB(const QColor &colour, const QString &channel);

// Sets the panel's height (inside a QSplitter through the splitter's sizes), the splitter's
// tool tip to "点击收拢" when collapsed is true and "点击展开" when false, and returns
// !collapsed, the window's new collapsed flag.
bool splitterControler(QWidget *panel, bool collapsed, int height, QWidget *splitter);

// A colour as the settings file stores it: a colour name such as "clFuchsia" or "clWindow"
// (system colours through the application palette), "#rrggbb", a hexadecimal "$00bbggrr"
// or "0x00bbggrr", or a decimal colour number (blue in the high byte, red in the low one).
// Text that is none of these gives an invalid colour.
QColor colorFromSetting(const QString &text);

} // namespace ViewOperations
