/*
 * Passes accessible texts and positions from C++ to the page's script. Each function in namespace
 * page calls one EM_JS function, whose body runs as JavaScript and calls a method of Module.tovik,
 * so that object has to be set up before the first call. UTF8ToString copies the text into a
 * JavaScript string, so the pointers need to stay valid for the call alone.
 */
#include "platform/web/PageAccessible.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, tovik_mirror_screen, (const char* name, const char* description, int pressable, int x, int y), {
    Module.tovik.mirrorScreen(UTF8ToString(name), UTF8ToString(description), !!pressable, x, y);
});
EM_JS(void, tovik_mirror_remove, (int index), { Module.tovik.mirrorRemove(index); });
// press arrives as an [x, y] pair, or as null when pressable is 0; x and y are then ignored.
EM_JS(void, tovik_mirror_item, (int index, int added, int alert, int role, const char* name, const char* description, int l, int t, int r, int b, int pressable, int x, int y), {
    Module.tovik.mirrorItem(index, !!added, !!alert, { role, name: UTF8ToString(name), description: UTF8ToString(description),
                                                       left: l, top: t, right: r, bottom: b, press: pressable ? [x, y] : null });
});
EM_JS(void, tovik_describe_dialog_control, (int d, int index, const char* name, const char* description), {
    Module.tovik.describeDialogControl(d, index, UTF8ToString(name), UTF8ToString(description));
});
// clang-format on

namespace page {

void SetMirrorScreen(const char* name, const char* description, bool pressable, int pressX, int pressY)
{
    tovik_mirror_screen(name, description, pressable, pressX, pressY);
}

void RemoveMirrorItem(int index) { tovik_mirror_remove(index); }

void SetMirrorItem(int index, bool added, bool alert, const MirrorItem& item)
{
    // The role crosses as its number, so a Button arrives as 1: renumbering MirrorRole changes
    // what the page receives.
    tovik_mirror_item(index, added, alert, int(item.role), item.name, item.description, item.left, item.top, item.right,
                      item.bottom, item.pressable, item.pressX, item.pressY);
}

void DescribeDialogControl(int dialog, int index, const char* name, const char* description)
{
    tovik_describe_dialog_control(dialog, index, name, description);
}

}  // namespace page
