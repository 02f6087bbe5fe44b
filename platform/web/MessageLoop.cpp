/*
 * Takes the page's events one at a time and delivers them to the main frame, its active view or
 * the running dialog. Each PumpMessage call paints one marked view or, with none marked, waits for
 * one event and handles it. Paints, timers and dialog commands are served in every loop, the main
 * window's input only when no dialog is passed. A quit is just a flag, which loops such as
 * DoModal's test between calls.
 */
#include "platform/web/MessageLoop.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/Dialog.h"
#include "platform/FrameWnd.h"
#include "platform/MessageDelivery.h"
#include "platform/View.h"
#include "platform/web/LoopHooks.h"
#include "platform/web/Page.h"
#include "platform/web/WndPeer.h"

namespace {

// Plain pointers, each at most once, painted in the order they were marked. A view must leave
// through ForgetWindow before it is destroyed, or the next pump would paint a dead one.
std::vector<CView*> marked;
std::vector<CDialog*> modalLoops;  // the dialogs whose loops run, innermost last
std::map<int, std::function<void()>> timers;
std::function<void()> paintWatcher;
bool quit = false;
int quitStatus = 0;

void Paint(CView* view)
{
    // Unmarked before the delivery, so that a mark made while painting survives and brings another
    // paint.
    std::erase(marked, view);
    AfxMessage msg;
    msg.message = WM_PAINT;
    DeliverMessage(*view, msg);
    if (paintWatcher)
        paintWatcher();
}

CFrameWnd* MainFrame() { return dynamic_cast<CFrameWnd*>(AfxGetMainWnd()); }

CView* ViewOf(int canvas)
{
    // Only the main frame's active view can match; an event for another canvas finds null and is
    // dropped.
    CFrameWnd* frame = MainFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    const WndPeer* peer = PeerOf(view);
    return peer && peer->handle == canvas ? view : nullptr;
}

}  // namespace

void MarkForPaint(CView* view)
{
    if (view && std::find(marked.begin(), marked.end(), view) == marked.end())
        marked.push_back(view);
}

void PaintNowIfMarked(CView* view)
{
    if (std::find(marked.begin(), marked.end(), view) != marked.end())
        Paint(view);
}

void ForgetWindow(const CView* view) { std::erase(marked, view); }

void RequestQuit(int status)
{
    quit = true;
    quitStatus = status;
}

// The status is kept, so QuitStatus still answers after the flag is cleared.
void ClearQuit() { quit = false; }

bool QuitRequested() { return quit; }

int QuitStatus() { return quitStatus; }

void PumpMessage(CDialog* modal)
{
    // Pushed for this one call, null when no dialog is passed. A handler that opens a dialog pumps
    // again from inside, which stacks its entry above this one.
    modalLoops.push_back(modal);
    // Pops on every way out, the early returns and an exception from a handler alike.
    struct Leave {
        ~Leave() { modalLoops.pop_back(); }
    } leave;
    if (!marked.empty()) {
        Paint(marked.front());
        return;
    }
    const page::Event event = page::NextEvent();
    AfxMessage msg;
    switch (event.kind) {
    case page::EventKind::Paint:
        if (CView* view = ViewOf(event.target))
            Paint(view);
        return;
    case page::EventKind::Timer:
        // A copy: the tick may kill its own timer.
        if (const auto timer = timers.find(event.a); timer != timers.end())
            std::function<void()>(timer->second)();
        return;
    case page::EventKind::DialogCommand:
        // A command from a dialog other than the one being run is dropped.
        if (modal && PeerOf(modal) && PeerOf(modal)->handle == event.target) {
            msg.message = WM_COMMAND;
            msg.id = UINT(event.a);
            DeliverMessage(*modal, msg);
        }
        return;
    default:
        break;
    }
    // The event has already left the queue, so the owner's input is lost, not put off until the
    // dialog closes.
    if (modal)
        return;
    switch (event.kind) {
    case page::EventKind::KeyDown:
        if (CView* view = ViewOf(event.target)) {
            msg.message = WM_KEYDOWN;
            msg.wParam = UINT(event.a);
            DeliverMessage(*view, msg);
        }
        break;
    case page::EventKind::LButtonDown:
        if (CView* view = ViewOf(event.target)) {
            msg.message = WM_LBUTTONDOWN;
            msg.point = CPoint(event.a, event.b);
            DeliverMessage(*view, msg);
        }
        break;
    case page::EventKind::Command:
        if (CFrameWnd* frame = MainFrame())
            frame->OnCmdMsg(UINT(event.a));
        break;
    case page::EventKind::Close:
        if (CFrameWnd* frame = MainFrame())
            frame->OnClose();
        break;
    default:
        break;
    }
}

// The tests' hooks (LoopHooks.h).

int SetLoopTimer(int intervalMs, std::function<void()> tick)
{
    static int lastId = 0;
    // Ids count up from 1 and are not used again after a kill. The function is stored before the
    // page's timer starts, so the first tick finds it.
    timers[++lastId] = std::move(tick);
    page::SetTimer(lastId, intervalMs);
    return lastId;
}

void KillLoopTimer(int id)
{
    // A tick still queued after this finds no entry in the map and does nothing.
    page::KillTimer(id);
    timers.erase(id);
}

bool MessageWaiting() { return !marked.empty() || page::Pending(); }

CDialog* InnermostModal()
{
    // Searches from the innermost entry outwards and skips the nulls: of null, A, B it returns B,
    // and of a lone null it returns null.
    const auto innermost = std::find_if(modalLoops.rbegin(), modalLoops.rend(), [](CDialog* d) { return d; });
    return innermost == modalLoops.rend() ? nullptr : *innermost;
}

void SetPaintWatcher(std::function<void()> watcher) { paintWatcher = std::move(watcher); }
