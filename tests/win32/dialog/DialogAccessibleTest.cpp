#include <vector>

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/DialogAccessible.h"
#include "platform/win32/DialogTemplateBuilder.h"

namespace {

// A subclass another program part (or a screen reader's hook) makes after the controls are
// exposed, in the usual way: its procedure first, the one before it called for everything.
struct LaterSubclass {
    WNDPROC previous = nullptr;
    bool sawNcDestroy = false;
    bool firstWhenDestroyed = false;  // still the window's procedure once the chain had the message
    LRESULT handedOnAfterwards = -1;
};
LaterSubclass later;

LRESULT CALLBACK LaterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CallWindowProcW(later.previous, hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        later.sawNcDestroy = true;
        later.firstWhenDestroyed = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == LaterProc;
        // A message it hands on after the one it kept has cleaned up after itself.
        later.handedOnAfterwards = CallWindowProcW(later.previous, hwnd, WM_GETOBJECT, 0, LPARAM(OBJID_CLIENT));
    }
    return result;
}

INT_PTR CALLBACK NoDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

// The exposed control's own subclass leaves the chain at the window's end without cutting out one
// made after it, and answers a message that comes after its end by the default.
TEST(DialogAccessible, ASubclassMadeLaterKeepsItsPlaceToTheEnd)
{
    const DialogItemTemplate items[] = {{1, DialogControlClass::Button, WS_CHILD | WS_VISIBLE, 5, 5, 40, 14, "OK"}};
    const DialogTemplate dialogTemplate{1, 0x0411, WS_POPUP | DS_SETFONT, 0, 0, 0, 100, 50, "", 9, "Tahoma", items};
    const std::vector<WORD> words = BuildDialogTemplate(dialogTemplate);
    HWND dialog = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                             nullptr, NoDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    ExposeDialogControls(dialog, dialogTemplate);
    HWND button = GetDlgItem(dialog, 1);
    ASSERT_NE(button, nullptr);
    later = {};
    later.previous =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LaterProc)));

    DestroyWindow(dialog);
    EXPECT_TRUE(later.sawNcDestroy);
    EXPECT_TRUE(later.firstWhenDestroyed);
    EXPECT_EQ(later.handedOnAfterwards, 0);
}
