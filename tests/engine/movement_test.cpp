// Walking: one cell per step, the link road between the districts, the moves that are open on
// every cell, the health cap after a step, and what a place looks like.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "random.h"
#include "rules.h"
#include "test_records.h"
#include "win1251_literal.h"

namespace {

using rules::Direction;
using test_records::put_hero;

struct Cell {
    int district, x, y;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Cell& c)
{
    return os << c.district << ":" << c.x << "," << c.y;
}

Cell hero_cell(const Tgame& game)
{
    return {game.hero.district, game.hero.x, game.hero.y};
}

struct StepCase {
    const char* name;
    Cell from;
    Direction direction;
    Cell to;
    bool crossed;
};

const StepCase step_cases[] = {
    {"up_from_the_start", {1, 3, 2}, Direction::up, {1, 3, 1}, false},
    {"down_from_the_start", {1, 3, 2}, Direction::down, {1, 3, 3}, false},
    {"left_along_row_7", {1, 5, 7}, Direction::left, {1, 4, 7}, false},
    {"right_from_the_link_end_in_district_1", {1, 1, 7}, Direction::right, {1, 2, 7}, false},
    {"left_from_the_link_end_in_district_2", {2, 10, 7}, Direction::left, {2, 9, 7}, false},
    {"over_the_link_into_district_2", {1, 1, 7}, Direction::left, {2, 10, 7}, true},
    {"over_the_link_back_into_district_1", {2, 10, 7}, Direction::right, {1, 1, 7}, true},
    // Off the grid elsewhere: nothing changes (the buttons are closed there).
    {"left_off_column_1_row_5", {1, 1, 5}, Direction::left, {1, 1, 5}, false},
    {"left_off_column_1_of_district_2", {2, 1, 1}, Direction::left, {2, 1, 1}, false},
    {"left_off_column_1_row_7_of_district_2", {2, 1, 7}, Direction::left, {2, 1, 7}, false},
    {"right_off_column_10_of_district_1", {1, 10, 3}, Direction::right, {1, 10, 3}, false},
    {"right_off_column_10_row_7_of_district_1", {1, 10, 7}, Direction::right, {1, 10, 7}, false},
    // Up and down look neither at the row nor at the cell.
    {"up_from_row_1", {1, 3, 1}, Direction::up, {1, 3, 0}, false},
};

class Stepping : public testing::TestWithParam<StepCase> {};

TEST_P(Stepping, MovesOneCellOrOverTheLink)
{
    // A step moves the hero one cell; left from column 1, row 7 of district 1 lands on column 10,
    // row 7 of district 2 and right from there leads back; any other step off the grid's side
    // leaves the cell as it was. Nothing is drawn.
    const StepCase& c = GetParam();
    auto game = test_records::new_game();
    put_hero(*game, c.from.x, c.from.y, c.from.district);
    const auto draws = rules::random_draws();
    const rules::Step step = rules::step(*game, c.direction);
    EXPECT_EQ(hero_cell(*game), c.to);
    EXPECT_EQ(step.crossed, c.crossed);
    EXPECT_EQ(rules::random_draws(), draws);
}

INSTANTIATE_TEST_SUITE_P(Steps, Stepping, testing::ValuesIn(step_cases),
                         [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// The moves open on every cell, as update_controls enables the arrows: U up, D down, L left,
// R right, '-' closed; "####" a cell of no way, where the hero never stands.
using MovePicture = std::array<std::string_view, 8>;

// clang-format off
constexpr MovePicture district1_moves = {
    "#### #### -D-R -DLR -DLR -DLR -DLR -DLR -DLR -DL-",
    "#### -D-R UDLR UDLR UDLR UDLR UDLR UDLR UDLR UDL-",
    "#### UD-R U-LR UDLR U-LR U-LR U-LR UDLR UDLR UDL-",
    "#### UD-- #### UD-- #### #### #### UD-R UDLR U-L-",
    "-D-R UDLR --LR U-LR --LR -DL- #### UD-R UDL- ####",
    "UD-R UDL- #### #### #### UD-- #### UD-R UDL- ####",
    "U-LR U-LR --LR --LR --LR U-LR --LR U-LR U-L- ####",  // left open at column 1: the link
    "#### #### #### #### #### #### #### #### #### ####",
};

constexpr MovePicture district2_moves = {
    "-D-R -DLR -DLR --LR --LR -DLR -DLR -DLR -DL- ####",
    "UD-R UDLR UDL- #### #### UD-R UDLR UDLR UDLR -DL-",
    "UD-R UDLR UDLR --LR --LR U-LR UDLR U-LR UDLR U-L-",
    "UD-R UDLR UDL- #### #### #### UD-- #### UD-- ####",
    "UD-R UDLR UDL- #### -D-R --LR UDL- #### UD-- ####",
    "U--R UDLR UDL- #### UD-- #### UD-- #### UD-- ####",
    "#### U--R U-LR --LR UDLR -DLR UDLR -DLR UDLR --LR",  // right open at column 10: the link
    "#### #### #### #### U--R U-LR U-LR U-LR U-L- ####",
};
// clang-format on

class OpenMoves : public testing::TestWithParam<int> {};

TEST_P(OpenMoves, EveryCellOpensTheMovesOfThePicture)
{
    // A move is open exactly when the cell it leads to is a road or an alley, and at the two ends
    // of the link also off the map's edge; so no open move ever leads off the grids.
    const int district = GetParam();
    const MovePicture& picture = district == 1 ? district1_moves : district2_moves;
    auto game = test_records::new_game();
    for (int y = 1; y <= 8; ++y) {
        for (int x = 1; x <= 10; ++x) {
            const std::string_view want = picture[static_cast<std::size_t>(y - 1)].substr(5 * (x - 1), 4);
            put_hero(*game, x, y, district);
            std::string open = "####";
            if (game->place_map[y][x][district] != no_way) {
                open = "----";
                const std::array<std::pair<Direction, char>, 4> moves = {
                    {{Direction::up, 'U'}, {Direction::down, 'D'}, {Direction::left, 'L'}, {Direction::right, 'R'}}};
                for (std::size_t i = 0; i < moves.size(); ++i)
                    if (rules::can_move(*game, moves[i].first))
                        open[i] = moves[i].second;
            }
            EXPECT_EQ(open, want) << "column " << x << ", row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Districts, OpenMoves, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& info) { return "district" + std::to_string(info.param); });

TEST(Walking, OverTheLinkAndBack)
{
    // The hero walks district 1's row 7 into district 2 and back along moves that stay open.
    auto game = test_records::new_game();
    put_hero(*game, 2, 7, 1);
    const struct {
        Direction direction;
        Cell cell;
    } walk[] = {
        {Direction::left, {1, 1, 7}},  {Direction::left, {2, 10, 7}}, {Direction::left, {2, 9, 7}},
        {Direction::right, {2, 10, 7}}, {Direction::right, {1, 1, 7}},
    };
    for (const auto& [direction, cell] : walk) {
        ASSERT_TRUE(rules::can_move(*game, direction)) << "before " << cell;
        rules::step(*game, direction);
        EXPECT_EQ(hero_cell(*game), cell);
    }
}

struct CapCase {
    std::int32_t health;
    std::int32_t capped;
};

class HealthCap : public testing::TestWithParam<CapCase> {};

TEST_P(HealthCap, HealthOf100OrMoreBecomes100)
{
    // After a step a health of 100 or more becomes 100; less stays as it is.
    auto game = test_records::new_game();
    game->hero.health = GetParam().health;
    rules::cap_health(*game);
    EXPECT_EQ(game->hero.health, GetParam().capped);
}

INSTANTIATE_TEST_SUITE_P(Healths, HealthCap,
                         testing::Values(CapCase{104, 100}, CapCase{100, 100}, CapCase{99, 99}, CapCase{-3, -3}));

struct PlaceCase {
    const char* name;
    int x;  // district 1, row 2: "#.=.===..="
    std::int32_t draw;
    std::string_view heading;
    std::string_view text;
};

const PlaceCase place_cases[] = {
    {"road_0", 3, 0, "Дорога..."_w,
     "Сейчас уже поздняя ночь и машины не катаються - район тихий. Но правда до сих пор можно ощутить запах сгоревшего бензина"_w},
    {"road_1", 3, 1, "Дорога..."_w,
     "На дароге нет машин. У обочины валяються боковые зеркала - явный признак недавней аварии"_w},
    {"road_2", 5, 6, "Дорога..."_w, "Недалеко проехала машина. Этого не было видно, но звук стоял наверно на весь город"_w},
    {"road_3", 7, 3, "Дорога..."_w,
     "Какие - то воришки только что ограбили чью-то тачку. Вам стало обидно, что вы опоздали"_w},
    {"alley_0", 2, 0, "Подворотня..."_w,
     "Из одного окна доносятся бранные слова - кто-то разбил окно в этой квартире и ограбил ее."_w},
    {"alley_1", 4, 1, "Подворотня..."_w,
     "Прямо перед вашим приходом здесь были какие - то хулиганы. Они перевернули мусорный бачок. "_w},
    {"alley_2", 8, 2, "Подворотня..."_w,
     "Людям не дают покоя! Только что какой - то порядочный граждонин убегал от гопника"_w},
    {"alley_3", 9, 2147483647, "Подворотня..."_w,
     "Жестокие парни живут на этой улице... В углу валяеться бездыханное тело какого-то человека"_w},
    {"no_way", 1, 2, "", ""},
};

class DescribingAPlace : public testing::TestWithParam<PlaceCase> {};

TEST_P(DescribingAPlace, HeadingOfThePlaceTypeAndTheTextDrawn)
{
    // A place is described by the heading of its type and the text that random(4) draws; a cell of
    // no way has no description, but the number is drawn all the same.
    const PlaceCase& c = GetParam();
    auto game = test_records::new_game();
    put_hero(*game, c.x, 2, 1);
    rules::script_random({c.draw});
    const auto draws = rules::random_draws();
    const rules::PlaceDescription place = rules::describe_place(*game);
    EXPECT_EQ(rules::random_draws() - draws, 1);
    EXPECT_EQ(place.heading, c.heading);
    EXPECT_EQ(place.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Places, DescribingAPlace, testing::ValuesIn(place_cases),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

TEST(DescribingAPlace, EveryTextComesUpAboutEquallyOften)
{
    // Over many descriptions of a road and of an alley, each of the four texts comes up about a
    // quarter of the time (seeded, so the count is the same on every run).
    rules::seed_random(20070219);
    auto game = test_records::new_game();
    for (const int x : {3, 4}) {  // a road, an alley
        put_hero(*game, x, 2, 1);
        std::map<std::string_view, int> seen;
        for (int i = 0; i < 4000; ++i)
            ++seen[rules::describe_place(*game).text];
        ASSERT_EQ(seen.size(), 4u) << "column " << x;
        for (const auto& [text, times] : seen)
            EXPECT_TRUE(times > 850 && times < 1150) << "column " << x << ": " << times;
    }
}

} // namespace
