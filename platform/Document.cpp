#include "platform/Document.h"

#include <filesystem>
#include <string>

#include "platform/FrameWnd.h"
#include "platform/StandardTexts.h"
#include "platform/View.h"
#include "platform/Wnd.h"

const AFX_MSGMAP CDocument::messageMap{&CCmdTarget::messageMap, nullptr, 0};
const CRuntimeClass CDocument::runtimeClass = AbstractRuntimeClass<CDocument>("CDocument", &CCmdTarget::runtimeClass);

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    if (m_pView && m_pView->GetDocument() == this)
        m_pView = nullptr;
}

const AFX_MSGMAP* CDocument::GetMessageMap() const { return &messageMap; }
const CRuntimeClass* CDocument::GetRuntimeClass() const { return &runtimeClass; }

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
