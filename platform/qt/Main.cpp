#include <QApplication>

#include "platform/WinApp.h"
#include "platform/qt/Startup.h"

// The program's entry: the Qt application around the one application object.
int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    PrepareQtApplication();
    return AfxWinMain();
}
