// Start-up: the application, its four screens in their fixed order, and the message loop.
#include <QGuiApplication>
#include <QIcon>

#include "application.h"
#include "pictures.h"
#include "start_up.h"

int main(int argc, char** argv)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.brusvel"));
    return platform::run_program(argc, argv, QStringLiteral("Брусвель"), [](platform::Application& application) {
        // The icon is decoded on threads of its own while the menu is built, and set before the menu is shown.
        platform::decode_ahead(QStringLiteral(":/pictures/icon.png"));
        platform::decode_ahead(QStringLiteral(":/pictures/icon@2x.png"));
        start_screens(application);
        QIcon icon(platform::load_picture(QStringLiteral(":/pictures/icon.png")));
        icon.addPixmap(platform::load_picture(QStringLiteral(":/pictures/icon@2x.png")));
        QApplication::setWindowIcon(icon);
    });
}
