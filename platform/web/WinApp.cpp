#include "platform/WinApp.h"

#include <cstdio>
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
    char name[1024];
    if (!page::ChooseFile(name, int(sizeof name)))
        return;
    // The document reads nothing of its file and takes only its name: an empty stand-in of that
    // name in the program's own file system is opened, and removed after, so that the tab keeps
    // nothing of any file chosen.
    const std::string standIn = std::string("/tmp/") + name;
    if (std::FILE* file = std::fopen(standIn.c_str(), "wb"))
        std::fclose(file);
    m_templates.front()->OpenDocumentFile(standIn.c_str());
    std::remove(standIn.c_str());
}

void CWinApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnClose();
    else
        RequestQuit(0);
}
