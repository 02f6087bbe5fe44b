#include "platform/Document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/Wnd.h"

CFile::~CFile() { Close(); }

BOOL CFile::Open(const char* path)
{
    Close();
    // Opening a FIFO waits for a writer, and opening a device may do anything: only regular files
    // (also behind symbolic links) are opened. Non-blocking, in case the name is swapped for a
    // FIFO between the two looks.
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return FALSE;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return FALSE;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FALSE;
    }
    m_fd = fd;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        return 0;
    const ssize_t n = ::read(m_fd, buffer, count);
    return n > 0 ? UINT(n) : 0;
}

void CFile::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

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
    DeleteContents();
    m_strPathName = CString();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* pathName)
{
    CFile file;
    if (!file.Open(pathName)) {
        AfxMessageBox(CString(std::string(pathName) + "\nこのファイルを開けません。"));
        return FALSE;
    }
    DeleteContents();
    CArchive archive(&file, CArchive::load);
    Serialize(archive);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::SetTitle(const CString& title)
{
    m_strTitle = title;
    if (m_pView && m_pView->GetParentFrame())
        m_pView->GetParentFrame()->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(const char* pathName)
{
    m_strPathName = CString(pathName);
    const std::string& path = m_strPathName.str();
    const std::size_t slash = path.find_last_of('/');
    SetTitle(CString(slash == std::string::npos ? path : path.substr(slash + 1)));
}
