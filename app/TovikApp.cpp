/*
 * Starts the program and wires its classes together. Constructing the application object registers
 * the resource lookups; InitInstance then registers the document template, lets the command line
 * open a document with its frame and view, and shows the window.
 */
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
#include "res/ProductVersion.h"
#include "res/ResourceIds.h"
#include "res/StringTable.h"
#include "res/VersionInfo.h"

// Constructed during static initialisation, which is why its constructor can register the lookups
// before main.
CTovikApp theApp;

BEGIN_MESSAGE_MAP(CTovikApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CTovikApp::OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

// The layer finds the program's resources through these lookups, from before main runs on.
CTovikApp::CTovikApp() : CWinApp(nullptr)
{
    AfxSetResources({FindMenuResource, FindAcceleratorTable, FindDialogTemplate, FindStringResource, AppVersionInfo});
}

CTovikApp::~CTovikApp() = default;

BOOL CTovikApp::InitInstance()
{
    AfxEnableControlContainer();

    // Must precede ProcessShellCommand, which needs a registered template to create the document,
    // frame and view.
    AddDocTemplate(new CSingleDocTemplate(IDR_APP_FRAME, &CTovikDoc::runtimeClass, &CMainFrame::runtimeClass,
                                          &CTovikView::runtimeClass));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // The main window exists only once the shell command has succeeded.
    m_pMainWnd->SetWindowText("Vorrin " TOVIK_VERSION);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTovikApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
