#include "platform/WinApp.h"

#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/web/ChosenFile.h"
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
    // The document reads nothing of its file and takes only its name, so that the tab keeps
    // nothing of any file chosen.
    web::SetChosenFile(name);
    m_templates.front()->OpenDocumentFile(name);
    web::SetChosenFile({});
}

void CWinApp::OnAppExit()
{
    if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
        frame->OnClose();
    else
        RequestQuit(0);
}
