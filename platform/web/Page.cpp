/*
 * Joins the program's C++ to the page's JavaScript. The imports have C linkage and take only
 * integers and pointers; the functions in namespace page wrap them with enums, bools and strings.
 * Nearly all wrappers pass their arguments straight on, while NextEvent and EditText also unpack
 * what the page writes into memory they provide. Frames' views, bitmaps and dialogs are known on
 * this side only by integer handles.
 */
#include "platform/web/Page.h"

// The page's functions, each defined by the JavaScript library of its concept (js/*.js) and
// imported by name.
extern "C" {
// Writes four integers, the kind first, so out must have room for four.
void tovik_next_event(int* out);  // waits: the program pauses until an event is queued
void tovik_post(int kind, int target, int a);
int tovik_pending();
// The caller picks the id, and a Timer event brings it back for the message loop to look up its
// function.
void tovik_set_timer(int id, int ms);
void tovik_kill_timer(int id);
int tovik_load_fonts();  // waits
// Returns the handle of the view's canvas, which LoadFrame stores in the frame's peer.
int tovik_create_frame(const char* title, int x, int y, int cx, int cy, unsigned style, const char* iconPath);
void tovik_destroy_frame();
void tovik_set_caption(const char* text);
void tovik_show_frame(int w, int h);
void tovik_set_minimized(int minimized);
// Returns the index that tovik_add_menu_item takes as popup, so a popup must be added before its
// items.
int tovik_add_menu_popup(const char* text);
void tovik_add_menu_item(int popup, const char* text, unsigned id);
void tovik_add_accelerator(unsigned flags, unsigned key, unsigned command);
void tovik_show_ended(int status);
void tovik_rectangle(int canvas, int l, int t, int r, int b, unsigned brush);
// The last two go together: opaque says whether the context's background mode is OPAQUE, and bk is
// its background colour.
void tovik_text_out(int canvas, int x, int y, const char* text, const char* face, int px, unsigned colour, int opaque,
                    unsigned bk);
int tovik_draw_text(int canvas, const char* text, int l, int t, int r, int b, int centre, const char* face, int px,
                    unsigned colour, int opaque, unsigned bk);
// rgba holds w * h * 4 bytes, so a 10 by 10 bitmap has 400. LoadBitmap frees them when it returns,
// so the page must take its copy during the call. The canvas returned lasts until
// tovik_delete_canvas, which BitmapHandle's destructor calls.
int tovik_create_bitmap(int w, int h, const unsigned char* rgba);
void tovik_delete_canvas(int canvas);
// One width and height serve both sides, so there is no scaling. The destination comes first, the
// source last.
void tovik_bit_blt(int to, int x, int y, int w, int h, int from, int sx, int sy);
int tovik_message_box(const char* text, const char* caption);  // waits
// DoModal measures a fixed run of letters with this to get the dialog's base units, before the
// dialog is opened.
int tovik_text_width(const char* face, int px, const char* text);
int tovik_open_dialog(const char* caption, int w, int h, const char* face, int px);
// iconPath is null for a control without a picture; DoModal otherwise passes a data: URL.
void tovik_add_dialog_control(int dialog, int id, int kind, unsigned style, int x, int y, int w, int h,
                              const char* text, const char* iconPath);
void tovik_focus_first_tab_stop(int dialog);
int tovik_edit_text_size(int dialog, int id);  // the text's bytes with its terminating zero; 0: no such box
void tovik_edit_text(int dialog, int id, char* buffer, int size);
void tovik_set_edit_text(int dialog, int id, const char* text);
void tovik_set_edit_numeric(int dialog, int id);
// DDX_Radio counts only a result of 1 as checked.
int tovik_radio_checked(int dialog, int id);
void tovik_set_radio_checked(int dialog, int id, int on);
// select asks for the control's text to be selected as well; a failed data exchange sets it when
// the last control was an edit box.
void tovik_focus_dialog_control(int dialog, int id, int select);
// Must bear a second call for the same dialog: EndDialog closes it at once, and DoModal closes it
// again when its loop ends.
void tovik_close_dialog(int dialog);
int tovik_choose_file(char* buffer, int size);  // waits
}

namespace page {

Event NextEvent()
{
    int raw[4] = {};
    tovik_next_event(raw);
    // The kind is cast unchecked; one that PumpMessage has no case for falls through its switches
    // and is ignored.
    return {EventKind(raw[0]), raw[1], raw[2], raw[3]};
}

void Post(EventKind kind, int target, int a) { tovik_post(int(kind), target, a); }
bool Pending() { return tovik_pending() != 0; }
void SetTimer(int id, int intervalMs) { tovik_set_timer(id, intervalMs); }
void KillTimer(int id) { tovik_kill_timer(id); }
bool LoadFonts() { return tovik_load_fonts() != 0; }
int CreateFrame(const char* title, int x, int y, int cx, int cy, std::uint32_t style, const char* iconPath)
{
    return tovik_create_frame(title, x, y, cx, cy, style, iconPath);
}
void DestroyFrame() { tovik_destroy_frame(); }
void SetCaption(const char* text) { tovik_set_caption(text); }
void ShowFrame(int clientWidth, int clientHeight) { tovik_show_frame(clientWidth, clientHeight); }
void SetMinimized(bool minimized) { tovik_set_minimized(minimized); }
int AddMenuPopup(const char* text) { return tovik_add_menu_popup(text); }
void AddMenuItem(int popup, const char* text, unsigned id) { tovik_add_menu_item(popup, text, id); }
void AddAccelerator(unsigned flags, unsigned key, unsigned command) { tovik_add_accelerator(flags, key, command); }
void ShowEnded(int status) { tovik_show_ended(status); }

void Rectangle(int canvas, int left, int top, int right, int bottom, std::uint32_t brush)
{
    tovik_rectangle(canvas, left, top, right, bottom, brush);
}
void TextOut(int canvas, int x, int y, const char* text, const char* face, int px, std::uint32_t colour, bool opaque,
             std::uint32_t background)
{
    tovik_text_out(canvas, x, y, text, face, px, colour, opaque, background);
}
int DrawText(int canvas, const char* text, int left, int top, int right, int bottom, bool centre, const char* face,
             int px, std::uint32_t colour, bool opaque, std::uint32_t background)
{
    return tovik_draw_text(canvas, text, left, top, right, bottom, centre, face, px, colour, opaque, background);
}
int CreateBitmap(int width, int height, const std::uint8_t* rgba) { return tovik_create_bitmap(width, height, rgba); }
void DeleteCanvas(int canvas) { tovik_delete_canvas(canvas); }
void BitBlt(int to, int x, int y, int width, int height, int from, int sourceX, int sourceY)
{
    tovik_bit_blt(to, x, y, width, height, from, sourceX, sourceY);
}

int MessageBox(const char* text, const char* caption) { return tovik_message_box(text, caption); }

int TextWidth(const char* face, int px, const char* text) { return tovik_text_width(face, px, text); }
int OpenDialog(const char* caption, int width, int height, const char* face, int px)
{
    return tovik_open_dialog(caption, width, height, face, px);
}
void AddDialogControl(int dialog, int id, int kind, std::uint32_t style, int x, int y, int cx, int cy, const char* text,
                      const char* iconPath)
{
    tovik_add_dialog_control(dialog, id, kind, style, x, y, cx, cy, text, iconPath);
}
void FocusFirstTabStop(int dialog) { tovik_focus_first_tab_stop(dialog); }
bool EditText(int dialog, int id, std::string& text)
{
    // The size counts the terminating zero, so an empty box gives 1 and only a missing box gives
    // 0. In that case text is left as it was.
    const int size = tovik_edit_text_size(dialog, id);
    if (size == 0)
        return false;
    // The string must have its full size before the page writes through its pointer. For "12" the
    // size is 3: three bytes are made, the page fills them, and the resize to 2 cuts off the zero.
    text.assign(std::size_t(size), '\0');
    tovik_edit_text(dialog, id, text.data(), size);
    text.resize(std::size_t(size - 1));
    return true;
}
void SetEditText(int dialog, int id, const char* text) { tovik_set_edit_text(dialog, id, text); }
void SetEditNumeric(int dialog, int id) { tovik_set_edit_numeric(dialog, id); }
int RadioChecked(int dialog, int id) { return tovik_radio_checked(dialog, id); }
void SetRadioChecked(int dialog, int id, bool checked) { tovik_set_radio_checked(dialog, id, checked); }
void FocusDialogControl(int dialog, int id, bool selectText) { tovik_focus_dialog_control(dialog, id, selectText); }
void CloseDialog(int dialog) { tovik_close_dialog(dialog); }

// The caller provides the buffer and its size; false means the page returned 0.
bool ChooseFile(char* buffer, int size) { return tovik_choose_file(buffer, size) != 0; }

}  // namespace page
