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
        start_screens(application);
        // The window icon is not part of the menu's first picture: it is given to every window just
        // after it, and the bitmaps' reading (Qt looks over its image format plugins for it) with it.
        application.after_first_paint([] {
            QIcon icon(platform::load_picture(QStringLiteral(":/pictures/icon.bmp"), {.transparent_corner = true}));
            icon.addPixmap(
                platform::load_picture(QStringLiteral(":/pictures/icon@2x.bmp"), {.transparent_corner = true}));
            QApplication::setWindowIcon(icon);
        });
    });
}
