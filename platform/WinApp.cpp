/*
 * Holds the one application object and takes the program from start to exit status. The
 * constructor registers the object in theApp, where AfxWinMain finds it to run InitInstance and
 * then Run. Of the document templates the application owns, the first one serves both the shell
 * command and a new file.
 */
#include "platform/WinApp.h"

#include "platform/DocTemplate.h"
#include "platform/Resources.h"
#include "platform/StandardIds.h"

namespace {
CWinApp* theApp = nullptr;
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
    // The first name wins: for the arguments a.tvk and b.tvk, a.tvk is opened and b.tvk is
    // ignored.
    if (!bFlag && m_strFileName.IsEmpty()) {
        m_strFileName = CString(pszParam);
        m_nShellCommand = FileOpen;
    }
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName) { theApp = this; }

CWinApp::~CWinApp()
{
    m_templates.clear();  // while the windows can still find the application
    // If another application object has registered since, its registration stays.
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance()
{
    m_templates.clear();
    m_pMainWnd = nullptr;
    return m_nExitCode;
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        return !m_templates.empty() && m_templates.front()->OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
    OnFileNew();
    // OnFileNew returns nothing, so success is judged by whether a main window exists.
    return m_pMainWnd != nullptr;
}

CString CWinApp::GetAppTitle() const
{
    if (m_pszAppName)
        return CString(m_pszAppName);
    return CString(AfxFindString(AFX_IDS_APP_TITLE));
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

CWinApp* AfxGetApp() { return theApp; }

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    if (!app->InitInstance()) {
        // A failed start still destroys what InitInstance had created; the exit code it returns is
        // dropped in favour of 1.
        app->ExitInstance();
        return 1;
    }
    return app->Run();
}

void AfxEnableControlContainer() {}
