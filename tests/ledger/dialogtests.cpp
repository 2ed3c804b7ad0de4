#include <QObject>
#include <QTest>
int runDialogTests(int, char **) { return 0; }
