#pragma once

#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/CmdTarget.h"

class CSingleDocTemplate;
class CWnd;

// The result of parsing the command line: a new document, or the one file named.
class CCommandLineInfo {
public:
    enum { FileNew, FileOpen };

    // One argument, its flag mark taken off by the caller; flags are nobody's here and are skipped.
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    int m_nShellCommand = FileNew;
    CString m_strFileName;
};

// The one application object: constructed globally; main calls InitInstance once, then Run.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    int Run();  // the message loop; its end's exit status
    int ExitInstance();  // destroys the windows and documents; the exit status

    void AddDocTemplate(CSingleDocTemplate* pTemplate);  // owned from then on
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);  // the process's arguments, less the window system's own
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);  // FALSE on failure

    // The name given to the constructor, else string 57344.
    CString GetAppTitle() const;

    void OnFileNew();
    void OnFileOpen();  // a modal file dialog for all files, then the chosen one opened
    void OnAppExit();  // closes the main window: the program ends at once with status 0

    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName;

private:
    std::vector<std::unique_ptr<CSingleDocTemplate>> m_templates;
    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();

// What main runs once the window system is up: the application's InitInstance, then its message
// loop; 1 when there is no application or it does not start, else Run's exit status.
int AfxWinMain();

// Support for hosting ActiveX controls in dialogs; the layer's dialogs host only its own controls.
void AfxEnableControlContainer();
