// A new backend's starting point: every entry of platform/Backend.h as a stub that does nothing
// and fails where failing is allowed, in the order of the contract. Copy it into the backend's
// folder, split it into one file per concept as the others are, and fill in each entry; the build
// links it with the shared code alone (platform-template-contract), so it stays in step with the
// contract. A backend also has main (its Main.cpp) and its Sleep in a file of its own (Sleep.cpp,
// in the library runtime, which test programs replace).
#include "platform/Backend.h"

// The objects the shared headers leave to the backend.
struct WndPeer {};
struct GdiHandle {
    virtual ~GdiHandle() = default;
};
struct CDC::Impl : CanvasSelection {};
struct CPaintDC::Cycle {};

// Runtime
void platform::Sleep(std::uint32_t) {}

// Windows
void WndPeerDelete::operator()(WndPeer* peer) const { delete peer; }
void AttachPeer(CWnd& wnd, WndPeerPtr peer) { wnd.m_peer = std::move(peer); }
void CWnd::SetWindowText(const CString&) {}
BOOL CWnd::ShowWindow(int) { return FALSE; }
void CWnd::UpdateWindow() {}
void CWnd::Invalidate() {}
CDC* CWnd::GetDC() { return new CDC; }
int CWnd::ReleaseDC(CDC* dc)
{
    delete dc;
    return 1;
}
void GdiFlush() {}
int AfxMessageBox(const CString&) { return IDOK; }

// Frame
BOOL CFrameWnd::LoadFrame(UINT, CDocument* document, const CRuntimeClass* viewClass)
{
    CREATESTRUCT cs;
    if (!PrepareCreation(document, cs))
        return FALSE;
    return CreateActiveView(document, viewClass);
}
CFrameWnd::~CFrameWnd() { m_pViewActive.reset(); }
void CFrameWnd::OnClose() {}

// View
BOOL CView::Create(CFrameWnd* parent, CDocument* document)
{
    m_pParentFrame = parent;
    AttachDocument(document);
    return TRUE;
}
CView::~CView() { AttachDocument(nullptr); }
void AnnounceAccessibleRemovals(CView&, const AccessibleChanges&) {}
void AnnounceAccessibleChanges(CView&, const AccessibleChanges&) {}

// Dialogs
int CDialog::DoModal() { return -1; }
void CDialog::EndDialog(int nResult)
{
    m_bEnded = true;
    m_nModalResult = nResult;
}
CEdit::CEdit() = default;
CEdit::~CEdit() = default;

// Data exchange
void CDataExchange::Fail() { throw CUserException(); }
void DDX_Control(CDataExchange*, int, CWnd&) {}
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
}
bool ReadEditText(const CDataExchange*, int, CString&) { return false; }
void WriteEditText(const CDataExchange*, int, const CString&) {}
void ShowExchangeMessage(const CDataExchange*, const CString&) {}

// Drawing
CDC::CDC() = default;
CDC::~CDC() = default;
CanvasSelection* SelectionOf(CDC::Impl* impl) { return impl; }
BOOL CDC::Rectangle(int, int, int, int) { return FALSE; }
BOOL CDC::TextOut(int, int, const CString&) { return FALSE; }
int CDC::DrawText(const CString&, CRect, UINT) { return 0; }
BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_impl = std::make_unique<Impl>();
    m_impl->memory = true;
    return TRUE;
}
BOOL CDC::BitBlt(int, int, int, int, CDC*, int, int, DWORD) { return FALSE; }
BOOL CDC::DeleteDC()
{
    if (!m_impl)
        return FALSE;
    m_impl.reset();
    return TRUE;
}
CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) {}
CPaintDC::~CPaintDC() = default;
BOOL CBrush::CreateSolidBrush(COLORREF) { return FALSE; }
BOOL CFont::CreatePointFont(int, const CString&, CDC*) { return FALSE; }
BOOL CBitmap::LoadBitmap(UINT) { return FALSE; }

// Application
int CWinApp::Run() { return ExitInstance(); }
void CWinApp::ParseCommandLine(CCommandLineInfo&) {}
void CWinApp::OnFileOpen() {}
void CWinApp::OnAppExit() {}

// Files
CFile::~CFile() { Close(); }
BOOL CFile::Open(const char*) { return FALSE; }
void CFile::Close() { m_hFile = -1; }
