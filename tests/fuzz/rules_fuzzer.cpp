// A coverage-guided fuzzer plays arbitrary byte sequences as games through the rules of engine/:
// the first four bytes seed random(n), every byte after them is one click or a run of clock ticks.
// Like a player, it can only click what the game screen's buttons allow: the moves, upgrades and
// shop by the same functions update_controls opens them with, the fight buttons as the encounters
// and fights leave them, nothing but the clock while the defeat screen is up. After every action
// it checks what the soak checks: the enemy table's bounds, the hero's values as the information
// panel shows them, the clock, and at 0:00 the report's lines.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "random.h"
#include "rules.h"
#include "rules_data.h"
#include "tgame.h"
#include "win1251_literal.h"
#include "world_data.h"

namespace {

[[noreturn]] void violated(const char* what, int line)
{
    std::fprintf(stderr, "rules_fuzzer: invariant broken at line %d: %s\n", line, what);
    std::abort();
}

#define EXPECT(condition)                      \
    do {                                       \
        if (!(condition))                      \
            violated(#condition, __LINE__);    \
    } while (false)

// The record lives as long as the process, as in the program; new_game resets all of it.
Tgame game;

enum Action : std::uint8_t {
    move_up,
    move_down,
    move_left,
    move_right,
    attack,
    automatic_fight,
    upgrade_attack,
    upgrade_defence,
    level_up,
    weapon1,
    weapon2,
    weapon3,
    weapon4,
    medicine1,
    medicine2,
    medicine3,
    actions,  // this and above: a run of clock ticks
};

// One game as the game screen plays it, with the fight buttons' states that the screen keeps.
class Game {
public:
    Game()
    {
        game.new_game(1);
        game.update_titles();
        game.hero.name = "Вася"_w;
        game.hero.nick = "Pupkin"_w;
        rules::describe_place(game);
        check();
    }

    bool over() const { return game_over_; }

    void act(std::uint8_t byte)
    {
        // The low five bits choose the action; half of the values are ticks, in runs of 1 to 8 (the
        // top three bits), so that a game reaches 0:00 within a few hundred bytes.
        const auto action = static_cast<Action>(std::min<int>(byte & 0x1F, actions));
        if (action == actions) {
            for (int ticks = 1 + (byte >> 5); ticks > 0 && !game_over_; --ticks)
                tick();
            return;
        }
        if (defeated_)
            return;  // the defeat screen is modal: only the clock goes on
        switch (action) {
        case move_up: step(rules::Direction::up); break;
        case move_down: step(rules::Direction::down); break;
        case move_left: step(rules::Direction::left); break;
        case move_right: step(rules::Direction::right); break;
        case attack: single_attack(); break;
        case automatic_fight: automatic(); break;
        case upgrade_attack: notebook(rules::can_upgrade_skill(game.hero), [] { rules::upgrade_attack(game); }); break;
        case upgrade_defence: notebook(rules::can_upgrade_skill(game.hero), [] { rules::upgrade_defence(game); }); break;
        case level_up: notebook(rules::can_level_up(game.hero), [] { rules::level_up(game); }); break;
        case weapon1:
        case weapon2:
        case weapon3:
        case weapon4: {
            const int weapon = action - weapon1 + 1;
            notebook(rules::can_buy_weapon(game.hero, weapon), [weapon] { rules::buy_weapon(game, weapon); });
            break;
        }
        case medicine1:
        case medicine2:
        case medicine3: {
            const int medicine = action - medicine1 + 1;
            notebook(rules::can_heal(game.hero, medicine), [medicine] { rules::heal(game, medicine); });
            break;
        }
        case actions: break;
        }
        check();
    }

private:
    void step(rules::Direction direction)
    {
        if (fighting_ || !rules::can_move(game, direction))
            return;
        rules::step(game, direction);
        rules::describe_place(game);
        attack_open_ = rules::meet_enemy(game).met;
        if (attack_open_)
            check_enemy();
        rules::cap_health(game);
    }

    void single_attack()
    {
        if (!attack_open_ || !rules::has_current_enemy(game))
            return;
        automatic_open_ = true;
        fighting_ = true;
        const rules::Exchange blows = rules::exchange_blows(game);
        EXPECT(!rules::enemy_announcement(game)[0].empty());
        after_exchange(blows);
    }

    void automatic()
    {
        if (!automatic_open_ || !rules::has_current_enemy(game))
            return;
        for (;;) {
            const rules::Exchange blows = rules::exchange_blows(game);
            after_exchange(blows);
            if (blows.ends_automatic_fight())
                return;
        }
    }

    // A fallen hero's handler waits in the defeat screen's showing until the program ends; the
    // victory steps after it never reach the record while the game runs.
    void after_exchange(const rules::Exchange& blows)
    {
        if (blows.hero_fell) {
            defeated_ = true;
            EXPECT(game.hero.health <= 0);
            return;
        }
        if (blows.enemy_fell) {
            rules::pay_victory(game);
            attack_open_ = false;
            automatic_open_ = false;
            fighting_ = false;
        }
    }

    template <typename Purchase>
    void notebook(bool open, Purchase&& purchase)
    {
        if (fighting_ || !open)
            return;
        const Tgame::CHARACTER before = game.hero;
        purchase();
        EXPECT(game.hero.money <= before.money);
    }

    void tick()
    {
        const rules::Tick tick = rules::tick(game);
        ++ticks_;
        const int left = 300 - ticks_;
        const std::string shown = std::to_string(left / 60) + (left % 60 < 10 ? ":0" : ":") + std::to_string(left % 60);
        EXPECT(game.minutes_left * 60 + game.seconds_left == left);
        EXPECT(tick.label + tick.seconds == shown);
        EXPECT(tick.game_over == (left == 0));
        if (tick.game_over) {
            game_over_ = true;
            check_report();
        }
    }

    // The enemy just met: its values within what the encounter's formulas give.
    void check_enemy() const
    {
        EXPECT(rules::has_current_enemy(game));
        const Tgame::CHARACTER& enemy = game.enemies[static_cast<std::size_t>(game.kills)];
        const std::int32_t level = enemy.level;
        EXPECT(level == game.hero.level + 1 || level == game.hero.level + 2);
        EXPECT(enemy.rank == level / 2);
        EXPECT(enemy.health <= 100 && enemy.health > 100 - std::max(1, std::abs(18 - level)));
        EXPECT(enemy.defence >= level + 1 && enemy.defence <= level + 2);
        EXPECT(enemy.attack >= level + 1 && enemy.attack <= level + 2);
        EXPECT(enemy.money >= 0 && enemy.money % level == 0 && enemy.money <= 59 * level);
    }

    // What the soak checks after every click, on the record that the information panel shows.
    void check() const
    {
        const Tgame::CHARACTER& hero = game.hero;
        EXPECT(game.kills >= 0 && game.kills <= Tgame::enemy_slots);
        EXPECT(!attack_open_ || game.kills < Tgame::enemy_slots);
        EXPECT(hero.x >= 1 && hero.x <= PlaceMap::columns && hero.y >= 1 && hero.y <= PlaceMap::rows);
        EXPECT(hero.district == 1 || hero.district == 2);
        EXPECT(game.place_map[hero.y][hero.x][hero.district] != no_way);
        EXPECT(hero.money >= 0);
        EXPECT(hero.skill_points >= -10 && hero.level_points >= -10);
        EXPECT(hero.health <= rules::full_health);
        EXPECT(hero.level >= 1 && hero.skill_ups >= 1);
        EXPECT(hero.rank == std::max(1, hero.level / 2));
        EXPECT(hero.title == world::title_for_rank(std::min(hero.rank, world::highest_rank)));
        EXPECT(hero.weapon >= 0 && hero.weapon <= 4);
        if (hero.weapon > 0) {
            const rules::Weapon& held = rules::weapons[static_cast<std::size_t>(hero.weapon - 1)];
            EXPECT(hero.weapon_attack == held.attack && hero.weapon_defence == held.defence);
        }
    }

    void check_report() const
    {
        const std::vector<std::string> lines = rules::report_lines(game);
        const std::int32_t listed = std::min(game.kills + 1, Tgame::enemy_slots);
        EXPECT(lines.size() == static_cast<std::size_t>(21 + 3 * listed));
        EXPECT(lines[2] == std::string("Имя игрока: "_w) + game.hero.name);
        EXPECT(lines[19] == std::string("Врагов убито: "_w) + std::to_string(game.kills));
        EXPECT(lines[static_cast<std::size_t>(21 + 3 * (listed - 1))].rfind(std::to_string(listed - 1) + ": ", 0) == 0);
        EXPECT(lines.back().empty());
    }

    bool attack_open_ = false;     // att_button
    bool automatic_open_ = false;  // auto_but
    bool fighting_ = false;        // the moves and the notebook closed
    bool defeated_ = false;        // the defeat screen shown
    bool game_over_ = false;
    int ticks_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    rules::seed_random(static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8
                       | static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24);
    Game played;
    for (std::size_t i = 4; i < size && !played.over(); ++i)
        played.act(data[i]);
    return 0;
}
