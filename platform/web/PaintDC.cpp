#include "platform/PaintDC.h"

// The page's canvas keeps what is drawn on it and shows it whenever the program waits: a paint
// cycle has nothing to begin or end.
struct CPaintDC::Cycle {};

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) { (void)m_pWnd; }

CPaintDC::~CPaintDC() = default;
