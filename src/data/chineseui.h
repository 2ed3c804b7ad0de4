#pragma once

class QCoreApplication;

// The programs speak Chinese whatever the desktop's language: dates and numbers follow the
// Chinese (China) locale, and Qt's own dialogs and buttons (Yes/No, the file dialogs) are
// translated when the Qt translations are installed.
namespace ChineseUi {
void install(QCoreApplication &app);
}
