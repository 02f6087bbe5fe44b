/*
 * Gives a dialog's controls the accessible names, descriptions and roles that the program derives
 * from the dialog template. ExposeDialogControls subclasses each control and hangs a
 * ControlAccessibility on it as a window property. When assistive technology sends WM_GETOBJECT,
 * ControlProc finds that record and answers with a new ControlAccessible, which wraps the system's
 * own object for the control. The record lives until the control's WM_NCDESTROY, while a client
 * may hold the ControlAccessible longer, so the object copies the texts and checks the window
 * before answering with them.
 */
#include "platform/win32/DialogAccessible.h"

#include <new>
#include <string>

#include <oleacc.h>

#include "platform/DialogAccessibility.h"
#include "platform/win32/AccessibleId.h"
#include "platform/win32/WideText.h"

namespace {

const wchar_t ControlProperty[] = L"TovikAccessibleControl";

// Allocated by ExposeDialogControls, one for each control, and freed by ControlProc at
// WM_NCDESTROY. original is the procedure that was in place before, to which the messages go on.
struct ControlAccessibility {
    WNDPROC original;
    DialogControlRole role;
    std::wstring name, description;
};

LONG SystemRole(DialogControlRole role)
{
    switch (role) {
    case DialogControlRole::EditText:
        return ROLE_SYSTEM_TEXT;
    case DialogControlRole::StaticText:
        return ROLE_SYSTEM_STATICTEXT;
    case DialogControlRole::Grouping:
        return ROLE_SYSTEM_GROUPING;
    case DialogControlRole::RadioButton:
        return ROLE_SYSTEM_RADIOBUTTON;
    case DialogControlRole::PushButton:
        return ROLE_SYSTEM_PUSHBUTTON;
    case DialogControlRole::Graphic:
        return ROLE_SYSTEM_GRAPHIC;
    }
    // Reached only by a value outside the enumeration, since the switch names its cases without a
    // default.
    return ROLE_SYSTEM_STATICTEXT;
}

// The action a button's click is, in the words of Windows' own Japanese controls; none for others.
const wchar_t* DefaultActionOf(DialogControlRole role)
{
    switch (role) {
    case DialogControlRole::PushButton:
        return L"押す";
    case DialogControlRole::RadioButton:
        return L"チェック";
    default:
        return nullptr;
    }
}

// A request names either the object itself (CHILDID_SELF, 0) or a numbered child of it; the
// program's answers are for the first alone.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Text(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = text.empty() ? nullptr : SysAllocStringLen(text.data(), UINT(text.size()));
    // S_FALSE with a null string is how IAccessible says that a property has no value, so an empty
    // description is reported as absent and not as an error.
    return text.empty() ? S_FALSE : S_OK;
}

// The system's object for the control with the program's name, description, role, states and
// default action over it; everything else is the system's. It keeps copies of what it tells, and
// asks the window for the states, so that it answers "gone" once the control is.
class ControlAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over the caller's reference to standard without adding one; the destructor releases
    // it.
    ControlAccessible(HWND hwnd, IAccessible* standard, const ControlAccessibility& control)
        : m_hwnd(hwnd),
          m_standard(standard),
          m_role(control.role),
          m_name(control.name),
          m_description(control.description)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // Both bases derive from IUnknown, and COM wants the same IUnknown pointer from every
        // query on an object, so it is always the one reached through IAccessible. IDispatch takes
        // that pointer too, being IAccessible's own base.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, AccessibleInterfaceId))
            *object = static_cast<IAccessible*>(this);
        else if (IsEqualIID(riid, IID_IOleWindow))
            *object = static_cast<IOleWindow*>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG refs = InterlockedDecrement(&m_refs);
        if (refs == 0)
            delete this;
        // The count comes from the local copy, since m_refs may have gone with the object.
        return ULONG(refs);
    }

    // IOleWindow: which window this is (WindowFromAccessibleObject).
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override
    {
        if (!hwnd)
            return E_POINTER;
        *hwnd = m_hwnd;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return m_standard->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override
    {
        return m_standard->GetTypeInfo(index, lcid, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return m_standard->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argument) override
    {
        return m_standard->Invoke(id, riid, lcid, flags, params, result, exception, argument);
    }

    // IAccessible: the program's answers for the control itself, the system's for the rest.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (!IsSelf(child))
            return m_standard->get_accName(child, name);
        // The name is a copy and would still be at hand after the control has gone; without this
        // test a client would go on hearing of a control that no longer exists.
        if (!IsWindow(m_hwnd))
            return RPC_E_DISCONNECTED;
        return Text(m_name, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (!IsSelf(child))
            return m_standard->get_accDescription(child, description);
        if (!IsWindow(m_hwnd))
            return RPC_E_DISCONNECTED;
        return Text(m_description, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!IsSelf(child))
            return m_standard->get_accRole(child, role);
        if (!role)
            return E_POINTER;
        // Initialised before the window is tested, so that the caller holds an empty VARIANT even
        // when the answer is a failure.
        VariantInit(role);
        if (!IsWindow(m_hwnd))
            return RPC_E_DISCONNECTED;
        role->vt = VT_I4;
        role->lVal = SystemRole(m_role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        // The system's states come first, so that focus, visibility and the like stay its own;
        // just two bits are decided again below.
        const HRESULT hr = m_standard->get_accState(child, state);
        if (FAILED(hr) || !IsSelf(child) || state->vt != VT_I4)
            return hr;
        // Both bits are cleared and then set from the window as it is now. For a checked radio
        // button reported as 0x00100110 (focusable, default, checked), clearing leaves 0x00100000
        // and the test below gives 0x00100010.
        state->lVal &= ~LONG(STATE_SYSTEM_CHECKED | STATE_SYSTEM_DEFAULT);
        if (m_role == DialogControlRole::RadioButton && SendMessageW(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            state->lVal |= STATE_SYSTEM_CHECKED;
        // The button type is a number in the low four bits and not a set of flags:
        // BS_AUTORADIOBUTTON is 9 and shares a bit with BS_DEFPUSHBUTTON, 1. So the masked value
        // is compared whole. It is read at each call because the dialog moves the default style
        // between push buttons with the focus.
        if (m_role == DialogControlRole::PushButton &&
            (GetWindowLongW(m_hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            state->lVal |= STATE_SYSTEM_DEFAULT;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        const wchar_t* name = DefaultActionOf(m_role);
        if (!IsSelf(child) || !name)
            return m_standard->get_accDefaultAction(child, action);
        if (!IsWindow(m_hwnd))
            return RPC_E_DISCONNECTED;
        return Text(name, action);
    }
    // As a click on the button, handled once the call has returned: the click may end the dialog.
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        if (!IsSelf(child) || !DefaultActionOf(m_role))
            return m_standard->accDoDefaultAction(child);
        if (!IsWindow(m_hwnd))
            return RPC_E_DISCONNECTED;
        // A posted BM_CLICK is not stopped by a disabled window as a mouse click would be. The
        // root is the dialog, which is disabled while a message box is open over it; without this
        // test its buttons could be pressed behind the box.
        if (!IsWindowEnabled(m_hwnd) || !IsWindowEnabled(GetAncestor(m_hwnd, GA_ROOT)))
            return E_FAIL;
        // S_OK says only that the click is queued, not that it has been handled.
        return PostMessageW(m_hwnd, BM_CLICK, 0, 0) ? S_OK : E_FAIL;
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return m_standard->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return m_standard->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return m_standard->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        return m_standard->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override
    {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* hit) override
    {
        return m_standard->accHitTest(x, y, hit);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_standard->put_accValue(child, value);
    }

private:
    // Private, so that nothing but Release can destroy the object: a ControlAccessible on the
    // stack, or a delete elsewhere, does not compile.
    ~ControlAccessible() { m_standard->Release(); }

    HWND m_hwnd;
    IAccessible* m_standard;
    DialogControlRole m_role;
    std::wstring m_name, m_description;
    // The creator's reference, which AnswerWithAccessible gives up once the object has been handed
    // out.
    LONG m_refs = 1;
};

// Makes a new object for each request; 0 means that there is none to offer, and ControlProc then
// leaves the message to the original procedure.
LRESULT AnswerGetObject(HWND hwnd, const ControlAccessibility& control, WPARAM wParam)
{
    IAccessible* standard = nullptr;
    if (FAILED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, AccessibleInterfaceId,
                                         reinterpret_cast<void**>(&standard))) ||
        !standard)
        return 0;
    // The nothrow form, so that a lack of memory becomes a null to test and no exception leaves a
    // window procedure.
    auto* accessible = new (std::nothrow) ControlAccessible(hwnd, standard, control);
    if (!accessible) {
        // No ControlAccessible took the reference over, so it is released here.
        standard->Release();
        return 0;
    }
    return AnswerWithAccessible(accessible, wParam);
}

// A message that reaches this procedure after the control's property has gone (once its
// WM_NCDESTROY has passed, from a later subclass that kept this procedure) has no original to go
// to: it gets the default processing.
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* control = static_cast<ControlAccessibility*>(GetPropW(hwnd, ControlProperty));
    if (!control)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    // Copied out because WM_NCDESTROY deletes the record before the last line passes the message
    // on.
    const WNDPROC original = control->original;
    // The object id is 32 bits wide and negative: OBJID_CLIENT is -4. In a 64-bit lParam it may
    // arrive as 0x00000000FFFFFFFC, which equals -4 only once cut to a LONG.
    if (message == WM_GETOBJECT && LONG(lParam) == OBJID_CLIENT)
        if (const LRESULT answer = AnswerGetObject(hwnd, *control, wParam))
            return answer;
    if (message == WM_NCDESTROY) {
        // Put back only while this is still the window's procedure: a subclass made after it
        // keeps its place in the chain, and calls this one no more once the window is gone.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == ControlProc)
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        // WM_NCDESTROY is the last message a window gets, so the record is no longer needed. The
        // property goes before the record is deleted, so that no lookup can find a freed pointer.
        RemovePropW(hwnd, ControlProperty);
        delete control;
    }
    return CallWindowProcW(original, hwnd, message, wParam, lParam);
}

}  // namespace

// Must run once the controls exist and before they are asked about, as it does from WM_INITDIALOG.
// The descriptions, the template's items and the child windows are walked side by side by one
// index.
void ExposeDialogControls(HWND dialog, const DialogTemplate& dialogTemplate)
{
    const std::vector<DialogControlAccessibility> described = DescribeDialogControls(dialogTemplate);
    // The dialog makes its controls in template order, each after the one before.
    std::size_t index = 0;
    for (HWND w = ::GetWindow(dialog, GW_CHILD); w && index < described.size();
         w = ::GetWindow(w, GW_HWNDNEXT), ++index) {
        // Compared as 16-bit values, since an id of -1 in one place and 65535 in the other are the
        // same control id, 0xFFFF. At a mismatch the walk ends, and the controls already passed
        // keep their descriptions.
        if (WORD(GetDlgCtrlID(w)) != WORD(dialogTemplate.items[index].id))
            return;  // not the template's controls: left as the system makes them
        auto* control = new ControlAccessibility{nullptr, described[index].role, Widen(described[index].name),
                                                 Widen(described[index].description)};
        // Set before the procedure is exchanged: ControlProc takes a control without the property
        // for one already destroyed, and would give it default processing only.
        SetPropW(w, ControlProperty, control);
        control->original =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlProc)));
    }
}
