// The floor for start-up time and memory: a bare Qt Widgets program that only shows an empty
// window of the game's size and place.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Floor");
    window.setGeometry(50, 50, 500, 350);
    window.show();
    return app.exec();
}
