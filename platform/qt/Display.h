#pragma once

#include <memory>

#include <QApplication>

// The QApplication on the window system's display, with Qt's own options taken out of argc and argv.
// When Qt can open no display at all (Qt would abort, advising to reinstall), the program ends
// here with status 1 and a plain message that names the display it tried, and -display or DISPLAY.
std::unique_ptr<QApplication> OpenDisplay(int& argc, char** argv);
