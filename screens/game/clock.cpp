// The game clock: five minutes counted down one tick at a time, then the end of the game.
#include "application.h"
#include "main_unit.h"
#include "win.h"

void TMAIN_FORM::Timer1Timer(QObject*)
{
    std::int32_t& minutes = game_world.minutes_left;
    std::int32_t& seconds = game_world.seconds_left;
    seconds -= 1;
    if (seconds == -1) {
        seconds = 59;
        minutes -= 1;
    }

    TIME_MACHINE->set_caption(QString::number(minutes));
    TIME_MACHINE->set_caption(TIME_MACHINE->caption() + QLatin1Char(':'));
    if (seconds >= 0 && seconds <= 9)
        TIME_MACHINE->set_caption(TIME_MACHINE->caption() + QLatin1Char('0'));
    if (minutes < 1 && seconds < 1)
        end_game();  // returns only when the results screen's showing ends
    TIME_MACHINE->set_caption(TIME_MACHINE->caption() + QString::number(seconds));
    // A screen reader hears the clock at each whole minute of play (4:00 to 1:00), not every second.
    if (seconds == 0 && minutes >= 1)
        TIME_MACHINE->announce();
}

void TMAIN_FORM::end_game()
{
    write_report();
    Timer1->set_enabled(false);
    hide();
    platform::application()->show_modal(Win_Form);
}
