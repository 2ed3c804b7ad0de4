/*
 * Gathers free helpers for the common parts of list and text windows: moving through records,
 * switching between grid and text views, sizing a splitter pane and reading colours from settings.
 * Each helper takes its widgets as plain QWidget pointers and casts them to the kind it needs. It
 * returns quietly when a cast fails or a pointer is null. colorFromSetting tries named colours,
 * palette roles, '#' codes and numbers in turn, and hands numbers to colorFromNumber.
 */
#include "data/ui/viewoperations.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QHash>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>

namespace {

// Lets callers pass nullptr for any button they do not have.
void setEnabled(QWidget *widget, bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

// A colour number: the low byte is red, then green, then blue. Numbers with the high bit set
// name system colours by their index.
QColor colorFromNumber(qint64 number)
{
    // Negative numbers, and numbers with bit 31 set, take their low byte as an index into the
    // table below. An index not in the table gives the palette's Window colour.
    if (number < 0 || (number & 0x80000000LL)) {
        static const QHash<int, QPalette::ColorRole> systemRoles = {
            {0, QPalette::Base},        {1, QPalette::Window},     {4, QPalette::Window},
            {5, QPalette::Base},        {7, QPalette::WindowText}, {8, QPalette::WindowText},
            {13, QPalette::Highlight},  {14, QPalette::HighlightedText},
            {15, QPalette::Button},     {16, QPalette::Dark},      {17, QPalette::PlaceholderText},
            {18, QPalette::ButtonText}, {20, QPalette::Light},     {21, QPalette::Shadow},
            {22, QPalette::Midlight},   {23, QPalette::ToolTipText}, {24, QPalette::ToolTipBase},
        };
        const int index = int(number & 0xFF);
        return QApplication::palette().color(systemRoles.value(index, QPalette::Window));
    }
    // Otherwise the bytes go from low to high as red, green, blue: 0x0000FF gives red 255 and
    // 0xFF0000 gives blue 255. Anything above the third byte is ignored.
    const auto value = quint32(number);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

void ViewOperations::recordMove(const QString &mode, QWidget *target, int step,
                                const QString &operation, QWidget *first, QWidget *prior,
                                QWidget *next, QWidget *last)
{
    // With mode "1" the target must be an item view with a model. Operations "1" to "4" move the
    // current row to the first, previous, last or next row, clamped to the model's rows.
    if (mode == QLatin1String("1")) {
        auto *view = qobject_cast<QAbstractItemView *>(target);
        const QAbstractItemModel *model = view ? view->model() : nullptr;
        if (!model)
            return;
        const int count = model->rowCount();
        // Without a current index the row starts at 0, or at -1 when the model is empty.
        int row = view->currentIndex().isValid() ? view->currentIndex().row() : (count ? 0 : -1);
        if (count > 0) {
            if (operation == QLatin1String("1"))
                row = 0;
            else if (operation == QLatin1String("2"))
                row = qMax(0, row - 1);
            else if (operation == QLatin1String("3"))
                row = count - 1;
            else if (operation == QLatin1String("4"))
                row = qMin(count - 1, row + 1);
            // Keeps the current column, or column 0 when there is none. A new index is set only
            // when the row changes.
            const int column = qMax(0, view->currentIndex().column());
            if (view->currentIndex().row() != row)
                view->setCurrentIndex(model->index(row, column));
        }
        // With 5 rows, row 0 disables first and prior, and row 2 enables all four. Row 4 enables
        // first and prior and disables next and last. The end check runs last, so with one row or
        // none the end state wins.
        const bool atBeginning = count == 0 || row <= 0;
        const bool atEnd = count == 0 || row >= count - 1;
        setEnabled(first, !atBeginning);
        setEnabled(prior, !atBeginning);
        setEnabled(next, true);
        setEnabled(last, true);
        if (atEnd) {
            setEnabled(first, true);
            setEnabled(prior, true);
            setEnabled(next, false);
            setEnabled(last, false);
        }
        return;
    }
    // With mode "2" the target scrolls instead. Operations "1" and "3" move back or forward by the
    // line count plus one. Operations "2" and "4" move by step plus one, so step 3 from value 10
    // gives 6 or 14. The scroll bar keeps the value within its range.
    if (mode == QLatin1String("2")) {
        auto *area = qobject_cast<QAbstractScrollArea *>(target);
        if (!area)
            return;
        QScrollBar *bar = area->verticalScrollBar();
        const int lines = [area] {
            if (auto *text = qobject_cast<QPlainTextEdit *>(area))
                return text->document()->blockCount();
            return area->verticalScrollBar()->maximum();
        }();
        if (operation == QLatin1String("1"))
            bar->setValue(bar->value() - (lines + 1));
        else if (operation == QLatin1String("2"))
            bar->setValue(bar->value() - (step + 1));
        else if (operation == QLatin1String("3"))
            bar->setValue(bar->value() + lines + 1);
        else if (operation == QLatin1String("4"))
            bar->setValue(bar->value() + step + 1);
    }
}

void ViewOperations::viewInit(const QString &mode, QWidget *text, QWidget *grid, QWidget *edit,
                              QWidget *remove, QWidget *hint, QWidget *zoomIn, QWidget *zoomOut)
{
    // Mode "0" shows the grid and enables edit, remove and hint. Any other mode shows the text
    // view and enables only the zoom buttons.
    const bool gridMode = mode == QLatin1String("0");
    if (text)
        text->setVisible(!gridMode);
    if (grid)
        grid->setVisible(gridMode);
    setEnabled(edit, gridMode);
    setEnabled(remove, gridMode);
    setEnabled(hint, gridMode);
    setEnabled(zoomIn, !gridMode);
    setEnabled(zoomOut, !gridMode);
}

// Channel names are case-sensitive, and anything but R, G or B gives -1.
int ViewOperations::getRGB(const QColor &colour, const QString &channel)
{
    const QColor rgb = colour.toRgb();
    if (channel == QLatin1String("R"))
        return rgb.red();
    if (channel == QLatin1String("G"))
        return rgb.green();
    if (channel == QLatin1String("B"))
        return rgb.blue();
    return -1;
}

bool ViewOperations::splitterControler(QWidget *panel, bool collapsed, int height,
                                       QWidget *splitter)
{
    const QString tip = collapsed ? QCoreApplication::translate("ViewOperations", "点击收拢")
                                  : QCoreApplication::translate("ViewOperations", "点击展开");
    auto *split = qobject_cast<QSplitter *>(splitter);
    // When the panel is a pane of the splitter, it gets height and the other panes share the rest
    // evenly. Otherwise the panel alone is fixed to height.
    const int index = split && panel ? split->indexOf(panel) : -1;
    if (index >= 0) {
        QList<int> sizes = split->sizes();
        int total = 0;
        for (int size : sizes)
            total += size;
        const int rest = qMax(0, total - height);
        const int others = int(sizes.size()) - 1;
        // For example, panes of 200, 300 and 100 with height 100 at index 0 give a total of 600
        // and a rest of 500, so each of the two others gets 250. Integer division drops any
        // remainder.
        for (int i = 0; i < sizes.size(); ++i)
            sizes[i] = i == index ? height : (others > 0 ? rest / others : 0);
        split->setSizes(sizes);
        // Handle 0 is skipped because a splitter never shows its first handle.
        for (int i = 1; i < split->count(); ++i)
            split->handle(i)->setToolTip(tip);
    } else if (panel) {
        panel->setFixedHeight(height);
    }
    if (splitter)
        splitter->setToolTip(tip);
    return !collapsed;
}

QColor ViewOperations::colorFromSetting(const QString &text)
{
    static const QHash<QString, QColor> named = {
        {QStringLiteral("clblack"), QColor(0, 0, 0)},
        {QStringLiteral("clmaroon"), QColor(128, 0, 0)},
        {QStringLiteral("clgreen"), QColor(0, 128, 0)},
        {QStringLiteral("clolive"), QColor(128, 128, 0)},
        {QStringLiteral("clnavy"), QColor(0, 0, 128)},
        {QStringLiteral("clpurple"), QColor(128, 0, 128)},
        {QStringLiteral("clteal"), QColor(0, 128, 128)},
        {QStringLiteral("clgray"), QColor(128, 128, 128)},
        {QStringLiteral("clsilver"), QColor(192, 192, 192)},
        {QStringLiteral("clred"), QColor(255, 0, 0)},
        {QStringLiteral("cllime"), QColor(0, 255, 0)},
        {QStringLiteral("clyellow"), QColor(255, 255, 0)},
        {QStringLiteral("clblue"), QColor(0, 0, 255)},
        {QStringLiteral("clfuchsia"), QColor(255, 0, 255)},
        {QStringLiteral("claqua"), QColor(0, 255, 255)},
        {QStringLiteral("clltgray"), QColor(192, 192, 192)},
        {QStringLiteral("cldkgray"), QColor(128, 128, 128)},
        {QStringLiteral("clwhite"), QColor(255, 255, 255)},
        {QStringLiteral("clmoneygreen"), QColor(192, 220, 192)},
        {QStringLiteral("clskyblue"), QColor(166, 202, 240)},
        {QStringLiteral("clcream"), QColor(255, 251, 240)},
        {QStringLiteral("clmedgray"), QColor(160, 160, 164)},
    };
    static const QHash<QString, QPalette::ColorRole> system = {
        {QStringLiteral("clwindow"), QPalette::Base},
        {QStringLiteral("clwindowtext"), QPalette::Text},
        {QStringLiteral("clbtnface"), QPalette::Button},
        {QStringLiteral("clbtntext"), QPalette::ButtonText},
        {QStringLiteral("clhighlight"), QPalette::Highlight},
        {QStringLiteral("clhighlighttext"), QPalette::HighlightedText},
        {QStringLiteral("clinfobk"), QPalette::ToolTipBase},
        {QStringLiteral("clinfotext"), QPalette::ToolTipText},
        {QStringLiteral("clbtnshadow"), QPalette::Dark},
        {QStringLiteral("clbtnhighlight"), QPalette::Light},
    };

    // Lookups use the trimmed, lower-cased text, so " clRed " finds clred. The '#' and number
    // branches use the trimmed text with its case kept.
    const QString trimmed = text.trimmed();
    const QString lower = trimmed.toLower();
    if (named.contains(lower))
        return named.value(lower);
    if (system.contains(lower))
        return QApplication::palette().color(system.value(lower));
    if (trimmed.startsWith(QLatin1Char('#')))
        return QColor::fromString(trimmed);
    bool ok = false;
    qint64 number = 0;
    // A leading $ or 0x reads the rest as hexadecimal, and anything else reads as decimal. "$FF"
    // and "255" both give 255, which colorFromNumber makes pure red.
    if (trimmed.startsWith(QLatin1Char('$')))
        number = trimmed.mid(1).toLongLong(&ok, 16);
    else if (lower.startsWith(QLatin1String("0x")))
        number = trimmed.mid(2).toLongLong(&ok, 16);
    else
        number = trimmed.toLongLong(&ok, 10);
    if (ok)
        return colorFromNumber(number);
    return QColor::fromString(trimmed); // an SVG colour name such as "pink", else invalid
}
