// The game clock: five minutes counted down one tick at a time.
#include "lines.h"
#include "rules.h"

namespace rules {

// The clock counts ticks, not time: each one takes exactly one second off.
Tick tick(Tgame& game)
{
    std::int32_t& minutes = game.minutes_left;
    std::int32_t& seconds = game.seconds_left;
    seconds -= 1;
    if (seconds == -1) {
        seconds = 59;
        minutes -= 1;
    }

    Tick tick;
    tick.label = lines::number(minutes) + ":";
    if (seconds >= 0 && seconds <= 9)
        tick.label += "0";
    tick.seconds = lines::number(seconds);
    tick.game_over = minutes < 1 && seconds < 1;
    return tick;
}

} // namespace rules
