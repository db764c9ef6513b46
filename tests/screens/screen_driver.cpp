// Starts the program as start-up does and drives it to one of its end screens, in a real window,
// for the real-window test and the screenshots:
//   screen_driver defeat    the game started, then the hero fallen and the defeat screen shown as a fight shows it
//   screen_driver results   the game started with one second left, so the clock's next tick ends it
#include <QIcon>
#include <QTimer>
#include <cstring>

#include "application.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "pictures.h"
#include "start_up.h"

int main(int argc, char** argv)
{
    const bool defeat = argc > 1 && std::strcmp(argv[1], "defeat") == 0;
    platform::Application application(argc, argv);
    application.set_title(QStringLiteral("Брусвель"));
    QApplication::setWindowIcon(QIcon(platform::load_picture(QStringLiteral(":/pictures/icon.bmp"), {.transparent_corner = true})));
    create_screens(application);

    QTimer::singleShot(0, [&] {
        MainMenuFORM->Edit1->setText(QStringLiteral("Тимрон"));
        MainMenuFORM->Edit2->setText(QStringLiteral("Брусок"));
        QTimer::singleShot(0, [&] {  // runs inside the game screen's showing
            if (defeat) {
                game_world.hero.health = -3;
                MAIN_FORM->show_stats();
                application.show_modal(lose_form);
            } else {
                game_world.minutes_left = 0;
                game_world.seconds_left = 1;
            }
        });
        MainMenuFORM->Button1->click();
    });
    application.run();
    return 0;
}
