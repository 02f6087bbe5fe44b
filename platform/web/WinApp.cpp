#include "platform/WinApp.h"

#include <string>

#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"

int CWinApp::Run()
{
    while (!QuitRequested())
        PumpMessage(nullptr);
    m_nExitCode = QuitStatus();
    ClearQuit();
    return ExitInstance();
}

// A page has no command line.
void CWinApp::ParseCommandLine(CCommandLineInfo&) {}

void CWinApp::OnFileOpen()
{
    if (m_templates.empty())
        return;
    // The chosen file is copied into the program's own file system, where the document opens it.
    constexpr const char* directory = "/chosen";
    char name[1024];
    if (!page::ChooseFile(directory, name, int(sizeof name)))
        return;
    m_templates.front()->OpenDocumentFile((std::string(directory) + "/" + name).c_str());
}

void CWinApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnClose();
    else
        RequestQuit(0);
}
