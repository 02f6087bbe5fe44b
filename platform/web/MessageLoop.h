#pragma once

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
