#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/Wnd.h"

// What stands behind a CWnd on the Qt backend.
struct WndPeer {
    QPointer<QWidget> widget;
};

QWidget* PeerWidget(const CWnd* wnd);  // null for null or unattached windows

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
