#pragma once

// The program's calls into the page for assistive technology (js/Mirror.js, through
// PageAccessible.cpp): the view's accessible screen as a DOM mirror over its canvas, and the names
// of dialog controls. Texts are UTF-8; coordinates are the view's client pixels.
namespace page {

enum class MirrorRole : int { Text = 0, Button = 1, Graphic = 2 };

struct MirrorItem {
    MirrorRole role;
    const char* name;
    const char* description;
    int left, top, right, bottom;
    bool pressable;
    int pressX, pressY;  // where its press lands, when pressable
};

// The screen's own name and description; a press on it lands at (pressX, pressY) when pressable.
void SetMirrorScreen(const char* name, const char* description, bool pressable, int pressX, int pressY);
void RemoveMirrorItem(int index);
// What a screen reader is to say of the screen now, in place of what it was to say before; atOnce:
// before anything it is still saying.
void SpeakInMirror(const char* text, bool atOnce);
// The item at index, new or renamed. A new one joins the end; mark: a sign drawn over a screen that
// stays (the verdict), read by its description.
void SetMirrorItem(int index, bool added, bool mark, const MirrorItem& item);

// The accessible name and description of a dialog's control, by its place in the template.
void DescribeDialogControl(int dialog, int index, const char* name, const char* description);

}  // namespace page
