// The fixed data of the game world: district grids and the size of their cells on the maps, the
// start cell, the link between the districts, and the title ladder.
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

// A district's map shows its grid in cells of this many pixels: cell (x, y) covers the columns
// cell_width * (x - 1) to cell_width * x - 1 and the rows cell_height * (y - 1) to cell_height * y - 1.
inline constexpr int cell_width = 86, cell_height = 55;

constexpr std::int32_t place_type(char cell)
{
    return cell == '=' ? road : cell == '.' ? alley : no_way;
}

// The start cell.
inline constexpr int start_x = 3, start_y = 2, start_district = 1;

struct Cell {
    int x, y, district;
};

// The one way between the districts, the road of row 7: a step left from its end in district 1,
// on that picture's left edge, lands on its end in district 2, on that picture's right edge, and
// a step right from there leads back. Both ends are roads.
inline constexpr Cell link_in_district1 = {1, 7, 1};
inline constexpr Cell link_in_district2 = {PlaceMap::columns, 7, 2};

// Titles by rank; the hero can only carry ranks 1..6.
std::string_view title_for_rank(std::int32_t rank);
inline constexpr int lowest_enemy_rank = 0;
inline constexpr int lowest_hero_rank = 1;
inline constexpr int highest_rank = 6;

} // namespace world
