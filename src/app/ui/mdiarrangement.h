#pragma once

class QMdiArea;

// Arranges the open child windows side by side or one above the other, filling the area.
namespace MdiArrangement {
void tileSideBySide(QMdiArea &area);
void tileStacked(QMdiArea &area);
} // namespace MdiArrangement
