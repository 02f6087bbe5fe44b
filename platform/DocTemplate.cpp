/*
 * Opens the one document of the application and joins it to its frame and view. The first
 * successful OpenDocumentFile creates the document and then the frame, and keeps both; later calls
 * load into that same document. Titles for new documents come from the template's string resource,
 * whose lines GetDocString picks by index.
 */
#include "platform/DocTemplate.h"

#include <string_view>

#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/Resources.h"
#include "platform/StandardTexts.h"
#include "platform/View.h"
#include "platform/WinApp.h"

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate() = default;

BOOL CSingleDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    std::string_view all = AfxFindString(m_nIDResource);
    // Each turn drops one line: with lines A, B and C, index 1 leaves B and C, and the cut at the
    // next line feed gives B. Past the last line the text is empty and the result FALSE.
    for (int i = 0; i < index; ++i) {
        const std::size_t lf = all.find('\n');
        all = lf == std::string_view::npos ? std::string_view() : all.substr(lf + 1);
    }
    text = CString(all.substr(0, all.find('\n')));
    return !text.IsEmpty();
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* document) const
{
    CString title;
    if (!GetDocString(title, docName))
        title = CString(AfxTextUntitled);
    document->SetTitle(title);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pathName)
{
    // Owns a new document until its frame has loaded, so an early return destroys it and
    // m_pOnlyDoc stays empty for the next try.
    std::unique_ptr<CDocument> created;
    CDocument* document = m_pOnlyDoc.get();
    if (!document) {
        created = CreateObjectAs<CDocument>(m_pDocClass);
        if (!created)
            return nullptr;
        created->m_pDocTemplate = this;
        document = created.get();
    }

    const BOOL ok = pathName ? document->OnOpenDocument(pathName) : document->OnNewDocument();
    if (!ok)
        return nullptr;

    if (created) {
        std::unique_ptr<CFrameWnd> frame = CreateObjectAs<CFrameWnd>(m_pFrameClass);
        if (!frame || !frame->LoadFrame(m_nIDResource, document, m_pViewClass))
            return nullptr;  // the frame goes first, then the document
        m_pOnlyDoc = std::move(created);
        m_pFrame = std::move(frame);
        CWinApp* app = AfxGetApp();
        if (app && !app->m_pMainWnd)
            app->m_pMainWnd = m_pFrame.get();
    }

    if (pathName)
        document->SetPathName(pathName);
    else
        SetDefaultTitle(document);
    // Runs after every successful open, not just the first, once the path or title is set.
    if (CView* view = m_pFrame->GetActiveView())
        view->OnInitialUpdate();
    return document;
}
