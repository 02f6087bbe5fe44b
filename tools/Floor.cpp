// The floor for start-up time and memory: a bare Qt Widgets program with the game's first frame
// as far as Qt draws it: a window of the game's size and place with its menu bar, and the title
// screen's notice line on white, in the face and size the game draws it (Mincho, 9 points).
#include <QApplication>
#include <QFont>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {
class Notice final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QFont font(QStringLiteral("IPAMincho"));
        font.setPixelSize(12);  // 9 points at 96 dots per inch
        painter.setFont(font);
        painter.drawText(30, 280 + painter.fontMetrics().ascent(),
                         QStringLiteral("(C) 2026 トーヴィク開発室　無断転載を禁じます"));
    }
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&Game");
    window.menuBar()->addMenu("&Help");
    window.setCentralWidget(new Notice);
    window.setWindowTitle("Floor");
    window.move(50, 50);
    window.setFixedSize(500, 350);
    window.show();
    return app.exec();
}
