#pragma once

#include "platform/View.h"

// Forwards paints, key-downs, left presses and Go to title to the game controller.
class CTovikView : public CView {
public:
    CTovikView();
    ~CTovikView() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass runtimeClass;
    const AFX_MSGMAP* GetMessageMap() const override;
    static const AFX_MSGMAP messageMap;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

    // The whole paint routine, at once, outside any paint request; returns once it is on screen.
    void RepaintNow();

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnGoToTitle();

private:
    static const AFX_MSGMAP_ENTRY messageEntries[];
};
