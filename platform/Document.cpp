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
    if (m_pView && m_pView->GetDocument() == this)
        m_pView = nullptr;
}

BOOL CDocument::OnNewDocument()
{
    m_strPathName = CString();
    return TRUE;
}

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
    m_strPathName = CString(pathName);
    SetTitle(CString(std::filesystem::path(m_strPathName.str()).filename().string()));
}
