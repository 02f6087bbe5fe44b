// The build's check of a backend against platform/Backend.h: a program of one table that names
// every entry, linked with the layer (the backend's, or BackendTemplate.cpp). An entry the backend
// leaves out fails the link, the linker naming its function; an entry the contract gains and the
// table does not fails this compile, naming the entry.
#include "platform/Backend.h"

extern const BackendContract backendContract;
const BackendContract backendContract{
    .platform_Sleep = &platform::Sleep,
    .WndPeerDelete_call = &WndPeerDelete::operator(),
    .AttachPeer = &AttachPeer,
    .CWnd_SetWindowText = &CWnd::SetWindowText,
    .CWnd_ShowWindow = &CWnd::ShowWindow,
    .CWnd_UpdateWindow = &CWnd::UpdateWindow,
    .CWnd_Invalidate = &CWnd::Invalidate,
    .CWnd_GetDC = &CWnd::GetDC,
    .CWnd_ReleaseDC = &CWnd::ReleaseDC,
#ifndef _WIN32
    .GdiFlush = &GdiFlush,
#endif
    .AfxMessageBox = &AfxMessageBox,
    .CFrameWnd_LoadFrame = &CFrameWnd::LoadFrame,
    .CFrameWnd_destructor = [](CFrameWnd* frame) { frame->CFrameWnd::~CFrameWnd(); },
    .CFrameWnd_OnClose = &CFrameWnd::OnClose,
    .CView_Create = &CView::Create,
    .CView_destructor = [](CView* view) { view->CView::~CView(); },
    .AnnounceAccessibleRemovals = &AnnounceAccessibleRemovals,
    .AnnounceAccessibleChanges = &AnnounceAccessibleChanges,
    .CDialog_DoModal = &CDialog::DoModal,
    .CDialog_EndDialog = &CDialog::EndDialog,
    .CEdit_constructor_and_destructor = [] { CEdit edit; },
    .CDataExchange_Fail = &CDataExchange::Fail,
    .DDX_Control = &DDX_Control,
    .DDX_Radio = &DDX_Radio,
    .ReadEditText = &ReadEditText,
    .WriteEditText = &WriteEditText,
    .ShowExchangeMessage = &ShowExchangeMessage,
    .CDC_constructor_and_destructor = [] { CDC dc; },
#ifdef _WIN32
    .CDC_SelectObject_brush = &CDC::SelectObject,
    .CDC_SelectObject_font = &CDC::SelectObject,
    .CDC_SelectObject_bitmap = &CDC::SelectObject,
    .CDC_SetTextColor = &CDC::SetTextColor,
    .CDC_SetBkColor = &CDC::SetBkColor,
    .CDC_SetBkMode = &CDC::SetBkMode,
#else
    .SelectionOf = &SelectionOf,
#endif
    .CDC_Rectangle = &CDC::Rectangle,
    .CDC_TextOut = &CDC::TextOut,
    .CDC_DrawText = &CDC::DrawText,
    .CDC_CreateCompatibleDC = &CDC::CreateCompatibleDC,
    .CDC_BitBlt = &CDC::BitBlt,
    .CDC_DeleteDC = &CDC::DeleteDC,
    .CPaintDC_constructor_and_destructor = [](CWnd* wnd) { CPaintDC dc(wnd); },
    .CBrush_CreateSolidBrush = &CBrush::CreateSolidBrush,
    .CFont_CreatePointFont = &CFont::CreatePointFont,
    .CBitmap_LoadBitmap = &CBitmap::LoadBitmap,
    .CWinApp_Run = &CWinApp::Run,
    .CWinApp_ParseCommandLine = &CWinApp::ParseCommandLine,
    .CWinApp_OnFileOpen = &CWinApp::OnFileOpen,
    .CWinApp_OnAppExit = &CWinApp::OnAppExit,
    .CFile_Open = &CFile::Open,
    .CFile_Close = &CFile::Close,
    .CFile_destructor = [] { CFile file; },
};

// Never run: the program is the check. Read through a volatile pointer, the table stays in the
// program whatever the optimiser and the linker drop, and so does every entry it names.
int main()
{
    const BackendContract* volatile table = &backendContract;
    return table->AttachPeer ? 0 : 1;
}
