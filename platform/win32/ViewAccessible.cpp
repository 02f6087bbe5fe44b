// The view's accessible screen on Windows (Active Accessibility): the view's window answers
// WM_GETOBJECT for its client area with an IAccessible whose children are the screen's items,
// child id = place in the list + 1, and tells of changes with NotifyWinEvent. What each screen says
// is an alert of its own, with a child id from FirstAnnouncement on: a client asks for its text
// only when the event reaches it, which may be after the program has moved on (the verdict's
// pause blocks the program, and its mark is gone when it answers), so each keeps the text it was
// made with. None is among the children, so that a client walking them meets only what is drawn,
// but each answers as a simple element of the view, as the items do: AccessibleObjectFromEvent
// asks get_accChild for the object of the event, and an error there says there is no such child.
#include <new>
#include <optional>
#include <string>

#include <oleacc.h>
#include <windowsx.h>

#include "platform/View.h"
#include "platform/win32/AccessibleId.h"
#include "platform/win32/ViewAccessible.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WndPeer.h"

namespace {

const wchar_t PressActionName[] = L"押す";
// Items take the ids from 1 up to their count, so the two ranges stay apart as long as a screen
// has fewer than 65536 items.
const LONG FirstAnnouncement = 0x10000;
// A ninth announcement drops the oldest. From then on the dropped id is refused with E_INVALIDARG,
// like any id that names nothing.
const std::size_t AnnouncementsKept = 8;

// The receiver owns the returned string and frees it with SysFreeString. The length is passed on
// explicitly, so the copy does not depend on a terminator.
BSTR Bstr(const std::string& utf8)
{
    const std::wstring text = Widen(utf8);
    return SysAllocStringLen(text.data(), UINT(text.size()));
}

LONG RoleOf(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Button:
        return ROLE_SYSTEM_PUSHBUTTON;
    case AccessibleRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    // Leaves the switch for the shared return, which also gives a value outside the enumeration a
    // role.
    case AccessibleRole::Text:
        break;
    }
    return ROLE_SYSTEM_STATICTEXT;
}

// The client area's accessible object. It holds the window only, and finds the view through it on
// every call, so that it answers "gone" once the window is destroyed however long a client keeps it.
class ViewAccessible final : public IAccessible {
public:
    explicit ViewAccessible(HWND hwnd) : m_hwnd(hwnd) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all
        // three ids. A caller that gets it also gets a reference, which it must release.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, AccessibleInterfaceId)) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_refs is gone after the delete, and because
        // another thread may change it after the decrement.
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        return ULONG(refs);
    }

    // IDispatch: none of it; clients call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        if (!View())
            return RPC_E_DISCONNECTED;
        // The parent is the object for the window as a whole, one step out from the client area.
        // Its reference passes to the caller.
        return AccessibleObjectFromWindow(m_hwnd, DWORD(OBJID_WINDOW), IID_IDispatch, reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override
    {
        if (!count)
            return E_POINTER;
        const CView* view = View();
        if (!view)
            return RPC_E_DISCONNECTED;
        *count = LONG(view->AccessibleDescription().items.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // Only its address matters here: given it, Check accepts an announcement's id, which it
        // would otherwise refuse as an error.
        bool alert = false;
        const HRESULT found = Check(child, nullptr, &alert);
        return FAILED(found) ? found : S_FALSE;  // the items and alerts are simple elements of this object
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        // Announcements come first because Text has no text for them and answers S_FALSE. The null
        // test on name is repeated here, as this path never reaches the one in Text.
        if (const std::string* said = Announcement(child)) {
            if (!name)
                return E_POINTER;
            *name = Bstr(*said);
            return S_OK;
        }
        return Text(
            child, name, [](const AccessibleScreen& s) { return s.name; },
            [](const AccessibleItem& i) { return i.name; });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override { return Nothing(child, value); }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return Text(
            child, description, [](const AccessibleScreen& s) { return s.description; },
            [](const AccessibleItem& i) { return i.description; });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        VariantInit(role);
        // This must come before Check, which is called below without its alert argument and so
        // refuses announcement ids.
        if (Announcement(child)) {
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_ALERT;
            return S_OK;
        }
        const AccessibleItem* item = nullptr;
        if (const HRESULT found = Check(child, &item); FAILED(found))
            return found;
        role->vt = VT_I4;
        // A null item after a successful Check means CHILDID_SELF, the view itself.
        role->lVal = item ? RoleOf(item->role) : ROLE_SYSTEM_CLIENT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        VariantInit(state);
        // An alert is read-only text whatever the window's state, so it skips the visibility and
        // input tests below. As in get_accRole, Check would refuse its id.
        if (Announcement(child)) {
            state->vt = VT_I4;
            state->lVal = STATE_SYSTEM_READONLY;
            return S_OK;
        }
        const AccessibleItem* item = nullptr;
        if (const HRESULT found = Check(child, &item); FAILED(found))
            return found;
        LONG bits = 0;
        // IsWindowVisible looks at the parents too, so a hidden frame makes the view and its items
        // invisible. The flags add up: a button on a hidden, disabled window has both INVISIBLE
        // and UNAVAILABLE.
        if (!IsWindowVisible(m_hwnd))
            bits |= STATE_SYSTEM_INVISIBLE;
        if (!InputEnabled())
            bits |= STATE_SYSTEM_UNAVAILABLE;
        // Keyboard focus belongs to the window as a whole, so only the object itself can report
        // it; the items never do.
        if (!item) {
            bits |= STATE_SYSTEM_FOCUSABLE;
            if (GetFocus() == m_hwnd)
                bits |= STATE_SYSTEM_FOCUSED;
        } else if (item->role == AccessibleRole::Text) {
            bits |= STATE_SYSTEM_READONLY;
        }
        state->vt = VT_I4;
        state->lVal = bits;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return Nothing(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        if (topic)
            *topic = 0;
        return Nothing(child, file);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return Nothing(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        VariantInit(focus);
        // With the focus elsewhere the variant stays VT_EMPTY, which together with S_FALSE says
        // that nothing here has it.
        if (GetFocus() != m_hwnd)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        if (!action)
            return E_POINTER;
        *action = nullptr;
        std::optional<CPoint> at;
        if (const HRESULT found = PressPointOf(child, at); FAILED(found))
            return found;
        // An empty point means there is nothing to press. accDoDefaultAction asks PressPointOf as
        // well, so an action is named just for those elements on which it can be carried out.
        if (!at)
            return S_FALSE;
        *action = SysAllocString(PressActionName);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        const AccessibleItem* item = nullptr;
        bool alert = false;  // an alert stands over the whole view
        if (const HRESULT found = Check(child, &item, &alert); FAILED(found))
            return found;
        RECT r{};
        // No item means the view itself or an alert, and both get the whole client area.
        if (item)
            r = {item->bounds.left, item->bounds.top, item->bounds.right, item->bounds.bottom};
        else
            ::GetClientRect(m_hwnd, &r);
        // The rectangle is mapped as two points, from client to screen coordinates. With the
        // client area's origin at (300, 200) on the screen, an item from (10, 20) to (110, 60)
        // gives left 310, top 220, width 100 and height 40.
        MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        *left = r.left;
        *top = r.top;
        *width = r.right - r.left;
        *height = r.bottom - r.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        VariantInit(end);
        bool alert = false;
        // An alert is a valid start but has no neighbours, so the move ends with S_FALSE and an
        // empty variant.
        if (const HRESULT found = Check(start, nullptr, &alert); FAILED(found) || alert)
            return FAILED(found) ? found : S_FALSE;
        if (start.lVal == CHILDID_SELF && (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS))
            return StandardNavigate(direction, start, end);
        const LONG count = LONG(View()->AccessibleDescription().items.size());
        const LONG from = start.lVal;
        // Zero stands for no target; it can't be mistaken for a move, since none of the moves
        // below leads to CHILDID_SELF. With three items, NEXT from 2 gives 3 and NEXT from 3 gives
        // 0. LASTCHILD of an empty screen gives 0 through the count itself.
        LONG to = 0;
        switch (direction) {
        case NAVDIR_FIRSTCHILD:
            to = from == CHILDID_SELF && count > 0 ? 1 : 0;
            break;
        case NAVDIR_LASTCHILD:
            to = from == CHILDID_SELF ? count : 0;
            break;
        case NAVDIR_NEXT:
            to = from != CHILDID_SELF && from < count ? from + 1 : 0;
            break;
        case NAVDIR_PREVIOUS:
            to = from > 1 ? from - 1 : 0;
            break;
        // The spatial directions (up, down, left, right) are not worked out, so they find nothing.
        default:
            return S_FALSE;
        }
        if (to == 0)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        if (!hit)
            return E_POINTER;
        VariantInit(hit);
        const CView* view = View();
        if (!view)
            return RPC_E_DISCONNECTED;
        POINT p{x, y};
        ScreenToClient(m_hwnd, &p);
        RECT client{};
        ::GetClientRect(m_hwnd, &client);
        // For a point outside the client area the variant stays VT_EMPTY.
        if (!PtInRect(&client, p))
            return S_FALSE;
        const auto& items = view->AccessibleDescription().items;
        hit->vt = VT_I4;
        hit->lVal = CHILDID_SELF;
        // Searched from the end, so where items overlap the later one wins: if items 2 and 5 both
        // hold the point, 5 is returned. Counting i down to 1 rather than 0 keeps the unsigned
        // index from wrapping and makes i the child id itself.
        for (std::size_t i = items.size(); i > 0; --i)
            if (items[i - 1].bounds.PtInRect(CPoint(p.x, p.y))) {
                hit->lVal = LONG(i);
                break;
            }
        return S_OK;
    }
    // As a click there: a left press and release posted to the view, handled after the messages
    // before them. Refused while a modal dialog keeps the window from input.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        std::optional<CPoint> at;
        if (const HRESULT found = PressPointOf(child, at); FAILED(found))
            return found;
        // PressPointOf succeeds without a point for alerts and for elements that can't be pressed.
        if (!at)
            return DISP_E_MEMBERNOTFOUND;
        if (!InputEnabled())
            return E_FAIL;
        // The point is in client coordinates, as mouse messages carry it, and ViewProc unpacks it
        // again for the press. The release has no case there and takes default processing.
        const LPARAM point = MAKELPARAM(at->x, at->y);
        PostMessageW(m_hwnd, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(m_hwnd, WM_LBUTTONUP, 0, point);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // Private, so that the object can be neither deleted from outside nor put on the stack:
    // Release alone ends it.
    ~ViewAccessible() = default;

    // Null in two cases: the window no longer exists, or it exists but no CView is attached to it,
    // as after WM_NCDESTROY. Callers must test for both through this one result.
    const CView* View() const { return IsWindow(m_hwnd) ? dynamic_cast<const CView*>(WndFromHwnd(m_hwnd)) : nullptr; }
    // A modal dialog disables its owner, the top-level window, and leaves the child view's own
    // flag alone, so both windows are asked.
    bool InputEnabled() const { return IsWindowEnabled(GetAncestor(m_hwnd, GA_ROOT)) && IsWindowEnabled(m_hwnd); }

    // The text of the announcement child names, null for any other child.
    const std::string* Announcement(const VARIANT& child) const
    {
        const CView* view = View();
        const WndPeer* peer = view ? view->Peer() : nullptr;
        // The type is tested before lVal is read, since that member means something only for
        // VT_I4.
        if (!peer || child.vt != VT_I4 || child.lVal < FirstAnnouncement)
            return nullptr;
        for (const auto& [id, text] : peer->announcements)
            if (id == child.lVal)
                return &text;
        return nullptr;
    }

    // S_OK for the object itself (item null), one of its items or, where alert is asked for, one of
    // its alerts (item null, alert true); an error for anything else.
    HRESULT Check(const VARIANT& child, const AccessibleItem** item = nullptr, bool* alert = nullptr) const
    {
        const CView* view = View();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (child.vt != VT_I4)
            return E_INVALIDARG;
        const auto& items = view->AccessibleDescription().items;
        // Cleared before the first successful return, so that a caller reads null for the object
        // itself and for an alert.
        if (item)
            *item = nullptr;
        if (alert)
            *alert = Announcement(child) != nullptr;
        if (child.lVal == CHILDID_SELF || (alert && *alert))
            return S_OK;
        // With three items the ids 1 to 3 pass and id 3 is items[2]; 4 and negative ids are
        // refused, and so is an announcement's id when the caller gave no alert argument.
        if (child.lVal < 1 || std::size_t(child.lVal) > items.size())
            return E_INVALIDARG;
        if (item)
            *item = &items[std::size_t(child.lVal - 1)];
        return S_OK;
    }

    // The common part of get_accName and get_accDescription: ofScreen picks the text for the
    // object itself, ofItem for an item. Empty text is answered with S_FALSE and a null string,
    // not with an empty one.
    template <class OfScreen, class OfItem>
    HRESULT Text(const VARIANT& child, BSTR* out, OfScreen ofScreen, OfItem ofItem) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        const AccessibleItem* item = nullptr;
        bool alert = false;  // its name only
        if (const HRESULT found = Check(child, &item, &alert); FAILED(found) || alert)
            return FAILED(found) ? found : S_FALSE;
        // View() can't be null here, as Check has already returned an error for a missing view.
        const std::string text = item ? ofItem(*item) : ofScreen(View()->AccessibleDescription());
        if (text.empty())
            return S_FALSE;
        *out = Bstr(text);
        return S_OK;
    }

    // The object's own siblings are its window's, which the system's object for the client area
    // finds, as for Windows' own controls.
    HRESULT StandardNavigate(LONG direction, VARIANT start, VARIANT* end) const
    {
        IAccessible* standard = nullptr;
        if (FAILED(CreateStdAccessibleObject(m_hwnd, OBJID_CLIENT, AccessibleInterfaceId,
                                             reinterpret_cast<void**>(&standard))) ||
            !standard)
            return S_FALSE;
        // The start is CHILDID_SELF, which means the client area in the system's object too, so it
        // is passed on unchanged. The object is made for this one question and released straight
        // after.
        const HRESULT hr = standard->accNavigate(direction, start, end);
        standard->Release();
        return hr;
    }

    // For properties that no element has. The child is still checked, so a bad id gets an error
    // and a good one S_FALSE.
    HRESULT Nothing(const VARIANT& child, BSTR* out) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        bool alert = false;
        const HRESULT found = Check(child, nullptr, &alert);
        return FAILED(found) ? found : S_FALSE;
    }

    // Gives the client point at which a press acts on child. Success with at left empty means that
    // the child exists but can't be pressed, so callers must test both the result and at.
    HRESULT PressPointOf(const VARIANT& child, std::optional<CPoint>& at) const
    {
        const AccessibleItem* item = nullptr;
        bool alert = false;  // nothing to press
        if (const HRESULT found = Check(child, &item, &alert); FAILED(found) || alert)
            return found;
        if (item) {
            if (item->pressable)
                at = PressPoint(item->bounds);
        } else if (View()->AccessibleDescription().pressable) {
            // A screen that can be pressed as a whole has no bounds of its own, so the client area
            // serves as its target.
            RECT client{};
            ::GetClientRect(m_hwnd, &client);
            at = PressPoint(CRect(client.left, client.top, client.right, client.bottom));
        }
        return S_OK;
    }

    HWND m_hwnd;
    // Starts at 1, the creator's own reference, so a new object needs no AddRef.
    LONG m_refs = 1;
};

// Does nothing for a view without a window, so the callers below need no test of their own.
void Notify(CView& view, DWORD event, LONG child)
{
    if (HWND hwnd = PeerHwnd(&view))
        NotifyWinEvent(event, hwnd, OBJID_CLIENT, child);
}

}  // namespace

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam)
{
    auto* accessible = new (std::nothrow) ViewAccessible(hwnd);
    // Zero tells the system that the window offers no object of its own, which is also the answer
    // when memory runs out.
    return accessible ? AnswerWithAccessible(accessible, wParam) : 0;
}

// The indexes count from 0 and child ids from 1, so a removed index 0 is announced as child 1.
void AnnounceAccessibleRemovals(CView& view, const AccessibleChanges& changes)
{
    for (std::size_t index : changes.removed)
        Notify(view, EVENT_OBJECT_HIDE, LONG(index + 1));
}

void AnnounceAccessibleChanges(CView& view, const AccessibleChanges& changes)
{
    if (changes.nameChanged)
        Notify(view, EVENT_OBJECT_NAMECHANGE, CHILDID_SELF);
    if (changes.descriptionChanged)
        Notify(view, EVENT_OBJECT_DESCRIPTIONCHANGE, CHILDID_SELF);
    for (std::size_t index : changes.added)
        Notify(view, EVENT_OBJECT_SHOW, LONG(index + 1));
    for (std::size_t index : changes.renamed)
        Notify(view, EVENT_OBJECT_NAMECHANGE, LONG(index + 1));
    for (std::size_t index : changes.redescribed)
        Notify(view, EVENT_OBJECT_DESCRIPTIONCHANGE, LONG(index + 1));
    // One event for the whole list, after those for the single items. A change of text alone
    // leaves the list as it was and sends none.
    if (!changes.removed.empty() || !changes.added.empty())
        Notify(view, EVENT_OBJECT_REORDER, CHILDID_SELF);
    // The text comes from the view and not from changes, so the view must already hold the new
    // screen when this is called.
    const std::string& spoken = view.AccessibleDescription().spoken;
    WndPeer* peer = view.Peer();
    if (changes.spokenChanged && !spoken.empty() && peer) {
        auto& kept = peer->announcements;
        // One past the newest id, taken before the oldest entry is dropped: with 0x10000 to
        // 0x10007 kept, the next is 0x10008. The list is never emptied here, so numbering doesn't
        // start again and a late question can't get another announcement's text.
        const LONG id = kept.empty() ? FirstAnnouncement : kept.back().first + 1;
        if (kept.size() == AnnouncementsKept)
            kept.erase(kept.begin());
        // Stored before the event goes out, because a client may ask for the name while
        // NotifyWinEvent is still running.
        kept.emplace_back(id, spoken);
        Notify(view, EVENT_SYSTEM_ALERT, id);
    }
}
