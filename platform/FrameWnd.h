#pragma once

#include <memory>

#include "platform/Wnd.h"

class CDocument;
class CView;

// A top-level frame with the menu, accelerators and icon of one resource id, and one view that
// fills its client area under the menu bar.
class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;  // destroys the view too

    // An overlapped, sizable window of the window system's default size, titled with its document.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Creates the window as PreCreateWindow decides, with the resources of nIDResource and a view
    // of viewClass on the document.
    BOOL LoadFrame(UINT nIDResource, CDocument* document, const CRuntimeClass* viewClass);

    CView* GetActiveView() const { return m_pViewActive.get(); }
    CDocument* GetActiveDocument() const;

    // Under FWS_ADDTOTITLE: the title and the document's name.
    void OnUpdateFrameTitle();

    // Routes a command to the view, its document, this frame and the application, in this order;
    // FALSE when no handler took it.
    BOOL OnCmdMsg(UINT nID);

    // The close box, the window menu's Close and Exit end here; the main frame ends the program.
    void OnClose();

private:
    // LoadFrame's: the application's title, or the window title of the document's template.
    static CString FrameTitle(CDocument* document);
#ifndef _WIN32
    // LoadFrame's first step where the layer has the creation parameters (on Windows they are the
    // system's): fills in cs as PreCreateWindow leaves it and keeps its style and title; FALSE when
    // PreCreateWindow refuses the creation.
    BOOL PrepareCreation(CDocument* document, CREATESTRUCT& cs);
#endif
    // LoadFrame's, once the window is there: a view of viewClass, if any, as the active view.
    BOOL CreateActiveView(CDocument* document, const CRuntimeClass* viewClass);

    std::unique_ptr<CView> m_pViewActive;
    UINT m_dwStyle = 0;
    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};
