// The yardstick for the start-up benchmark: a bare Qt Widgets window with one label, built like the game.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(1002, 409);
    QLabel label(QStringLiteral("Брусвель"), &window);
    label.move(560, 8);
    window.show();
    return application.exec();
}
