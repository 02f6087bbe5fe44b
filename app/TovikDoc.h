#pragma once

#include "platform/Document.h"

// Holds nothing: the game's state is not a document's.
class CTovikDoc : public CDocument {
    DECLARE_DYNCREATE(CTovikDoc)

public:
    CTovikDoc();
    ~CTovikDoc() override;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;

    DECLARE_MESSAGE_MAP()
};
