// The view's accessible screen in the browser: the page mirrors it in the DOM over the view's
// canvas (js/Mirror.js), where the browser hands it to assistive technology, and says the
// description's spoken text through live regions.
#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/web/PageAccessible.h"
#include "platform/web/WndPeer.h"

namespace {

page::MirrorRole MirrorRoleOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Button:
        return page::MirrorRole::Button;
    case AccessibleRole::Graphic:
        return page::MirrorRole::Graphic;
    case AccessibleRole::Text:
        break;
    }
    return page::MirrorRole::Text;
}

void SendItem(const AccessibleItem& item, std::size_t index, bool added, bool mark)
{
    const CPoint press = PressPoint(item.bounds);
    page::SetMirrorItem(int(index), added, mark,
                        {MirrorRoleOf(item.role), item.name.c_str(), item.description.c_str(), item.bounds.left,
                         item.bounds.top, item.bounds.right, item.bounds.bottom, item.pressable, press.x, press.y});
}

}  // namespace

void AnnounceAccessibleRemovals(CView&, const AccessibleChanges& changes)
{
    for (std::size_t index : changes.removed)
        page::RemoveMirrorItem(int(index));
}

void AnnounceAccessibleChanges(CView& view, const AccessibleChanges& changes)
{
    const AccessibleScreen& screen = view.AccessibleDescription();
    // The screen's own press can change without its name (the title while the settings are open).
    const WndPeer* frame = PeerOf(view.GetParentFrame());
    const CPoint press = frame ? PressPoint(CRect(0, 0, frame->clientWidth, frame->clientHeight)) : CPoint();
    page::SetMirrorScreen(screen.name.c_str(), screen.description.c_str(), screen.pressable, press.x, press.y);
    // What appears over a screen that stays (the verdict) is a mark, and said at once.
    const bool over = !changes.screenReplaced && !changes.added.empty();
    for (std::size_t index : changes.added)
        SendItem(screen.items[index], index, true, over);
    for (std::size_t index : changes.renamed)
        SendItem(screen.items[index], index, false, false);
    for (std::size_t index : changes.redescribed)
        SendItem(screen.items[index], index, false, false);
    if (changes.spokenChanged && !screen.spoken.empty())
        page::SpeakInMirror(screen.spoken.c_str(), over);
}
