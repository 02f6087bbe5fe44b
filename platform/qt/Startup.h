#pragma once

#include <string>
#include <vector>

// Readies the Qt application for the application object, once, before its InitInstance: the
// program's names, the face mapping, Qt's own texts (file dialog, message box buttons) in
// Japanese whatever the locale, and a message box that names the font packages to install when
// no Japanese face is there for the system's faces.
void PrepareQtApplication();

// Keeps the program's own arguments byte for byte for ParseCommandLine: argc and argv as
// QApplication has left them, its own options taken out.
void KeepProgramArguments(int argc, char** argv);
const std::vector<std::string>& ProgramArguments();  // the program's name first; none before
