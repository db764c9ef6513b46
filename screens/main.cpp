// Start-up: the application, its four screens in their fixed order, and the message loop.
#include <QGuiApplication>
#include <QIcon>
#include <exception>
#include <memory>

#include "application.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "pictures.h"
#include "win.h"

int main(int argc, char** argv)
{
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.brusvel"));
    std::unique_ptr<platform::Application> application;
    try {
        application = std::make_unique<platform::Application>(argc, argv);
        application->set_title(QStringLiteral("Брусвель"));
        QIcon icon(platform::load_picture(QStringLiteral(":/pictures/icon.png")));
        icon.addFile(QStringLiteral(":/pictures/icon@2x.png"));
        QApplication::setWindowIcon(icon);
        application->create_form(MainMenuFORM);
        application->create_form(MAIN_FORM);
        application->create_form(lose_form);
        application->create_form(Win_Form);
        application->run();
    } catch (const std::exception& error) {
        if (application)
            application->show_exception(error);
    } catch (...) {
        if (application)
            application->show_exception();
    }
    return 0;
}
