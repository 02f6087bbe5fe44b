/*
 * Supplies the document class that the single-document template needs; storing, loading and
 * starting anew add nothing to the base class.
 */
#include "app/TovikDoc.h"

IMPLEMENT_DYNCREATE(CTovikDoc, CDocument)

BEGIN_MESSAGE_MAP(CTovikDoc, CDocument)
END_MESSAGE_MAP()

CTovikDoc::CTovikDoc() = default;

CTovikDoc::~CTovikDoc() = default;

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
