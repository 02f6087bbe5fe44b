#include "platform/web/Page.h"

#include <emscripten.h>

// Each a thin call into Module.tovik (Page.js): the page's code stays in one place.
// clang-format off
EM_ASYNC_JS(void, tovik_next_event, (int* out), {
    const e = await Module.tovik.next();
    HEAP32[out >> 2] = e.kind;
    HEAP32[(out >> 2) + 1] = e.target;
    HEAP32[(out >> 2) + 2] = e.a;
    HEAP32[(out >> 2) + 3] = e.b;
});
EM_JS(void, tovik_post, (int kind, int target, int a), { Module.tovik.post(kind, target, a, 0); });
EM_JS(int, tovik_pending, (), { return Module.tovik.pending(); });
EM_JS(void, tovik_set_timer, (int id, int ms), { Module.tovik.setTimer(id, ms); });
EM_JS(void, tovik_kill_timer, (int id), { Module.tovik.killTimer(id); });
EM_ASYNC_JS(int, tovik_load_fonts, (), {
    try { await Module.tovik.loadFonts(); return 1; } catch (e) { return 0; }
});
EM_JS(int, tovik_create_frame, (const char* title, int cx, int cy, unsigned style, const char* iconPath), {
    return Module.tovik.createFrame(UTF8ToString(title), cx, cy, style, tovikFileUrl(iconPath));
});
EM_JS(void, tovik_destroy_frame, (), { Module.tovik.destroyFrame(); });
EM_JS(void, tovik_set_caption, (const char* text), { Module.tovik.setCaption(UTF8ToString(text)); });
EM_JS(void, tovik_show_frame, (int w, int h), { Module.tovik.showFrame(w, h); });
EM_JS(void, tovik_set_minimized, (int m), { Module.tovik.setMinimized(!!m); });
EM_JS(int, tovik_add_menu_popup, (const char* text), { return Module.tovik.addMenuPopup(UTF8ToString(text)); });
EM_JS(void, tovik_add_menu_item, (int popup, const char* text, unsigned id), {
    Module.tovik.addMenuItem(popup, text ? UTF8ToString(text) : null, id);
});
EM_JS(void, tovik_add_accelerator, (unsigned flags, unsigned key, unsigned command), {
    Module.tovik.addAccelerator(flags, key, command);
});
EM_JS(void, tovik_show_ended, (int status), { Module.tovik.showEnded(status); });
EM_JS(void, tovik_rectangle, (int c, int l, int t, int r, int b, unsigned brush), {
    Module.tovik.rectangle(c, l, t, r, b, brush);
});
EM_JS(void, tovik_text_out, (int c, int x, int y, const char* text, const char* face, int px, unsigned colour, int opaque, unsigned bk), {
    Module.tovik.textOut(c, x, y, UTF8ToString(text), UTF8ToString(face), px, colour, !!opaque, bk);
});
EM_JS(int, tovik_draw_text, (int c, const char* text, int l, int t, int r, int b, int centre, const char* face, int px, unsigned colour, int opaque, unsigned bk), {
    return Module.tovik.drawText(c, UTF8ToString(text), l, t, r, b, !!centre, UTF8ToString(face), px, colour, !!opaque, bk);
});
EM_JS(int, tovik_create_bitmap, (int w, int h, const unsigned char* rgba), {
    return Module.tovik.createBitmap(w, h, HEAPU8.subarray(rgba, rgba + w * h * 4));
});
EM_JS(void, tovik_delete_canvas, (int c), { Module.tovik.deleteCanvas(c); });
EM_JS(void, tovik_bit_blt, (int to, int x, int y, int w, int h, int from, int sx, int sy), {
    Module.tovik.bitBlt(to, x, y, w, h, from, sx, sy);
});
EM_ASYNC_JS(int, tovik_message_box, (const char* text, const char* caption), {
    return await Module.tovik.messageBox(UTF8ToString(text), UTF8ToString(caption));
});
EM_JS(int, tovik_dialog_base_unit_x, (const char* face, int px), {
    return Module.tovik.measureBaseUnits(UTF8ToString(face), px);
});
EM_JS(int, tovik_open_dialog, (const char* caption, int w, int h, const char* face, int px), {
    return Module.tovik.openDialog(UTF8ToString(caption), w, h, UTF8ToString(face), px);
});
EM_JS(void, tovik_add_dialog_control, (int d, int id, int kind, unsigned style, int x, int y, int w, int h, const char* text, const char* iconPath), {
    Module.tovik.addDialogControl(d, id, kind, style, x, y, w, h, UTF8ToString(text), tovikFileUrl(iconPath));
});
EM_JS(void, tovik_focus_first_tab_stop, (int d), { Module.tovik.focusFirstTabStop(d); });
// The bytes of the box's text with its terminating zero; 0 when there is no such box.
EM_JS(int, tovik_edit_text_size, (int d, int id), {
    const text = Module.tovik.editText(d, id);
    return text === null || text === undefined ? 0 : lengthBytesUTF8(text) + 1;
});
EM_JS(void, tovik_edit_text, (int d, int id, char* buffer, int size), {
    stringToUTF8(Module.tovik.editText(d, id) || "", buffer, size);
});
EM_JS(void, tovik_set_edit_text, (int d, int id, const char* text), { Module.tovik.setEditText(d, id, UTF8ToString(text)); });
EM_JS(int, tovik_radio_checked, (int d, int id), { return Module.tovik.radioChecked(d, id); });
EM_JS(void, tovik_set_radio_checked, (int d, int id, int on), { Module.tovik.setRadioChecked(d, id, on); });
EM_JS(void, tovik_focus_dialog_control, (int d, int id, int select), { Module.tovik.focusDialogControl(d, id, !!select); });
EM_JS(void, tovik_close_dialog, (int d), { Module.tovik.closeDialog(d); });
EM_ASYNC_JS(int, tovik_choose_file, (const char* directory, char* buffer, int size), {
    const file = await Module.tovik.chooseFile();
    if (!file) return 0;
    const dir = UTF8ToString(directory);
    try { FS.mkdir(dir); } catch (e) {}
    FS.writeFile(dir + '/' + file.name, new Uint8Array(await file.arrayBuffer()));
    stringToUTF8(file.name, buffer, size);
    return 1;
});
// clang-format on

namespace page {

Event NextEvent()
{
    int raw[4] = {};
    tovik_next_event(raw);
    return {EventKind(raw[0]), raw[1], raw[2], raw[3]};
}

void Post(EventKind kind, int target, int a) { tovik_post(int(kind), target, a); }
bool Pending() { return tovik_pending() != 0; }
void SetTimer(int id, int intervalMs) { tovik_set_timer(id, intervalMs); }
void KillTimer(int id) { tovik_kill_timer(id); }
bool LoadFonts() { return tovik_load_fonts() != 0; }
int CreateFrame(const char* title, int cx, int cy, std::uint32_t style, const char* iconPath)
{
    return tovik_create_frame(title, cx, cy, style, iconPath);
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

int DialogBaseUnitX(const char* face, int px) { return tovik_dialog_base_unit_x(face, px); }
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
    const int size = tovik_edit_text_size(dialog, id);
    if (size == 0)
        return false;
    text.assign(std::size_t(size), '\0');
    tovik_edit_text(dialog, id, text.data(), size);
    text.resize(std::size_t(size - 1));
    return true;
}
void SetEditText(int dialog, int id, const char* text) { tovik_set_edit_text(dialog, id, text); }
int RadioChecked(int dialog, int id) { return tovik_radio_checked(dialog, id); }
void SetRadioChecked(int dialog, int id, bool checked) { tovik_set_radio_checked(dialog, id, checked); }
void FocusDialogControl(int dialog, int id, bool selectText) { tovik_focus_dialog_control(dialog, id, selectText); }
void CloseDialog(int dialog) { tovik_close_dialog(dialog); }

bool ChooseFile(const char* directory, char* buffer, int size)
{
    return tovik_choose_file(directory, buffer, size) != 0;
}

}  // namespace page
