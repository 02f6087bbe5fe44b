#include "platform/WinApp.h"
#include "platform/web/Page.h"

// The program's entry: the faces loaded, the one application object's start-up and message loop,
// then the page that says the program has ended.
int main()
{
    page::LoadFonts();
    const int status = AfxWinMain();
    page::ShowEnded(status);
    return status;
}
