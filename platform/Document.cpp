#include "platform/Document.h"

#include <string>
#include <string_view>

#include "platform/FrameWnd.h"
#include "platform/StandardTexts.h"
#include "platform/View.h"
#include "platform/Wnd.h"

namespace {
// A path's last component, as std::filesystem::path::filename() finds it for a name with a file:
// on Windows after the last slash or backslash, or after a drive ("C:drill.tvk"); elsewhere after
// the last slash.
std::string_view FileName(std::string_view path)
{
#ifdef _WIN32
    if (path.size() >= 2 && path[1] == ':')
        path.remove_prefix(2);
    const std::size_t separator = path.find_last_of("\\/");
#else
    const std::size_t separator = path.rfind('/');
#endif
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}
}  // namespace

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

void CDocument::SetPathName(const char* pathName) { SetTitle(CString(std::string(FileName(pathName)))); }
