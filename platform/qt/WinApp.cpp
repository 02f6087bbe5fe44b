#include "platform/WinApp.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>
#include <QStringList>

#include "platform/DocTemplate.h"
#include "platform/FrameWnd.h"
#include "platform/Resources.h"
#include "platform/StandardIds.h"
#include "platform/qt/WndPeer.h"

namespace {
CWinApp* theApp = nullptr;
}

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL)
{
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
    for (CSingleDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    if (theApp == this)
        theApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    m_nExitCode = QCoreApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    for (CSingleDocTemplate* docTemplate : m_templates)
        delete docTemplate;
    m_templates.clear();
    m_pMainWnd = nullptr;
    return m_nExitCode;
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.push_back(pTemplate);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    // QApplication has taken its own options out already.
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray param = arguments[i].toLocal8Bit();
        const bool flag = param.startsWith('-');
        rCmdInfo.ParseParam(flag ? param.constData() + 1 : param.constData(), flag, i + 1 == arguments.size());
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        return !m_templates.empty() && m_templates.front()->OpenDocumentFile(rCmdInfo.m_strFileName.c_str()) != nullptr;
    OnFileNew();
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

void CWinApp::OnFileOpen()
{
    if (m_templates.empty())
        return;
    // Qt's file dialog reads and writes its history in the user's and the system's QtProject.conf,
    // and nothing turns that off. The program keeps no settings: both places are made ones where
    // there is nothing to read and nothing can be written.
    for (QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, QStringLiteral("/dev/null"));
    QFileDialog dialog(PeerWidget(AfxGetMainWnd()), QStringLiteral("開く"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QStringLiteral("すべてのファイル (*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QByteArray path = dialog.selectedFiles().front().toLocal8Bit();
    m_templates.front()->OpenDocumentFile(path.constData());
}

void CWinApp::OnAppExit()
{
    if (QWidget* main = PeerWidget(m_pMainWnd))
        main->close();
    else
        QCoreApplication::exit(0);
}

CWinApp* AfxGetApp() { return theApp; }

void AfxEnableControlContainer() {}
