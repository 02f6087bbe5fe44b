/*
 * Carries integers between a dialog's edit boxes and its members, checking them on the way back.
 * Each DDX step records its control first; bad input then shows a message and calls Fail, which
 * throws past the remaining steps. DDV_MinMaxInt records no control, so it belongs right after the
 * DDX_Text of the value it checks.
 */
#include "platform/DataExchange.h"

#include <limits>
#include <string>

#include "platform/CString.h"
#include "platform/DialogControls.h"
#include "platform/StandardTexts.h"

CDataExchange::CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

void CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
}

void CDataExchange::PrepareEditCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = TRUE;
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        WriteEditText(pDX, nIDC, CString(std::to_string(value)));
        return;
    }
    CString text;
    if (!ReadEditText(pDX, nIDC, text))
        return;
    std::int32_t parsed = 0;
    if (!ParseDialogInteger(text.str(), parsed)) {
        ShowExchangeMessage(pDX, CString(AfxTextParseInt));
        // Fail doesn't return, so value keeps its old number when the text is rejected.
        pDX->Fail();
    }
    value = parsed;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (!pDX->m_bSaveAndValidate || (minVal <= value && value <= maxVal))
        return;
    CString text;
    text.Format(AfxTextParseIntRange, minVal, maxVal);
    ShowExchangeMessage(pDX, text);
    pDX->Fail();
}

std::vector<int> RadioGroupOf(const DialogTemplate& dialogTemplate, int nIDC)
{
    using namespace dlgstyle;
    std::vector<int> radios;
    bool inGroup = false;
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        // Tested before inGroup is set, so a WS_GROUP on nIDC itself doesn't end the group at
        // once.
        if (inGroup && (item.style & WS_GROUP))
            break;
        inGroup = inGroup || item.id == nIDC;
        if (inGroup && item.controlClass == DialogControlClass::Button &&
            (item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            radios.push_back(item.id);
    }
    return radios;
}

bool ParseDialogInteger(std::string_view text, std::int32_t& value)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    while (i < text.size() && blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    long long magnitude = 0;
    // 2147483648, one above the largest int32, so that the digits of -2147483648 get through.
    constexpr long long limit = -static_cast<long long>(std::numeric_limits<std::int32_t>::min());
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked after each digit: magnitude never exceeds 21474836489, so a long run of digits
        // can't overflow it.
        if (magnitude > limit)
            return false;
    }
    // Refuses empty or blank text and a lone sign.
    if (i == firstDigit)
        return false;
    while (i < text.size() && blank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    const long long signedValue = negative ? -magnitude : magnitude;
    // Catches 2147483648 without a minus, which the digit loop let through.
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
}
