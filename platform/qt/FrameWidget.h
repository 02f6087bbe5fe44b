#pragma once

#include <functional>
#include <vector>

#include <QMainWindow>
#include <QMargins>
#include <QWidget>

#include "platform/FrameWnd.h"
#include "platform/View.h"
#include "platform/qt/WndPeer.h"

class QAction;

// The frame's window: outer geometry and buttons from the creation parameters, the menu and
// accelerators from the resources.
class FrameWidget final : public QMainWindow {
public:
    FrameWidget(CFrameWnd* frame, const CREATESTRUCT& cs);

    void BuildMenu(UINT id);
    void BuildAccelerators(UINT id);
    const std::vector<QAction*>& Accelerators() const { return m_accelerators; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Sets the client size so that the outer size is the one asked for, with the frame margins
    // the window system reports now; again whenever they change.
    void ApplyGeometry();

    CFrameWnd* m_frame;
    int m_x, m_y, m_cx, m_cy;
    UINT m_style;
    QMargins m_margins;
    bool m_geometryApplied = false;
    bool m_watching = false;
    bool m_exposed = false;  // as the last expose left the window
    bool m_mappingEcho = false;  // the last expose mapped the window on X: the next is its echo
    std::vector<QAction*> m_accelerators;
};

// The view's window: keys, left presses and paints to the view's handlers, and its window canvas
// surface.
class ViewWidget final : public QWidget, public WindowSurface {
public:
    ViewWidget(CView* view, QWidget* parent);

    QImage& Surface() override { return m_surface; }
    // Runs handle; true if the window system asked the view for a paint meanwhile.
    bool AskedToPaintDuring(const std::function<void()>& handle);
    CView* View() const { return m_view; }
    // A left press at point, from the window system or posted for assistive technology.
    void DeliverPress(CPoint point, const std::function<void()>& defaultProc = {});

protected:
    void PresentNow() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void RunPaintRoutine();
    void FitSurface(QSize size);  // the surface: size in the view's coordinates, the screen's pixels

    CView* m_view;
    QImage m_surface;
    bool m_presenting = false;
    bool m_inPaintEvent = false;
    bool m_asked = false;
};

// Makes the views' windows tell assistive technology what their views' accessible screens hold.
void InstallViewAccessibility();
