#include "platform/WinApp.h"

// The program's entry: the one application object's start-up, then its message loop.
int main()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance()) {
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}
