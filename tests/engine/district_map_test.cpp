// The two district grids that new_game writes into place_map, and what lies around them.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "tgame.h"

namespace {

// Place types by cell, rows 0..9 top to bottom and columns 0..11 left to right, the frame included:
// 0 no way, 1 road, 2 alley. Written here from the district tables, apart from the engine's data.
using Picture = std::array<std::string_view, 10>;

// clang-format off
constexpr Picture district1_picture = {
    "000000000000",
    "000111211110",
    "002121112210",
    "001111111210",
    "001020001110",
    "021222201200",
    "021000201200",
    "011111111200",
    "000000000000",
    "000000000000",
};

constexpr Picture district2_picture = {
    "000000000000",
    "011111111200",
    "012200221220",
    "012111111120",
    "011100020100",
    "022102220100",
    "022102020100",
    "002111111110",
    "000002222200",
    "000000000000",
};
// clang-format on

struct District {
    int district;
    const Picture* picture;
    int roads;
    int alleys;
    int no_ways;
};

const District districts[] = {
    {1, &district1_picture, 36, 17, 27},
    {2, &district2_picture, 34, 25, 21},
};

void PrintTo(const District& d, std::ostream* os)
{
    *os << "district " << d.district;
}

class DistrictMap : public testing::TestWithParam<District> {
protected:
    static void SetUpTestSuite()
    {
        game = std::make_unique<Tgame>();
        game->new_game(1);
    }
    static void TearDownTestSuite() { game.reset(); }

    static std::unique_ptr<Tgame> game;
};

std::unique_ptr<Tgame> DistrictMap::game;

TEST_P(DistrictMap, GridMatchesThePictureCellForCell)
{
    // After new_game every cell of rows 0..9, columns 0..11 holds the place type of the district's picture.
    const District& district = GetParam();
    for (int y = 0; y <= 9; ++y)
        for (int x = 0; x <= 11; ++x)
            EXPECT_EQ(game->place_map[y][x][district.district], (*district.picture)[y][x] - '0')
                << "cell (x " << x << ", y " << y << ")";
}

TEST_P(DistrictMap, GridHoldsItsCountOfEachPlaceType)
{
    // District 1 holds 36 road, 17 alley and 27 no-way cells; district 2 holds 34, 25 and 21.
    const District& district = GetParam();
    std::array<int, 3> counts{};
    for (int y = 1; y <= 8; ++y)
        for (int x = 1; x <= 10; ++x) {
            const int type = game->place_map[y][x][district.district];
            ASSERT_TRUE(type >= 0 && type <= 2) << "cell (x " << x << ", y " << y << ") holds " << type;
            ++counts[static_cast<std::size_t>(type)];
        }
    EXPECT_EQ(counts[1], district.roads);
    EXPECT_EQ(counts[2], district.alleys);
    EXPECT_EQ(counts[0], district.no_ways);
}

INSTANTIATE_TEST_SUITE_P(Districts, DistrictMap, testing::ValuesIn(districts),
                         [](const testing::TestParamInfo<District>& info) {
                             return "district" + std::to_string(info.param.district);
                         });

TEST(PlaceMap, EverythingOutsideTheGridsReadsZero)
{
    // After new_game every entry of the 128 x 128 x 128 map outside rows 1..8, columns 1..10 of
    // districts 1 and 2 reads 0: the frame rows 0 and 9, columns 0 and 11, and all of districts 0 and 3.
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    int set_outside = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            for (int d = 0; d < 128; ++d) {
                const bool in_grid = y >= 1 && y <= 8 && x >= 1 && x <= 10 && (d == 1 || d == 2);
                if (!in_grid && game->place_map[y][x][d] != 0) {
                    if (++set_outside <= 5)
                        ADD_FAILURE() << "place_map[" << y << "][" << x << "][" << d << "] is set";
                }
            }
    EXPECT_EQ(set_outside, 0);
}

TEST(PlaceMap, WildIndicesReadZero)
{
    // Any index outside the map, however far out, reads 0 and touches no memory outside the record.
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    ASSERT_EQ(game->place_map[2][3][1], 1) << "the probe cell must be set for the wild reads to mean anything";
    for (int wild : {-1, -128, 127, 128, 129, INT_MAX, INT_MIN}) {
        SCOPED_TRACE("index " + std::to_string(wild));
        EXPECT_EQ(game->place_map[wild][3][1], 0);
        EXPECT_EQ(game->place_map[2][wild][1], 0);
        EXPECT_EQ(game->place_map[2][3][wild], 0);
        EXPECT_EQ(game->place_map[wild][wild][wild], 0);
    }
}

TEST(PlaceMap, EveryWalkableCellIsReachableFromTheStart)
{
    // From the start cell (3, 2) of district 1, side steps onto road or alley cells plus the link between
    // (1, 7) of district 1 and (10, 7) of district 2 reach all 112 walkable cells; start and link are roads.
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    const auto& map = game->place_map;
    EXPECT_EQ(map[2][3][1], 1);
    EXPECT_EQ(map[7][1][1], 1);
    EXPECT_EQ(map[7][10][2], 1);

    struct Cell {
        int x, y, district;
    };
    auto walkable = [&](Cell c) { return map[c.y][c.x][c.district] == 1 || map[c.y][c.x][c.district] == 2; };
    bool seen[3][10][12] = {};  // [district][y][x], frame included
    std::deque<Cell> queue = {{3, 2, 1}};
    seen[1][2][3] = true;
    int reached = 0;
    while (!queue.empty()) {
        const Cell cell = queue.front();
        queue.pop_front();
        ++reached;
        std::array<Cell, 5> next = {{
            {cell.x, cell.y - 1, cell.district},
            {cell.x, cell.y + 1, cell.district},
            {cell.x - 1, cell.y, cell.district},
            {cell.x + 1, cell.y, cell.district},
            {-1, -1, 0},  // the link, when standing on one of its ends
        }};
        if (cell.district == 1 && cell.x == 1 && cell.y == 7)
            next[4] = {10, 7, 2};
        if (cell.district == 2 && cell.x == 10 && cell.y == 7)
            next[4] = {1, 7, 1};
        for (const Cell& n : next) {
            if (n.district == 0 || seen[n.district][n.y][n.x] || !walkable(n))
                continue;
            seen[n.district][n.y][n.x] = true;
            queue.push_back(n);
        }
    }

    int walkable_cells = 0;
    for (int d = 1; d <= 2; ++d)
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 10; ++x)
                walkable_cells += walkable({x, y, d});
    EXPECT_EQ(walkable_cells, 112);
    EXPECT_EQ(reached, 112);
}

} // namespace
