#pragma once

#include "platform/View.h"

// Forwards paints, key-downs, left presses and Go to title to the game controller.
class CTovikView : public CView {
    DECLARE_DYNCREATE(CTovikView)

public:
    CTovikView();
    ~CTovikView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

    // The whole paint routine, at once, outside any paint request; returns once it is on screen.
    void RepaintNow();

protected:
    void OnPaint();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnGoToTitle();

    DECLARE_MESSAGE_MAP()
};
