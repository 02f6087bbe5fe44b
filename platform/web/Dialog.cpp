#include "platform/Dialog.h"

#include <string>
#include <vector>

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

// An edit box is named by the first static text after it (before the next edit box) on its right in
// its row, and described by the first below it: this program's labels follow their boxes.
struct ControlName {
    std::string name, description;
};

std::vector<ControlName> NameControls(const DialogTemplate& t)
{
    const auto& items = t.items;
    std::vector<ControlName> names(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DialogItemTemplate& box = items[i];
        if (box.controlClass != DialogControlClass::Edit)
            continue;
        for (std::size_t j = i + 1; j < items.size() && items[j].controlClass != DialogControlClass::Edit; ++j) {
            const DialogItemTemplate& label = items[j];
            if (label.controlClass != DialogControlClass::Static || !label.text)
                continue;
            const bool right = label.x >= box.x + box.cx && label.y < box.y + box.cy && box.y < label.y + label.cy;
            const bool below = label.y >= box.y + box.cy && label.x < box.x + box.cx && box.x < label.x + label.cx;
            if (names[i].name.empty() && right)
                names[i].name = label.text;
            else if (names[i].description.empty() && below)
                names[i].description = label.text;
        }
    }
    return names;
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
    const std::vector<ControlName> names = NameControls(*t);
    for (std::size_t i = 0; i < names.size(); ++i)
        page::DescribeDialogControl(handle, int(i), names[i].name.c_str(), names[i].description.c_str());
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
