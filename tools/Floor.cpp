// The floor for start-up time and memory: a bare Qt Widgets program that only shows an empty
// window of the game's size and place. With --menu it shows the game's menu bar as well, which
// tells how much of a program's start-up goes to its first text.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && std::strcmp(argv[1], "--menu") == 0) {
        window.menuBar()->addMenu("&Game");
        window.menuBar()->addMenu("&Help");
    }
    window.setCentralWidget(new QWidget);
    window.setWindowTitle("Floor");
    window.move(50, 50);
    window.setFixedSize(500, 350);
    window.show();
    return app.exec();
}
