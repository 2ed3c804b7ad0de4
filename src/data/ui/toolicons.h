#pragma once

#include <QIcon>
#include <QStyle>

// Icons drawn by the program where the style's own would mislead, and the style's own, each
// made once per run.
namespace ToolIcons {
// A red waste bin. The style's bin is grey already, so its disabled form looked the same as
// the enabled one; a coloured one greys out visibly when there is nothing to delete.
QIcon deleteIcon();
// A magnifier with a plus (larger) or a minus, for the text-size buttons.
QIcon zoomIcon(bool larger);

// The application style's standard icon, made once per run: the style decodes its image
// files again on every request, and a list window asks for a dozen each time it opens.
QIcon standard(QStyle::StandardPixmap which);
} // namespace ToolIcons
