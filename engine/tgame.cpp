/*
 * Puts the game record into its starting state and derives titles from ranks. new_game overwrites
 * the hero's numbers and names, the clock, the enemy slots, the map and the name tables, but
 * writes no title. Titles come from update_titles, which looks ranks up in the ladder and so has
 * to run after ranks change.
 */
#include "tgame.h"

#include "win1251_literal.h"
#include "world_data.h"

namespace {

struct NameRow {
    std::string_view name;
    std::string_view nick;
};

// Rows 0..9 of the name tables; encounters draw from rows 0..8 only, row 10 stays empty.
constexpr std::array<NameRow, 10> name_table = {{
    {"Лев Шмыгин"_w, "Tusk"_w},
    {"Гордей Брыщев"_w, "Zub"_w},
    {"Савва Клёцкин"_w, "Kasta"_w},
    {"Фома Бортников"_w, "Fonar"_w},
    {"Ерофей Сомов"_w, "Bolt_RDR"_w},
    {"Тихон Ржавин"_w, "Qwyrx"_w},
    {"Прохор Лыков"_w, "KABAN"_w},
    {"Нестор Жмыхов"_w, "Zub"_w},
    {"Данила Вострецов"_w, "Zub"_w},
    {"Аким Пескарёв"_w, "Zub"_w},
}};

// The position is the rank, 0 to 6, so the length has to agree with world::highest_rank.
constexpr std::array<std::string_view, 7> title_ladder = {
    "Наркоша"_w, "Барыга"_w, "Воришка"_w, "Гопник"_w, "Браток"_w, "Мафиозо"_w, "Папик"_w,
};

} // namespace

std::string_view world::title_for_rank(std::int32_t rank)
{
    if (rank < 0 || rank >= static_cast<std::int32_t>(title_ladder.size()))
        return {};
    return title_ladder[static_cast<std::size_t>(rank)];
}

void Tgame::new_game(int d)
{
    // Difficulty 1 gives health 100, defence 3, attack 4, money 90 and five minutes.
    hero.health = 105 - 5 * d;
    hero.defence = 4 - d;
    hero.attack = 5 - d;
    hero.respect = 0;
    hero.level = d;
    hero.money = 100 - 10 * d;
    hero.rank = 1;
    hero.x = world::start_x;
    hero.y = world::start_y;
    hero.district = world::start_district;
    hero.xp = 0;
    hero.level_points = 0;
    hero.skill_points = 0;
    // Starts at 1 because the upgrade threshold is a multiple of it: with 0, upgrades would be
    // open at zero points.
    hero.skill_ups = 1;
    hero.weapon_attack = 0;
    hero.weapon_defence = 0;
    hero.weapon = 0;
    hero.name = "Тимрон"_w;
    hero.nick = "Brell"_w;

    difficulty = d;
    minutes_left = 6 - d;
    seconds_left = 0;

    for (CHARACTER& enemy : enemies) {
        enemy.health = 100;
        enemy.defence = 1;
        enemy.attack = 3;
        enemy.respect = 0;
        enemy.level = 1;
        enemy.money = 100;
        enemy.rank = 1;
        enemy.name = "Жора Пустов"_w;
        enemy.nick = "ByteRat"_w;
    }
    kills = 0;

    // Writes cells directly with 0-based indexes, since the map's operators are 1-based and only
    // read: start cell (3, 2) of district 1 is cells[0][1][2].
    for (int district = 0; district < PlaceMap::districts; ++district)
        for (int y = 0; y < PlaceMap::rows; ++y)
            for (int x = 0; x < PlaceMap::columns; ++x)
                place_map.cells[district][y][x] = world::place_type((*world::districts[district])[y][x]);

    for (std::size_t row = 0; row < name_table.size(); ++row) {
        enemy_names[row] = name_table[row].name;
        enemy_nicks[row] = name_table[row].nick;
    }
}

void Tgame::update_titles()
{
    // The range test matters because title_for_rank returns an empty text outside the ladder,
    // which would erase the title held.
    for (CHARACTER& enemy : enemies)
        if (enemy.rank >= world::lowest_enemy_rank && enemy.rank <= world::highest_rank)
            enemy.title = world::title_for_rank(enemy.rank);
    if (hero.rank >= world::lowest_hero_rank && hero.rank <= world::highest_rank)
        hero.title = world::title_for_rank(hero.rank);
}
