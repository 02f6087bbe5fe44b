#include "platform/DocTemplate.h"

#include <string_view>

#include "platform/Document.h"
#include "platform/FrameWnd.h"
#include "platform/Resources.h"
#include "platform/StandardTexts.h"
#include "platform/View.h"
#include "platform/WinApp.h"

namespace {
template <class T>
T* CreateAs(const CRuntimeClass* runtimeClass)
{
    CCmdTarget* object = runtimeClass ? runtimeClass->CreateObject() : nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        delete object;
    return typed;
}
}  // namespace

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    delete m_pFrame;
    delete m_pOnlyDoc;
}

BOOL CSingleDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    std::string_view all = AfxFindString(m_nIDResource);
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
    CDocument* document = m_pOnlyDoc;
    const bool created = document == nullptr;
    if (created) {
        document = CreateAs<CDocument>(m_pDocClass);
        if (!document)
            return nullptr;
        document->m_pDocTemplate = this;
    }

    const BOOL ok = pathName ? document->OnOpenDocument(pathName) : document->OnNewDocument();
    if (!ok) {
        if (created)
            delete document;
        return nullptr;
    }

    if (created) {
        CFrameWnd* frame = CreateAs<CFrameWnd>(m_pFrameClass);
        if (!frame || !frame->LoadFrame(m_nIDResource, document, m_pViewClass)) {
            delete frame;
            delete document;
            return nullptr;
        }
        m_pOnlyDoc = document;
        m_pFrame = frame;
        CWinApp* app = AfxGetApp();
        if (app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }

    if (pathName)
        document->SetPathName(pathName);
    else
        SetDefaultTitle(document);
    if (CView* view = m_pFrame->GetActiveView())
        view->OnInitialUpdate();
    return document;
}
