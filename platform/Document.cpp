#include "platform/Document.h"

#include <filesystem>
#include <string>

#include "platform/FrameWnd.h"
#include "platform/StandardTexts.h"
#include "platform/View.h"
#include "platform/Wnd.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // The view may outlive its document: it must not keep the freed one.
    if (m_pView && m_pView->m_pDocument == this)
        m_pView->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() { return TRUE; }

BOOL CDocument::OnOpenDocument(const char* pathName)
{
    CFile file;
    if (!file.Open(pathName)) {
        AfxMessageBox(CString(std::string(pathName) + "\n" + AfxTextCannotOpenFile));
        return FALSE;
    }
    CArchive archive(CArchive::load);
    Serialize(archive);
    return TRUE;
}

void CDocument::Serialize(CArchive&) {}

void CDocument::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (m_pView && m_pView->GetParentFrame())
        m_pView->GetParentFrame()->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const char* pathName)
{
    // Through UTF-8 both ways: the narrow std::filesystem conversions are the system code page's on
    // Windows.
    const std::string utf8 = pathName;
    const std::u8string name = std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).filename().u8string();
    SetTitle(CString(std::string(name.begin(), name.end())));
}
