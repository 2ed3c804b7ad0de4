#pragma once

#include <QIcon>

// Icons drawn by the program where the style's own would mislead.
namespace ToolIcons {
// A red waste bin. The style's bin is grey already, so its disabled form looked the same as
// the enabled one; a coloured one greys out visibly when there is nothing to delete.
QIcon deleteIcon();
} // namespace ToolIcons
