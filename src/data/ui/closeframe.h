#pragma once

class QWidget;

// "退出" of a child window: inside the main window its MDI frame goes with it, alone the window
// itself closes.
void closeWithFrame(QWidget &window);
