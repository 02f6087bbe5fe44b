#pragma once

#include <type_traits>

#include "platform/CanvasSelection.h"
#include "platform/DataExchange.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"
#include "platform/DialogControls.h"
#include "platform/Document.h"
#include "platform/Edit.h"
#include "platform/FrameWnd.h"
#include "platform/GdiObject.h"
#include "platform/PaintDC.h"
#include "platform/Runtime.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/Wnd.h"

// What a backend defines: everything the layer's shared code declares and leaves to the window
// system, one entry each, grouped by concept, with who calls it and what it may assume. The build
// checks every backend against it: BackendCheck.cpp names each entry in one table, and the program
// platform-contract links that table with the backend's layer, so an entry the backend leaves out
// fails the build with the linker naming its function; an entry added here and not to the table
// fails the table's compile, naming it. A new backend starts from BackendTemplate.cpp, a stub of
// every entry that the build links with the shared code alone (platform-template-contract). Beside
// the entries a backend defines the objects the shared headers leave incomplete, WndPeer,
// GdiHandle, CDC::Impl (a CanvasSelection) and CPaintDC::Cycle, and main, which brings the window
// system up and returns AfxWinMain().
//
// The layer's rules hold for every entry: one thread; a window is the backend's from AttachPeer
// on; a canvas is lent for one message and given back before the next; messages reach handlers as
// MessageDelivery.h says.

template <class = void>
struct BasicBackendContract {
    template <class>
    static constexpr bool Defined = false;

// An entry: a function of the backend's (a member as a pointer to member; a constructor or
// destructor as a function that runs it, since neither has an address).
#define TOVIK_CONTRACT_ENTRY(name, ...)                                                         \
    std::type_identity_t<__VA_ARGS__> name = [] {                                               \
        static_assert(Defined<BasicBackendContract>,                                            \
                      "BackendCheck.cpp leaves out the entry " #name " of platform/Backend.h"); \
        return nullptr;                                                                         \
    }()

    // Runtime (Runtime.h)
    // The verdict pause: blocks the one thread for ms; events meanwhile stay queued.
    TOVIK_CONTRACT_ENTRY(platform_Sleep, void (*)(std::uint32_t));

    // Windows (Wnd.h)
    // Frees a peer where WndPeer is complete; from WndPeerPtr's destructor only.
    TOVIK_CONTRACT_ENTRY(WndPeerDelete_call, void (WndPeerDelete::*)(WndPeer*) const);
    // Create, LoadFrame, DoModal and DDX_Control attach; ~CWnd and the backend detach with null.
    TOVIK_CONTRACT_ENTRY(AttachPeer, void (*)(CWnd&, WndPeerPtr));
    // The frame's caption (OnUpdateFrameTitle); a window without a peer ignores it.
    TOVIK_CONTRACT_ENTRY(CWnd_SetWindowText, void (CWnd::*)(const CString&));
    // The application shows the main frame once, after LoadFrame.
    TOVIK_CONTRACT_ENTRY(CWnd_ShowWindow, BOOL (CWnd::*)(int));
    // The view's RepaintNow: runs the paint routine now if a paint is pending, before returning.
    TOVIK_CONTRACT_ENTRY(CWnd_UpdateWindow, void (CWnd::*)());
    // Marks the whole client area for a paint from the message loop; never paints at once.
    TOVIK_CONTRACT_ENTRY(CWnd_Invalidate, void (CWnd::*)());
    // A canvas for the client area, with the fresh defaults, for the message being handled.
    TOVIK_CONTRACT_ENTRY(CWnd_GetDC, CDC* (CWnd::*)());
    // Takes back a canvas of GetDC's and puts what it drew on the screen.
    TOVIK_CONTRACT_ENTRY(CWnd_ReleaseDC, int (CWnd::*)(CDC*));
#ifndef _WIN32
    // Ends every outermost DeliverMessage and OnCmdMsg: what the canvases drew reaches the screen.
    TOVIK_CONTRACT_ENTRY(GdiFlush, void (*)());
#endif
    // The data exchange's and the document's messages: modal over the main window, OK only.
    TOVIK_CONTRACT_ENTRY(AfxMessageBox, int (*)(const CString&));

    // Frame (FrameWnd.h)
    // From the document template once: the window as PreCreateWindow leaves it (PrepareCreation
    // where the layer has the parameters), its menu, accelerators and icon, then CreateActiveView.
    TOVIK_CONTRACT_ENTRY(CFrameWnd_LoadFrame, BOOL (CFrameWnd::*)(UINT, CDocument*, const CRuntimeClass*));
    // Destroys the view first, then the window, without ending the message loop.
    TOVIK_CONTRACT_ENTRY(CFrameWnd_destructor, void (*)(CFrameWnd*));
    // The close box, the window menu's Close and Exit: the main frame ends the message loop with 0.
    TOVIK_CONTRACT_ENTRY(CFrameWnd_OnClose, void (CFrameWnd::*)());

    // View (View.h)
    // From CreateActiveView: a child filling the frame's client area, keys and presses to the view
    // through DeliverMessage (MessageDelivery.h), the focus on it; FALSE without a frame window.
    TOVIK_CONTRACT_ENTRY(CView_Create, BOOL (CView::*)(CFrameWnd*, CDocument*));
    // Detaches the document (AttachDocument(nullptr)) and destroys the window.
    TOVIK_CONTRACT_ENTRY(CView_destructor, void (*)(CView*));
    // SetAccessibleScreen's, before the items go, while the old screen is still the view's.
    TOVIK_CONTRACT_ENTRY(AnnounceAccessibleRemovals, void (*)(CView&, const AccessibleChanges&));
    // SetAccessibleScreen's, once the new screen is the view's.
    TOVIK_CONTRACT_ENTRY(AnnounceAccessibleChanges, void (*)(CView&, const AccessibleChanges&));

    // Dialogs (Dialog.h, Edit.h)
    // Builds the template's dialog over its owner, the owner's input blocked; OnInitDialog, then a
    // modal loop whose commands go to DeliverMessage on the dialog, until EndDialog.
    TOVIK_CONTRACT_ENTRY(CDialog_DoModal, int (CDialog::*)());
    // From a command handler of the dialog: hides it at once; DoModal returns nResult.
    TOVIK_CONTRACT_ENTRY(CDialog_EndDialog, void (CDialog::*)(int));
    // CEdit is a CWnd bound by DDX_Control; what it holds is the backend's.
    TOVIK_CONTRACT_ENTRY(CEdit_constructor_and_destructor, void (*)());

    // Data exchange (DataExchange.h, DialogControls.h)
    // A failed step, its message shown: the focus (and an edit box's selection) to the control of
    // m_idLastControl, then throws CUserException.
    TOVIK_CONTRACT_ENTRY(CDataExchange_Fail, void (CDataExchange::*)());
    // Binds rControl to the dialog's control nIDC, once; nothing for a control that is missing.
    TOVIK_CONTRACT_ENTRY(DDX_Control, void (*)(CDataExchange*, int, CWnd&));
    // Checks or reads the group that starts at nIDC (RadioGroupOf where the backend has the template).
    TOVIK_CONTRACT_ENTRY(DDX_Radio, void (*)(CDataExchange*, int, int&));
    // DDX_Text's: an edit box's whole text; FALSE for a control that is missing.
    TOVIK_CONTRACT_ENTRY(ReadEditText, bool (*)(const CDataExchange*, int, CString&));
    TOVIK_CONTRACT_ENTRY(WriteEditText, void (*)(const CDataExchange*, int, const CString&));
    // DDX_Text's and DDV_MinMaxInt's message: modal over the dialog, OK only, before Fail.
    TOVIK_CONTRACT_ENTRY(ShowExchangeMessage, void (*)(const CDataExchange*, const CString&));

    // Drawing (DeviceContext.h, PaintDC.h, GdiObject.h)
    // A context attached to nothing, and the end of one: deselects and frees what the canvas holds.
    TOVIK_CONTRACT_ENTRY(CDC_constructor_and_destructor, void (*)());
#ifdef _WIN32
    // The device context selects and keeps the drawing state itself.
    TOVIK_CONTRACT_ENTRY(CDC_SelectObject_brush, CBrush* (CDC::*)(CBrush*));
    TOVIK_CONTRACT_ENTRY(CDC_SelectObject_font, CFont* (CDC::*)(CFont*));
    TOVIK_CONTRACT_ENTRY(CDC_SelectObject_bitmap, CBitmap* (CDC::*)(CBitmap*));
    TOVIK_CONTRACT_ENTRY(CDC_SetTextColor, COLORREF (CDC::*)(COLORREF));
    TOVIK_CONTRACT_ENTRY(CDC_SetBkColor, COLORREF (CDC::*)(COLORREF));
    TOVIK_CONTRACT_ENTRY(CDC_SetBkMode, int (CDC::*)(int));
#else
    // The canvas state CanvasSelection.cpp selects into and keeps the text state in.
    TOVIK_CONTRACT_ENTRY(SelectionOf, CanvasSelection* (*)(CDC::Impl*));
#endif
    // The primitives, as DeviceContext.h states each; on a context attached to nothing they fail.
    TOVIK_CONTRACT_ENTRY(CDC_Rectangle, BOOL (CDC::*)(int, int, int, int));
    TOVIK_CONTRACT_ENTRY(CDC_TextOut, BOOL (CDC::*)(int, int, const CString&));
    TOVIK_CONTRACT_ENTRY(CDC_DrawText, int (CDC::*)(const CString&, CRect, UINT));
    TOVIK_CONTRACT_ENTRY(CDC_CreateCompatibleDC, BOOL (CDC::*)(CDC*));
    TOVIK_CONTRACT_ENTRY(CDC_BitBlt, BOOL (CDC::*)(int, int, int, int, CDC*, int, int, DWORD));
    TOVIK_CONTRACT_ENTRY(CDC_DeleteDC, BOOL (CDC::*)());
    // Brackets the view's paint handler: what its canvases drew reaches the screen at the end.
    TOVIK_CONTRACT_ENTRY(CPaintDC_constructor_and_destructor, void (*)(CWnd*));
    TOVIK_CONTRACT_ENTRY(CBrush_CreateSolidBrush, BOOL (CBrush::*)(COLORREF));
    TOVIK_CONTRACT_ENTRY(CFont_CreatePointFont, BOOL (CFont::*)(int, const CString&, CDC*));
    // A bitmap resource of the program's, as the application's resources (Resources.h) give it.
    TOVIK_CONTRACT_ENTRY(CBitmap_LoadBitmap, BOOL (CBitmap::*)(UINT));

    // Application (WinApp.h)
    // AfxWinMain's, after InitInstance: the message loop until the main frame closes; ExitInstance.
    TOVIK_CONTRACT_ENTRY(CWinApp_Run, int (CWinApp::*)());
    // The process's arguments, less the window system's own, each to ParseParam.
    TOVIK_CONTRACT_ENTRY(CWinApp_ParseCommandLine, void (CWinApp::*)(CCommandLineInfo&));
    // The system's modal Open dialog for all files, then the template's OpenDocumentFile.
    TOVIK_CONTRACT_ENTRY(CWinApp_OnFileOpen, void (CWinApp::*)());
    // Closes the main window as its close box does (OnClose); without one ends the loop with 0.
    TOVIK_CONTRACT_ENTRY(CWinApp_OnAppExit, void (CWinApp::*)());

    // Files (Document.h)
    // OnOpenDocument's: a regular file opened for reading; Close and the destructor let it go.
    TOVIK_CONTRACT_ENTRY(CFile_Open, BOOL (CFile::*)(const char*));
    TOVIK_CONTRACT_ENTRY(CFile_Close, void (CFile::*)());
    TOVIK_CONTRACT_ENTRY(CFile_destructor, void (*)());

#undef TOVIK_CONTRACT_ENTRY
};
using BackendContract = BasicBackendContract<>;
