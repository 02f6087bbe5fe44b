#include <cstdlib>

#include "platform/WinApp.h"
#include "platform/qt/Display.h"
#include "platform/qt/Startup.h"
#include "platform/qt/WndPeer.h"

// The program's entry: the Qt application around the one application object.
int main(int argc, char** argv)
{
    const std::unique_ptr<QApplication> qtApp = OpenDisplay(argc, argv);
    std::atexit(AbandonWidgets);
    KeepProgramArguments(argc, argv);
    PrepareQtApplication();
    return AfxWinMain();
}
