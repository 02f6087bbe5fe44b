#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "app/TovikDoc.h"
#include "app/TovikView.h"
#include "res/ResourceIds.h"

// A view that outlives its document (a frame kept after its document is freed) is left with no
// document rather than a freed one, and its own end reaches nothing of it.
TEST(Document, AViewThatOutlivesItsDocumentHasNone)
{
    auto* document = dynamic_cast<CDocument*>(CTovikDoc::runtimeClass.CreateObject());
    auto* frame = dynamic_cast<CFrameWnd*>(CMainFrame::runtimeClass.CreateObject());
    ASSERT_NE(document, nullptr);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->LoadFrame(IDR_APP_FRAME, document, &CTovikView::runtimeClass));
    CView* view = frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->GetDocument(), document);

    delete document;
    EXPECT_EQ(view->GetDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument(), nullptr);
    frame->OnUpdateFrameTitle();  // asks the view for its document
    delete frame;
}
