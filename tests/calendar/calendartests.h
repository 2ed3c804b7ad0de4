#pragma once

// The calendar's test classes, run one after another by tst_calendar.
int runLunarMathTests(int argc, char **argv);
int runFestivalTests(int argc, char **argv);
int runLunarCliTests(int argc, char **argv);
int runCalendarControlTests(int argc, char **argv);
int runCalendarWindowTests(int argc, char **argv);
