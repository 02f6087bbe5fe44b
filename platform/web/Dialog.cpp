/*
 * Runs modal dialogs on the page. DoModal turns a template into a page dialog, attaches it to the
 * CDialog as its peer, and pumps messages until EndDialog sets m_bEnded or the program is asked to
 * quit; then it takes the dialog and its peers down again.
 */
#include "platform/Dialog.h"

#include <string>
#include <vector>

#include "platform/DialogAccessibility.h"
#include "platform/DialogUnits.h"
#include "platform/Edit.h"
#include "platform/MulDiv.h"
#include "platform/Resources.h"
#include "platform/web/EmbeddedFiles.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"
#include "platform/web/PageAccessible.h"
#include "platform/web/WndPeer.h"

int CDialog::DoModal()
{
    const DialogTemplate* t = AfxFindDialogTemplate(m_nIDHelp);
    if (!t)
        return -1;
    // The page's pixels are CSS pixels, 96 to the inch; a font's cell is its em.
    const DialogFont font = DialogFontOf(*t);
    // 720 is 72 points to the inch times ten: a 9 point font has 90 tenths, and 90 * 96 / 720 = 12
    // pixels.
    const int px = MulDiv(font.tenthsOfPoint, 96, 720);
    const DialogBaseUnits units = DialogBaseUnitsOf(page::TextWidth(font.faceName, px, DialogBaseUnitLetters), px);
    const CRect client = DialogUnitsToPixels(t->x, t->y, t->cx, t->cy, units);
    const int handle = page::OpenDialog(t->caption, client.Width(), client.Height(), font.faceName, px);
    for (const DialogItemTemplate& item : t->items) {
        const std::string icon(item.resourceId ? web::EmbeddedFileUrl("/res/icon/" + std::to_string(item.resourceId))
                                               : std::string_view());
        const CRect rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
        page::AddDialogControl(handle, item.id, int(item.controlClass), item.style, rect.left, rect.top, rect.Width(),
                               rect.Height(), item.text ? item.text : "", icon.empty() ? nullptr : icon.c_str());
    }
    // Matched by position in the list, not by control id, so this comes after the controls have
    // been added.
    const std::vector<DialogControlAccessibility> accessible = DescribeDialogControls(*t);
    for (std::size_t i = 0; i < accessible.size(); ++i)
        page::DescribeDialogControl(handle, int(i), accessible[i].name.c_str(), accessible[i].description.c_str());
    // Attached before OnInitDialog, because the data exchange finds the page's dialog through the
    // peer. The two fields are also reset first, so that an EndDialog from OnInitDialog counts and
    // the loop never starts.
    AttachPeer(*this, MakeWndPeer(WndPeer::Kind::Dialog, handle));
    m_bEnded = false;
    m_nModalResult = -1;

    if (OnInitDialog())
        page::FocusFirstTabStop(handle);
    while (!m_bEnded && !QuitRequested())
        PumpMessage(this);
    // After EndDialog this is the second close of the same handle; after a quit it is the first.
    page::CloseDialog(handle);
    UnbindControls(handle);
    AttachPeer(*this, nullptr);
    // A quit leaves m_bEnded false and the result is IDCANCEL. The quit request stays set, so the
    // outer loops end too.
    return m_bEnded ? m_nModalResult : IDCANCEL;
}

// Hidden at once, as the systems hide an ended dialog: the owner is the active window again
// before the loop ends.
void CDialog::EndDialog(int nResult)
{
    if (const WndPeer* peer = PeerOf(this))
        page::CloseDialog(peer->handle);
    // Only noted here: the handler that called this runs on to its end, and DoModal returns
    // afterwards.
    m_bEnded = true;
    m_nModalResult = nResult;
}

CEdit::CEdit() = default;

CEdit::~CEdit() = default;
