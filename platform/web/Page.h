#pragma once

#include <cstdint>
#include <string>

// The program's calls into the page (the libraries in js/, through Page.cpp). Texts are UTF-8;
// canvases, dialogs and the frame are named by the page's integer handles. The page reads the
// constants of these headers (EventKind, MirrorRole, the styles) as TovikConst, written from them
// at build time (js/constants.py).
namespace page {

enum class EventKind : int {
    Paint = 1,
    KeyDown = 2,
    LButtonDown = 3,
    Command = 4,
    Close = 5,
    DialogCommand = 6,
    Timer = 7,
    Minimize = 8
};

// One event of the page's queue: for a paint, key or click the window's handle; for a dialog's
// command the dialog's. KeyDown: a = virtual-key code; LButtonDown: (a, b) in client pixels;
// Command and DialogCommand: a = the command id; Timer: a = the timer's id; Minimize (the frame's
// minimize box, or a restore): a = 1 to minimise, 0 to restore.
struct Event {
    EventKind kind;
    int target;
    int a;
    int b;
};

Event NextEvent();  // waits for the next event, letting the page run meanwhile
void Post(EventKind kind, int target, int a = 0);
bool Pending();  // an event is queued
void SetTimer(int id, int intervalMs);  // a Timer event every interval, one at most queued
void KillTimer(int id);

bool LoadFonts();  // the program's faces, before the first paint
// At (x, y) of the page and cx × cy where the viewport has room; the view's canvas.
int CreateFrame(const char* title, int x, int y, int cx, int cy, std::uint32_t style, const char* iconPath);
void DestroyFrame();
void SetCaption(const char* text);
void ShowFrame(int clientWidth, int clientHeight);
void SetMinimized(bool minimized);
int AddMenuPopup(const char* text);
void AddMenuItem(int popup, const char* text, unsigned id);  // a null text: a separator
void AddAccelerator(unsigned flags, unsigned key, unsigned command);
void ShowEnded(int status);

void Rectangle(int canvas, int left, int top, int right, int bottom, std::uint32_t brush);
void TextOut(int canvas, int x, int y, const char* text, const char* face, int px, std::uint32_t colour, bool opaque,
             std::uint32_t background);
int DrawText(int canvas, const char* text, int left, int top, int right, int bottom, bool centre, const char* face,
             int px, std::uint32_t colour, bool opaque, std::uint32_t background);
int CreateBitmap(int width, int height, const std::uint8_t* rgba);  // a canvas of its own
void DeleteCanvas(int canvas);
void BitBlt(int to, int x, int y, int width, int height, int from, int sourceX, int sourceY);

int MessageBox(const char* text, const char* caption);  // waits until it is closed

int TextWidth(const char* face, int px, const char* text);  // its advance in the face, rounded
int OpenDialog(const char* caption, int width, int height, const char* face, int px);
void AddDialogControl(int dialog, int id, int kind, std::uint32_t style, int x, int y, int cx, int cy, const char* text,
                      const char* iconPath);
void FocusFirstTabStop(int dialog);
bool EditText(int dialog, int id, std::string& text);  // the whole text; false when there is no such edit box
void SetEditText(int dialog, int id, const char* text);
void SetEditNumeric(int dialog, int id);  // a touch screen's keyboard offers digits for it; any text may still be typed
int RadioChecked(int dialog, int id);  // 1, 0, or −1 for no such radio button
void SetRadioChecked(int dialog, int id, bool checked);
void FocusDialogControl(int dialog, int id, bool selectText);
void CloseDialog(int dialog);

// The browser's file chooser: the chosen file's name in buffer (nothing of the file is read);
// false when none was chosen or the chooser was dismissed.
bool ChooseFile(char* buffer, int size);

}  // namespace page
