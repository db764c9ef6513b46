// The fixed data of the game world: district grids, title ladder, name tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tgame.h"

namespace world {

// One district as drawn: rows top to bottom, columns left to right.
// '#' no way, '=' road, '.' alley.
using DistrictPicture = std::array<std::string_view, PlaceMap::rows>;

// clang-format off
inline constexpr DistrictPicture district1 = {
    "##===.====",
    "#.=.===..=",
    "#=======.=",
    "#=#.###===",
    ".=....#=.#",
    ".=###.#=.#",
    "========.#",
    "##########",
};

inline constexpr DistrictPicture district2 = {
    "========.#",
    "=..##..=..",
    "=.=======.",
    "===###.#=#",
    "..=#...#=#",
    "..=#.#.#=#",
    "#.========",
    "####.....#",
};
// clang-format on

inline constexpr std::array<const DistrictPicture*, PlaceMap::districts> districts = {&district1, &district2};

constexpr std::int32_t place_type(char cell)
{
    return cell == '=' ? road : cell == '.' ? alley : no_way;
}

// The start cell and the two ends of the link between the districts.
inline constexpr int start_x = 3, start_y = 2, start_district = 1;
inline constexpr int link_row = 7;

// Titles by rank; the hero can only carry ranks 1..6.
std::string_view title_for_rank(std::int32_t rank);
inline constexpr int lowest_enemy_rank = 0;
inline constexpr int lowest_hero_rank = 1;
inline constexpr int highest_rank = 6;

} // namespace world
