#pragma once

#include <memory>

#include "platform/CString.h"
#include "platform/CmdTarget.h"
#include "platform/RuntimeClass.h"

class CDocument;
class CFrameWnd;

// One document at a time, created with its frame and view from the three runtime classes and the
// resources (menu, accelerators, icon, document string) of one id. Owns them.
class CSingleDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex { windowTitle, docName };  // the first two fields of the document string

    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // Null path: a new document; else the named file. The first call also creates the frame and
    // view (and makes the frame the main window if there is none). Null on failure, with nothing
    // changed.
    CDocument* OpenDocumentFile(const char* pathName);

    BOOL GetDocString(CString& text, DocStringIndex index) const;  // FALSE when the field is empty
    void SetDefaultTitle(CDocument* document) const;

private:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    std::unique_ptr<CDocument> m_pOnlyDoc;  // declared first: the frame and its view go before it
    std::unique_ptr<CFrameWnd> m_pFrame;
};
