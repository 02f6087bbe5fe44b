#include "app/TovikDoc.h"

const CRuntimeClass CTovikDoc::runtimeClass = DynamicRuntimeClass<CTovikDoc>("CTovikDoc", &CDocument::runtimeClass);
const AFX_MSGMAP CTovikDoc::messageMap{&CDocument::messageMap, nullptr, 0};

CTovikDoc::CTovikDoc() = default;

CTovikDoc::~CTovikDoc() = default;

const CRuntimeClass* CTovikDoc::GetRuntimeClass() const { return &runtimeClass; }
const AFX_MSGMAP* CTovikDoc::GetMessageMap() const { return &messageMap; }

void CTovikDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // nothing to store
    } else {
        // nothing to load
    }
}

BOOL CTovikDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    return TRUE;
}
