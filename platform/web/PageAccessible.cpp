/*
 * Passes each call of PageAccessible.h straight on to a C function of the page's library. The
 * bools cross as the ints 0 and 1, and a MirrorItem is taken apart field by field, so the library
 * never needs the struct's layout.
 */
#include "platform/web/PageAccessible.h"

// Defined by the page's library of the accessible mirror (js/Mirror.js).
extern "C" {
void tovik_mirror_screen(const char* name, const char* description, int pressable, int x, int y);
void tovik_mirror_remove(int index);
void tovik_mirror_speak(const char* text, int atOnce);
// C linkage checks no types at the link, so the order here must match the library's: l, t, r, b
// are edges, then pressable and its point.
void tovik_mirror_item(int index, int added, int mark, int role, const char* name, const char* description, int l,
                       int t, int r, int b, int pressable, int x, int y);
void tovik_describe_dialog_control(int dialog, int index, const char* name, const char* description);
}

namespace page {

void SetMirrorScreen(const char* name, const char* description, bool pressable, int pressX, int pressY)
{
    tovik_mirror_screen(name, description, pressable, pressX, pressY);
}

void RemoveMirrorItem(int index) { tovik_mirror_remove(index); }

void SpeakInMirror(const char* text, bool atOnce) { tovik_mirror_speak(text, atOnce); }

void SetMirrorItem(int index, bool added, bool mark, const MirrorItem& item)
{
    tovik_mirror_item(index, added, mark, int(item.role), item.name, item.description, item.left, item.top, item.right,
                      item.bottom, item.pressable, item.pressX, item.pressY);
}

void DescribeDialogControl(int dialog, int index, const char* name, const char* description)
{
    tovik_describe_dialog_control(dialog, index, name, description);
}

}  // namespace page
