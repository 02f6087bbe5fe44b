#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/Wnd.h"

// What stands behind a CWnd on the Qt backend.
struct WndPeer {
    QPointer<QWidget> widget;
};

WndPeerPtr MakeWndPeer(QWidget* widget);
QWidget* PeerWidget(const CWnd* wnd);  // null for null or unattached windows

// Destroys the widget behind wnd, if any; none once the process is ending.
void DestroyPeerWidget(const CWnd* wnd);
// The process is ending through exit() (Qt calls it itself when it loses its display), which
// destroys Qt's own static objects before the program's: from now on the layer destroys no
// widget, and leaves them to the end of the process as Qt leaves its own. main registers this
// with atexit once the QApplication is there, so that it runs before the static application
// object's destructor, and after the QApplication's when main returns.
void AbandonWidgets();

// A widget that keeps its window's drawing on a persistent surface as large as its client area
// and puts it on the screen on request (the view). Drawing there is not a paint.
class WindowSurface {
public:
    WindowSurface();
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;
    virtual ~WindowSurface();

    virtual QImage& Surface() = 0;
    void MarkDrawn() { m_drawn = true; }
    // Puts the surface on the screen now if something was drawn since the last time; inside a
    // paint cycle it waits until the cycle ends.
    void Present();

    void BeginPaintCycle() { ++m_paintCycles; }
    void EndPaintCycle();

protected:
    virtual void PresentNow() = 0;  // synchronous, without painting
    bool m_drawn = false;
    int m_paintCycles = 0;
};

WindowSurface* SurfaceOf(const CWnd* wnd);
