#pragma once

#include "platform/CString.h"
#include "platform/WindowsNames.h"
#include "platform/Wnd.h"

// An edit control of a dialog, bound to it by DDX_Control.
class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;
};
