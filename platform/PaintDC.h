#pragma once

#include "platform/DeviceContext.h"

class CWnd;

// Brackets one paint cycle of a window: constructed, the cycle begins; destroyed, it ends and
// what the window's canvases drew is put on the screen. Drawing on it does nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

private:
    struct Cycle;  // the backend's record of the cycle begun, null for none
    CWnd* m_pWnd;
    std::unique_ptr<Cycle> m_cycle;
};
