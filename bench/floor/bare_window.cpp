// The start-up floor: the least a Qt Widgets program does to put a window on the screen.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Bare Qt Widgets window"), &window));
    window.show();
    return app.exec();
}
