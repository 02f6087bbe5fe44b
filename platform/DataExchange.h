#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Types.h"

class CWnd;
class CDialog;

// Thrown by CDataExchange::Fail and caught by CDialog::UpdateData: ends the exchange at once.
class CUserException {};

// One run of a dialog's DoDataExchange, in one direction.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with validation
    CDialog* m_pDlgWnd;

    // The control a failure hands the focus to; an edit box also gets its text selected.
    void PrepareCtrl(int nIDC);
    void PrepareEditCtrl(int nIDC);
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);  // index in the group, −1 for none

// DDX_Radio's group where a backend walks the template (the Windows one walks the dialog's own
// windows): the ids of the radio buttons from the control nIDC up to the next control that starts
// a group, in template order; empty when the template has no control nIDC.
std::vector<int> RadioGroupOf(const DialogTemplate& dialogTemplate, int nIDC);

// The integer syntax of DDX_Text: optional blanks (space, tab), an optional sign, decimal digits,
// optional blanks, nothing else, within the range of a 32-bit int.
bool ParseDialogInteger(std::string_view text, std::int32_t& value);
