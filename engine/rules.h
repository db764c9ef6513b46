// The rules of play as plain functions on the game record: a move, describing a place, an
// encounter, an exchange of blows and the victory, the upgrades and the shop, the clock's tick
// and the results report. Each changes only the record (and draws from random(n)) and returns
// what happened, so that the game screen knows what to show; the screen's buttons are the only
// guard, and the functions that tell which of them are open are here too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tgame.h"

namespace rules {

// --- Movement

enum class Direction { up, down, left, right };

struct Step {
    bool crossed;  // over the link into the other district
};

// One cell in the direction; at the link's ends a step left or right changes the district.
// Tests nothing else: the move buttons keep the hero on walkable cells.
Step step(Tgame& game, Direction direction);

// After a step's refreshes: a health of 100 or more becomes 100.
void cap_health(Tgame& game);

struct PlaceDescription {
    std::string_view heading;  // empty on a cell of no way, which leaves the memo as it was
    std::string_view text;
};

// The heading of the hero's place type and one of its four texts; draws random(4) whatever the cell.
PlaceDescription describe_place(const Tgame& game);

// --- What the buttons allow: update_controls opens each button by these, and nothing else
// checks them again.

bool can_move(const Tgame& game, Direction direction);
bool can_upgrade_skill(const Tgame::CHARACTER& hero);  // upg_at and upg_def
bool can_level_up(const Tgame::CHARACTER& hero);
// Points still needed: 1 or more while the buttons are closed, 0 or less once they are open.
std::int32_t skill_points_needed(const Tgame::CHARACTER& hero);
std::int32_t level_points_needed(const Tgame::CHARACTER& hero);
bool can_buy_weapon(const Tgame::CHARACTER& hero, int weapon);  // weapon 1..4
bool can_heal(const Tgame::CHARACTER& hero, int medicine);      // medicine 1..3

// --- Encounters

struct Encounter {
    bool met;  // a new enemy stands in slot `kills`
};

// After a move: perhaps an enemy in slot `kills`, drawn from the hero's level, with its title.
// Once all 2047 slots are used nobody is met and nothing is drawn.
Encounter meet_enemy(Tgame& game);

// The two lines that announce the enemy in slot `kills`, in Windows-1251.
std::array<std::string, 2> enemy_announcement(const Tgame& game);

// --- Combat

// An enemy slot is left at `kills`: false once 2047 enemies are beaten.
bool has_current_enemy(const Tgame& game);

struct Exchange {
    std::int32_t hero_loss;
    std::int32_t enemy_loss;
    bool hero_fell;   // health 0 or below after the exchange
    bool enemy_fell;

    // An automatic fight ends when somebody falls, or after an exchange that hurt nobody, which
    // would repeat for ever: the fight then stays as a single attack leaves it.
    bool ends_automatic_fight() const;
};

// The enemy in slot `kills` strikes first, then the hero; both blows are always made.
Exchange exchange_blows(Tgame& game);

// The beaten enemy in slot `kills` pays experience, respect and money, both point balances are
// set to the new experience, and `kills` moves on to the next slot.
void pay_victory(Tgame& game);

// --- Upgrades and shop: each spends what its button's rule says, without checking it.

void upgrade_attack(Tgame& game);
void upgrade_defence(Tgame& game);
void level_up(Tgame& game);  // and the titles follow the new rank
void buy_weapon(Tgame& game, int weapon);      // 1..4; replaces the weapon held
void heal(Tgame& game, int medicine);          // 1..3

// --- The clock and the report

struct Tick {
    std::string label;    // minutes, ':' and a leading zero for one-digit seconds
    std::string seconds;  // the seconds, which complete the label
    bool game_over;       // the clock reached 0:00
};

// One second off the clock.
Tick tick(Tgame& game);

// The results report: 21 lines about the player and the hero, then three for every enemy slot
// from 0 to `kills` (to 2046 once the table is full), in Windows-1251.
std::vector<std::string> report_lines(const Tgame& game);

} // namespace rules
