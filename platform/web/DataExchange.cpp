#include "platform/DataExchange.h"

#include <map>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogControls.h"
#include "platform/Resources.h"
#include "platform/Wnd.h"
#include "platform/web/Page.h"
#include "platform/web/WndPeer.h"

namespace {

// Raw pointers, not owned: a bound control must outlive its dialog's UnbindControls call.
std::multimap<int, CWnd*> bound;  // by the dialog's handle

int DialogHandle(const CDataExchange* pDX)
{
    const WndPeer* peer = PeerOf(pDX->m_pDlgWnd);
    return peer ? peer->handle : 0;
}

}  // namespace

// Does not return: the throw abandons the exchange, so the focus has to move first.
void CDataExchange::Fail()
{
    if (const int dialog = DialogHandle(this))
        page::FocusDialogControl(dialog, m_idLastControl, m_bEditLastControl);
    throw CUserException();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control keeps its first peer, so repeated exchanges add no second entry to bound.
    if (PeerOf(&rControl))
        return;
    if (const int dialog = DialogHandle(pDX)) {
        AttachPeer(rControl, MakeWndPeer(WndPeer::Kind::DialogControl, dialog, nIDC));
        bound.emplace(dialog, &rControl);
    }
}

void UnbindControls(int dialog)
{
    const auto [first, last] = bound.equal_range(dialog);
    for (auto at = first; at != last; ++at)
        AttachPeer(*at->second, nullptr);
    bound.erase(first, last);
}

bool ReadEditText(const CDataExchange* pDX, int nIDC, CString& text)
{
    std::string whole;
    if (!page::EditText(DialogHandle(pDX), nIDC, whole))
        return false;
    text = CString(whole);
    return true;
}

// The layer's one text exchange is DDX_Text's of an integer, so a box it fills takes a number: a
// phone's keyboard shows digits for it, and what is typed is still the exchange's to validate.
void WriteEditText(const CDataExchange* pDX, int nIDC, const CString& text)
{
    page::SetEditText(DialogHandle(pDX), nIDC, text.c_str());
    page::SetEditNumeric(DialogHandle(pDX), nIDC);
}

// The message box stands over the topmost modal window: the dialog.
void ShowExchangeMessage(const CDataExchange*, const CString& text) { AfxMessageBox(text); }

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    const DialogTemplate* t = AfxFindDialogTemplate(pDX->m_pDlgWnd->GetTemplateId());
    if (!t)
        return;
    const std::vector<int> radios = RadioGroupOf(*t, nIDC);
    const int dialog = DialogHandle(pDX);
    if (!pDX->m_bSaveAndValidate) {
        for (std::size_t i = 0; i < radios.size(); ++i)
            page::SetRadioChecked(dialog, radios[i], int(i) == value);
        return;
    }
    value = -1;
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (page::RadioChecked(dialog, radios[i]) == 1)
            value = int(i);
}
