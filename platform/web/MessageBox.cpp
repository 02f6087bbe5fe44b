/*
 * Shows a message under the application's title, or an empty caption without an application.
 */
#include "platform/WinApp.h"
#include "platform/web/Page.h"

int AfxMessageBox(const CString& text)
{
    const CWinApp* app = AfxGetApp();
    return page::MessageBox(text.c_str(), app ? app->GetAppTitle().c_str() : "");
}
