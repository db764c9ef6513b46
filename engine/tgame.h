// The record of a whole game: the hero, the enemy table, both district maps,
// the clock and the name tables. Plain data; the game screen's handlers read and
// write its fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The place map of both districts, read as place_map[y][x][district].
// Only rows 1..8, columns 1..10 of districts 1 and 2 are stored; every other
// index, however far out, reads 0 and touches no memory outside `cells`.
struct PlaceMap {
    static constexpr int rows = 8;
    static constexpr int columns = 10;
    static constexpr int districts = 2;

    // cells[district - 1][y - 1][x - 1]
    std::array<std::array<std::array<std::int32_t, columns>, rows>, districts> cells{};

    std::int32_t at(int y, int x, int district) const noexcept
    {
        if (y < 1 || y > rows || x < 1 || x > columns || district < 1 || district > districts)
            return 0;
        return cells[district - 1][y - 1][x - 1];
    }

    struct Column {
        const PlaceMap& map;
        int y, x;
        std::int32_t operator[](int district) const noexcept { return map.at(y, x, district); }
    };
    struct Row {
        const PlaceMap& map;
        int y;
        Column operator[](int x) const noexcept { return {map, y, x}; }
    };
    Row operator[](int y) const noexcept { return {*this, y}; }
};

// Place types held in the map.
enum PlaceType : std::int32_t { no_way = 0, road = 1, alley = 2 };

struct Tgame {
    // The hero and every enemy. Texts are Windows-1251 bytes.
    struct CHARACTER {
        std::int32_t health = 0;
        std::int32_t defence = 0;
        std::int32_t attack = 0;
        std::int32_t respect = 0;
        std::int32_t level = 0;
        std::int32_t money = 0;
        std::int32_t rank = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t district = 0;
        std::int32_t xp = 0;
        std::int32_t level_points = 0;
        std::int32_t skill_points = 0;
        std::int32_t skill_ups = 0;
        std::int32_t weapon_attack = 0;
        std::int32_t weapon_defence = 0;
        std::int32_t weapon = 0;
        std::string name;
        std::string nick;
        std::string title;
    };

    static constexpr int enemy_slots = 2047;
    static constexpr int name_rows = 11;

    CHARACTER hero;
    std::array<CHARACTER, enemy_slots> enemies;  // slot `kills` is the current enemy
    PlaceMap place_map;
    std::int32_t kills = 0;
    std::int32_t minutes_left = 0;
    std::int32_t seconds_left = 0;
    std::int32_t difficulty = 0;
    std::array<std::string, name_rows> enemy_names;
    std::array<std::string, name_rows> enemy_nicks;

    // Resets the record for a new game of the given difficulty (the game uses 1).
    void new_game(int difficulty);
    // Sets every enemy's and the hero's title from the rank; ranks without a title keep the old one.
    void update_titles();
};
