#include "platform/Dialog.h"

#include <string>
#include <vector>

#include "platform/DialogAccessibility.h"
#include "platform/Edit.h"
#include "platform/MulDiv.h"
#include "platform/Resources.h"
#include "platform/web/MessageLoop.h"
#include "platform/web/Page.h"
#include "platform/web/PageAccessible.h"
#include "platform/web/WndPeer.h"

namespace {

namespace ds = dlgstyle;

// Dialog units become pixels through the dialog font's base units: the average width of the 52
// letters A–Z a–z, and the height of the font's character cell (its em at 96 pixels per inch);
// x px = x × width ÷ 4, y px = y × height ÷ 8, each rounded to nearest.
struct DialogFont {
    const char* face;
    int px;
};

DialogFont DialogFontOf(const DialogTemplate& t)
{
    if (!(t.style & ds::DS_SETFONT) || !t.faceName)
        return {"ＭＳ Ｐゴシック", 12};
    return {t.faceName, MulDiv(t.pointSize * 10, 96, 720)};
}

}  // namespace

int CDialog::DoModal()
{
    const DialogTemplate* t = AfxFindDialogTemplate(m_nIDHelp);
    if (!t)
        return -1;
    const DialogFont font = DialogFontOf(*t);
    const int unitX = page::DialogBaseUnitX(font.face, font.px), unitY = font.px;
    const int handle =
        page::OpenDialog(t->caption, MulDiv(t->cx, unitX, 4), MulDiv(t->cy, unitY, 8), font.face, font.px);
    for (const DialogItemTemplate& item : t->items) {
        const std::string icon = item.resourceId ? "/res/icon/" + std::to_string(item.resourceId) : std::string();
        page::AddDialogControl(handle, item.id, int(item.controlClass), item.style, MulDiv(item.x, unitX, 4),
                               MulDiv(item.y, unitY, 8), MulDiv(item.cx, unitX, 4), MulDiv(item.cy, unitY, 8),
                               item.text ? item.text : "", item.resourceId ? icon.c_str() : nullptr);
    }
    const std::vector<DialogControlAccessibility> accessible = DescribeDialogControls(*t);
    for (std::size_t i = 0; i < accessible.size(); ++i)
        page::DescribeDialogControl(handle, int(i), accessible[i].name.c_str(), accessible[i].description.c_str());
    AttachPeer(*this, MakeWndPeer(WndPeer::Kind::Dialog, handle));
    m_bEnded = false;
    m_nModalResult = -1;

    if (OnInitDialog())
        page::FocusFirstTabStop(handle);
    while (!m_bEnded && !QuitRequested())
        PumpMessage(this);
    page::CloseDialog(handle);
    UnbindControls(handle);
    AttachPeer(*this, nullptr);
    return m_bEnded ? m_nModalResult : IDCANCEL;
}

// Hidden at once, as the systems hide an ended dialog: the owner is the active window again
// before the loop ends.
void CDialog::EndDialog(int nResult)
{
    if (const WndPeer* peer = PeerOf(this))
        page::CloseDialog(peer->handle);
    m_bEnded = true;
    m_nModalResult = nResult;
}

CEdit::CEdit() = default;

CEdit::~CEdit() = default;
