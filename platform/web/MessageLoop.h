#pragma once

#include <functional>

class CDialog;
class CView;

// The program's one message loop over the page's queue. A view marked for painting is painted
// before the next event is taken, as the system paints when its queue is empty. While modal is
// running, the main window's input is the disabled owner's: dropped; paints still run.
void PumpMessage(CDialog* modal);

void MarkForPaint(CView* view);
void PaintNowIfMarked(CView* view);  // UpdateWindow
void ForgetWindow(const CView* view);

void RequestQuit(int status);  // the loops end after the message being handled
void ClearQuit();  // a loop that has ended lets the next one run
bool QuitRequested();
int QuitStatus();

// Timers of the loop's, as the system's thread timers: tick runs from whichever loop takes the
// page's events, modal loops included, about every interval. The tests' probe acts from them.
int SetLoopTimer(int intervalMs, std::function<void()> tick);
void KillLoopTimer(int id);

// Runs after each paint the loop delivers to a view (the tests' probe counts them).
void SetPaintWatcher(std::function<void()> watcher);

bool MessageWaiting();  // a view marked for painting, or an event of the page's queued
CDialog* InnermostModal();  // the dialog whose modal loop is the innermost one running; null for none
