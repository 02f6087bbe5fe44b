#pragma once

#include "platform/Document.h"

// Holds nothing: the game's state is not a document's.
class CTovikDoc : public CDocument {
public:
    CTovikDoc();
    ~CTovikDoc() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass runtimeClass;
    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP messageMap;

    void Serialize(CArchive& ar) override;
    BOOL OnNewDocument() override;
};
