#pragma once

class QMdiArea;

// Arranges the open child windows side by side or one above the other, filling the area,
// or cascaded: each one title bar below and to the right of the one before, every window
// large enough to work in (at least two thirds of the area each way), the active one on top.
namespace MdiArrangement {
void tileSideBySide(QMdiArea &area);
void tileStacked(QMdiArea &area);
void cascade(QMdiArea &area);
} // namespace MdiArrangement
