/*
 * Carries out CWnd's window operations on the QWidget held by its peer, and keeps track of the
 * surfaces that windows draw on. A canvas from GetDC draws into the surface's image and marks it
 * as drawn; ReleaseDC or GdiFlush then calls Present, which shows the image unless a paint cycle
 * is open. The end of the outermost cycle presents what was held back.
 */
#include <algorithm>
#include <vector>

#include <QWindow>

#include "platform/DeviceContext.h"
#include "platform/StandardIds.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/WndPeer.h"

namespace {
// Not owned: each surface enters itself on construction and leaves on destruction.
std::vector<WindowSurface*> surfaces;
bool widgetsAbandoned = false;
}  // namespace

void CWnd::SetWindowText(const CString& text)
{
    if (QWidget* w = PeerWidget(this))
        w->setWindowTitle(QString::fromStdString(text.str()));
}

BOOL CWnd::ShowWindow(int)
{
    QWidget* w = PeerWidget(this);
    if (!w)
        return FALSE;
    const BOOL wasVisible = w->isVisible();
    w->show();
    // Shortcuts work only in the active window; with no window manager nobody else activates it.
    if (w->isWindow()) {
        w->raise();
        w->activateWindow();
    }
    return wasVisible;
}

void CWnd::UpdateWindow()
{
    QWidget* w = PeerWidget(this);
    // Before the window system has exposed the window there is nowhere to paint.
    if (w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed())
        w->repaint();
}

void CWnd::Invalidate()
{
    if (QWidget* w = PeerWidget(this))
        w->update();
}

CDC* CWnd::GetDC()
{
    // A window without a surface gets a plain CDC, so the caller has an object to release either
    // way.
    WindowSurface* surface = SurfaceOf(this);
    // The framework's interface hands the canvas out as a pointer, which ReleaseDC deletes.
    return (surface ? NewCanvasOnImage(surface->Surface(), [surface] { surface->MarkDrawn(); })
                    : std::make_unique<CDC>())
        .release();
}

int CWnd::ReleaseDC(CDC* dc)
{
    if (!dc)
        return 0;
    // The canvas goes first, as it draws into the surface's image.
    delete dc;
    if (WindowSurface* surface = SurfaceOf(this))
        surface->Present();
    return 1;
}

void WndPeerDelete::operator()(WndPeer* peer) const { delete peer; }

WndPeerPtr MakeWndPeer(QWidget* widget) { return WndPeerPtr(new WndPeer{widget}); }

void AttachPeer(CWnd& wnd, WndPeerPtr peer) { wnd.m_peer = std::move(peer); }

QWidget* PeerWidget(const CWnd* wnd) { return wnd && wnd->Peer() ? wnd->Peer()->widget.data() : nullptr; }

void DestroyPeerWidget(const CWnd* wnd)
{
    if (!widgetsAbandoned)
        delete PeerWidget(wnd);
}

void AbandonWidgets() { widgetsAbandoned = true; }

WindowSurface::WindowSurface() { surfaces.push_back(this); }

WindowSurface::~WindowSurface() { surfaces.erase(std::remove(surfaces.begin(), surfaces.end(), this), surfaces.end()); }

void WindowSurface::Present()
{
    if (!m_drawn || m_paintCycles > 0)
        return;
    m_drawn = false;
    PresentNow();
}

void WindowSurface::EndPaintCycle()
{
    // Cycles nest: with two open, the first end only lowers the count to 1 and the second
    // presents. An end without a beginning is ignored.
    if (m_paintCycles > 0 && --m_paintCycles == 0)
        Present();
}

// A cast across to an unrelated base; null when the widget keeps no surface.
WindowSurface* SurfaceOf(const CWnd* wnd) { return dynamic_cast<WindowSurface*>(PeerWidget(wnd)); }

void GdiFlush()
{
    // The loop walks a copy, so a surface registered during a Present cannot invalidate its
    // iterators.
    const std::vector<WindowSurface*> all = surfaces;
    for (WindowSurface* surface : all)
        surface->Present();
}

int AfxMessageBox(const CString& text)
{
    NewMessageBox(PeerWidget(AfxGetMainWnd()), QMessageBox::Warning, QString::fromStdString(text.str()))->exec();
    return IDOK;
}
