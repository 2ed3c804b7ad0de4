#include <QApplication>
#include <QTest>

int runStoreTests(int argc, char **argv);
int runListWindowTests(int argc, char **argv);
int runDialogTests(int argc, char **argv);

// One executable for the ledger folder; each group of tests is its own test object.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    int failures = 0;
    failures += runStoreTests(argc, argv);
    failures += runListWindowTests(argc, argv);
    failures += runDialogTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
