// update_titles: the title ladder for enemies and hero, and what the pass leaves alone.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "test_records.h"
#include "tgame.h"
#include "win1251_literal.h"

namespace {

using test_records::first_difference;
using test_records::played_record;
using test_records::Titles;

// The title a character had before the pass; a rank without a title must leave it.
constexpr std::string_view kept = "прежний"_w;

struct LadderCase {
    std::int32_t rank;
    std::string_view enemy_title;
    std::string_view hero_title;
};

// clang-format off
const LadderCase ladder[] = {
    {INT_MIN, kept,           kept},
    {-1,      kept,           kept},
    {0,       "Наркоша"_w,    kept},
    {1,       "Барыга"_w,     "Барыга"_w},
    {2,       "Воришка"_w,    "Воришка"_w},
    {3,       "Гопник"_w,     "Гопник"_w},
    {4,       "Браток"_w,     "Браток"_w},
    {5,       "Мафиозо"_w,    "Мафиозо"_w},
    {6,       "Папик"_w,      "Папик"_w},
    {7,       kept,           kept},
    {1000,    kept,           kept},
    {INT_MAX, kept,           kept},
};
// clang-format on

void PrintTo(const LadderCase& c, std::ostream* os)
{
    *os << "rank " << c.rank;
}

class TitleLadder : public testing::TestWithParam<LadderCase> {};

TEST_P(TitleLadder, RankGivesTitleOrKeepsTheOldOne)
{
    // An enemy gets the ladder's title for ranks 0..6 and the hero for ranks 1..6; any other rank keeps the title.
    const LadderCase& c = GetParam();
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    for (int slot : {0, 1000, 2046}) {
        game->enemies[slot].rank = c.rank;
        game->enemies[slot].title = kept;
    }
    game->hero.rank = c.rank;
    game->hero.title = kept;

    game->update_titles();

    for (int slot : {0, 1000, 2046})
        EXPECT_EQ(game->enemies[slot].title, c.enemy_title) << "enemies[" << slot << "]";
    EXPECT_EQ(game->hero.title, c.hero_title);
}

INSTANTIATE_TEST_SUITE_P(Ranks, TitleLadder, testing::ValuesIn(ladder), [](const testing::TestParamInfo<LadderCase>& info) {
    const std::int32_t rank = info.param.rank;
    return "rank_" + (rank < 0 ? "minus" + std::to_string(-static_cast<std::int64_t>(rank)) : std::to_string(rank));
});

TEST(UpdateTitles, AfterNewGameEveryoneIsBaryga)
{
    // Directly after new_game(1) and update_titles, the hero and all 2047 enemy slots carry "Барыга".
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    game->update_titles();
    EXPECT_EQ(game->hero.title, "Барыга"_w);
    int other_titles = 0;
    for (const auto& enemy : game->enemies)
        other_titles += enemy.title != "Барыга"_w;
    EXPECT_EQ(other_titles, 0);
}

TEST(UpdateTitles, ChangesNoRankAndNoOtherField)
{
    // update_titles writes titles only: every rank, every other field of the hero and the slots,
    // the map, the counters and the name tables come out as they went in.
    auto game = played_record();
    game->hero.rank = 0;
    for (int i = 0; i < Tgame::enemy_slots; ++i)
        game->enemies[i].title = "t" + std::to_string(i);
    auto before = std::make_unique<Tgame>(*game);

    game->update_titles();

    EXPECT_EQ(first_difference(*game, *before, Titles::ignored), "");
    EXPECT_EQ(game->hero.title, before->hero.title) << "rank 0 keeps the hero's title";
    EXPECT_EQ(game->enemies[0].title, "t0") << "rank -1 keeps the title";
    EXPECT_EQ(game->enemies[1].title, "Наркоша"_w);
    EXPECT_EQ(game->enemies[8].title, "t8") << "rank 7 keeps the title";
}

TEST(UpdateTitles, PassEndsAtSlot2046)
{
    // The pass writes slot 2046, the last of the table, and nothing after it: the place map and the
    // counters that follow the table keep the sentinels set before the call.
    constexpr std::int32_t sentinel = 0x5A5A5A5A;
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    game->enemies[2045].rank = 5;
    game->enemies[2046].rank = 3;
    for (auto& district : game->place_map.cells)
        for (auto& row : district)
            row.fill(sentinel);
    game->kills = sentinel;
    game->minutes_left = sentinel;
    game->seconds_left = sentinel;
    game->difficulty = sentinel;

    game->update_titles();

    EXPECT_EQ(game->enemies[2045].title, "Мафиозо"_w);
    EXPECT_EQ(game->enemies[2046].title, "Гопник"_w);
    EXPECT_EQ(game->hero.title, "Барыга"_w);
    int changed_cells = 0;
    for (const auto& district : game->place_map.cells)
        for (const auto& row : district)
            for (std::int32_t cell : row)
                changed_cells += cell != sentinel;
    EXPECT_EQ(changed_cells, 0);
    EXPECT_EQ(game->kills, sentinel);
    EXPECT_EQ(game->minutes_left, sentinel);
    EXPECT_EQ(game->seconds_left, sentinel);
    EXPECT_EQ(game->difficulty, sentinel);
}

} // namespace
