// Records for the engine tests: a new game, a played record, and a comparison that names the
// first field that differs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "tgame.h"
#include "win1251_literal.h"

namespace test_records {

using Character = Tgame::CHARACTER;

// The 17 numbers of a character, in declaration order.
inline std::array<std::int32_t, 17> numbers(const Character& c)
{
    return {c.health, c.defence, c.attack, c.respect, c.level, c.money, c.rank, c.x, c.y,
            c.district, c.xp, c.level_points, c.skill_points, c.skill_ups, c.weapon_attack,
            c.weapon_defence, c.weapon};
}

// A record as the game screen's showing starts a game: new_game(1), then the titles.
inline std::unique_ptr<Tgame> new_game()
{
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    game->update_titles();
    return game;
}

inline void put_hero(Tgame& game, int x, int y, int district)
{
    game.hero.x = x;
    game.hero.y = y;
    game.hero.district = district;
}

enum class Titles { compared, ignored };

// The first field in which the records differ, or "" when they are equal.
// The place map is compared through its readable indices, rows 0..9, columns 0..11, districts 0..3.
inline std::string first_difference(const Tgame& a, const Tgame& b, Titles titles = Titles::compared)
{
    auto same = [titles](const Character& p, const Character& q) {
        return numbers(p) == numbers(q) && p.name == q.name && p.nick == q.nick
            && (titles == Titles::ignored || p.title == q.title);
    };
    if (!same(a.hero, b.hero))
        return "hero";
    for (int i = 0; i < Tgame::enemy_slots; ++i)
        if (!same(a.enemies[i], b.enemies[i]))
            return "enemies[" + std::to_string(i) + "]";
    for (int d = 0; d <= 3; ++d)
        for (int y = 0; y <= 9; ++y)
            for (int x = 0; x <= 11; ++x)
                if (a.place_map[y][x][d] != b.place_map[y][x][d])
                    return "place_map[" + std::to_string(y) + "][" + std::to_string(x) + "][" + std::to_string(d) + "]";
    if (std::tie(a.kills, a.minutes_left, a.seconds_left, a.difficulty)
        != std::tie(b.kills, b.minutes_left, b.seconds_left, b.difficulty))
        return "kills, clock or difficulty";
    if (a.enemy_names != b.enemy_names)
        return "enemy_names";
    if (a.enemy_nicks != b.enemy_nicks)
        return "enemy_nicks";
    return {};
}

// A record late in a game of difficulty 0: every slot used with ranks -1..7 and their titles,
// the hero moved, upgraded and renamed, the clock nearly out, two name rows overwritten.
// Enemies' fields x..weapon stay 0, as they do in play.
inline std::unique_ptr<Tgame> played_record()
{
    auto game = std::make_unique<Tgame>();
    game->new_game(0);
    game->update_titles();
    for (int i = 0; i < Tgame::enemy_slots; ++i) {
        Character& enemy = game->enemies[i];
        enemy.health = -i;
        enemy.defence = i % 13;
        enemy.attack = i % 17 + 2;
        enemy.respect = i;
        enemy.level = i % 12 + 1;
        enemy.money = 3 * i;
        enemy.rank = i % 9 - 1;
        enemy.name = game->enemy_names[i % 9];
        enemy.nick = game->enemy_nicks[i % 9];
    }
    Character& hero = game->hero;
    hero = {-4, 12, 15, 40, 9, 1234, 4, 10, 7, 2, 77, 2, 3, 6, 5, 2, 3, std::string("Игрок"_w), "Neo", {}};
    game->update_titles();
    game->kills = 2046;
    game->minutes_left = 0;
    game->seconds_left = 1;
    game->difficulty = 7;
    game->enemy_names[3] = "Фома"_w;
    game->enemy_nicks[7] = "Zubr";
    return game;
}

} // namespace test_records
