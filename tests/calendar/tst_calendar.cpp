/*
 * Runs the five calendar test groups in one application and exits 1 if any group reports a
 * failure, 0 otherwise.
 */
#include "calendartests.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int failures = 0;
    failures += runLunarMathTests(argc, argv);
    failures += runFestivalTests(argc, argv);
    failures += runLunarCliTests(argc, argv);
    failures += runCalendarControlTests(argc, argv);
    failures += runCalendarWindowTests(argc, argv);
    return failures == 0 ? 0 : 1;
}
