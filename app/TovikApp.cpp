#include "app/TovikApp.h"

#include "app/AboutDlg.h"
#include "app/MainFrame.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"
#include "res/Accelerators.h"
#include "res/DialogTemplate.h"
#include "res/Menu.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "res/VersionInfo.h"

CTovikApp theApp;

const AFX_MSGMAP_ENTRY CTovikApp::messageEntries[] = {
    AfxMsgEntry::Command<&CTovikApp::OnAppAbout>(ID_APP_ABOUT),
    AfxMsgEntry::Command<&CWinApp::OnFileNew>(ID_FILE_NEW),
    AfxMsgEntry::Command<&CWinApp::OnFileOpen>(ID_FILE_OPEN),
};
const AFX_MSGMAP CTovikApp::messageMap{&CWinApp::messageMap, messageEntries, std::size(messageEntries)};

// The layer finds the program's resources through these lookups, from before main runs on.
CTovikApp::CTovikApp() : CWinApp(nullptr)
{
    AfxSetResources({FindMenuResource, FindAcceleratorTable, FindDialogTemplate, FindStringResource, AppVersionInfo});
}

CTovikApp::~CTovikApp() = default;

const AFX_MSGMAP* CTovikApp::GetMessageMap() const { return &messageMap; }

BOOL CTovikApp::InitInstance()
{
    AfxEnableControlContainer();

    AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                          &CTovikView::runtimeClass));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    m_pMainWnd->SetWindowText("Vorrin 2.0");
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTovikApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
