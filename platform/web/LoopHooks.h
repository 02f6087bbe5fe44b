#pragma once

#include <functional>

class CDialog;

// The tests' hooks into the message loop (MessageLoop.cpp): the tests' probe drives and watches the
// loop through them, and the program itself calls none of them.

// Timers of the loop's, as the system's thread timers: tick runs from whichever loop takes the
// page's events, modal loops included, about every interval. The probe acts from them.
int SetLoopTimer(int intervalMs, std::function<void()> tick);
void KillLoopTimer(int id);

// Runs after each paint the loop delivers to a view (the probe counts them).
void SetPaintWatcher(std::function<void()> watcher);

bool MessageWaiting();  // a view marked for painting, or an event of the page's queued
CDialog* InnermostModal();  // the dialog whose modal loop is the innermost one running; null for none
