// Meeting enemies after a move: the odds by place type, the enemy's values drawn from the hero's
// level, its title, its announcement, and the full table.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "random.h"
#include "rules.h"
#include "test_records.h"
#include "win1251_literal.h"

namespace {

using test_records::put_hero;

std::string slot_text(const Tgame::CHARACTER& c)
{
    return c.name + "/" + c.nick + "/" + c.title + "/" + std::to_string(c.level) + "/" + std::to_string(c.rank) + "/"
        + std::to_string(c.health) + "/" + std::to_string(c.attack) + "/" + std::to_string(c.defence) + "/"
        + std::to_string(c.money);
}

// The alley at column 4, row 2 of district 1, next to the start cell.
std::unique_ptr<Tgame> game_in_alley()
{
    auto game = test_records::new_game();
    put_hero(*game, 4, 2, 1);
    return game;
}

struct OddsCase {
    const char* name;
    int x;  // district 1, row 2: "#.=.===..="
    std::int32_t r;
    bool met;
};

const OddsCase odds_cases[] = {
    {"road_r0", 3, 0, true},
    {"road_r1", 3, 1, true},
    {"road_r2", 3, 2, false},
    {"alley_r0", 4, 0, true},
    {"alley_r2", 4, 2, true},
    {"alley_raw_2147483647", 4, 2147483647, true},  // random(3) = 1
    {"no_way_r0", 1, 0, true},
    {"no_way_r1", 1, 1, false},
};

class EncounterOdds : public testing::TestWithParam<OddsCase> {};

TEST_P(EncounterOdds, MetWhenTheDrawIsNotAboveThePlaceType)
{
    // An enemy is met when r = random(3) is not greater than the place type, and then seven more
    // values are drawn; otherwise nothing more is drawn and the slot stays as it was.
    const OddsCase& c = GetParam();
    auto game = test_records::new_game();
    put_hero(*game, c.x, 2, 1);
    const std::string before = slot_text(game->enemies[0]);
    rules::script_random({c.r, 0, 0, 0, 0, 0, 0, 0});
    const auto draws = rules::random_draws();
    EXPECT_EQ(rules::meet_enemy(*game).met, c.met);
    EXPECT_EQ(rules::random_draws() - draws, c.met ? 8 : 1);
    EXPECT_EQ(slot_text(game->enemies[0]) != before, c.met);
    if (c.met) {
        EXPECT_EQ(game->enemies[0].money, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, EncounterOdds, testing::ValuesIn(odds_cases),
                         [](const testing::TestParamInfo<OddsCase>& info) { return info.param.name; });

TEST(Encounter, EnemyAndItsAnnouncement)
{
    // The draws fill slot `kills` in order (r, name row, nick row, level, health, defence, attack,
    // money) and the enemy is announced in two lines, with the Cyrillic "с" in " уровня с ".
    auto game = game_in_alley();
    game->kills = 3;
    // r 0, name row 0, nick row 0, level 1 + 1 + 1, health 100 - 8, defence 3 + 1 + 0,
    // attack 3 + 1 + 1, money 10 x 3
    rules::script_random({0, 0, 0, 1, 8, 0, 1, 10});
    ASSERT_TRUE(rules::meet_enemy(*game).met);
    EXPECT_EQ(slot_text(game->enemies[3]), std::string("Лев Шмыгин/Tusk/Барыга/3/1/92/5/4/30"_w));
    EXPECT_EQ(rules::enemy_announcement(*game), (std::array<std::string, 2>{
                                                    std::string("Тут ошивается Барыга 3 уровня с 92 жизни, 5 атаки, 4 защиты"_w),
                                                    std::string("Имя: Лев Шмыгин Прозвище: Tusk"_w),
                                                }));
}

struct HealthCase {
    const char* name;
    int level;
    std::int32_t raw;  // the health draw; -1 when none is made
    std::int32_t health;
};

const HealthCase health_cases[] = {
    {"level_2_lowest", 2, 15, 85},   {"level_2_highest", 2, 16, 100}, {"level_17", 17, 12345, 100},
    {"level_18_no_draw", 18, -1, 100}, {"level_19", 19, 777, 100},    {"level_25_lowest", 25, 6, 94},
    {"level_25_highest", 25, 7, 100},
};

class EnemyHealth : public testing::TestWithParam<HealthCase> {};

TEST_P(EnemyHealth, HundredLessADrawBelowTheDistanceFromLevel18)
{
    // Health is 100 - random(|18 - level|); level 18 has exactly 100 and draws one value fewer,
    // so the defence still takes its own draw. Rank, defence, attack and money follow the level.
    const HealthCase& c = GetParam();
    auto game = game_in_alley();
    game->hero.level = c.level - 2;  // + difficulty 1 + level draw 1
    std::vector<std::int32_t> script = {0, 0, 0, 1};
    if (c.raw >= 0)
        script.push_back(c.raw);
    script.insert(script.end(), {1, 0, 2});
    rules::script_random(script);
    const auto draws = rules::random_draws();
    rules::meet_enemy(*game);

    const Tgame::CHARACTER& enemy = game->enemies[0];
    EXPECT_EQ(enemy.level, c.level);
    EXPECT_EQ(enemy.rank, c.level / 2);
    EXPECT_EQ(enemy.health, c.health);
    EXPECT_EQ(enemy.defence, c.level + 2);
    EXPECT_EQ(enemy.attack, c.level + 1);
    EXPECT_EQ(enemy.money, 2 * c.level);
    EXPECT_EQ(rules::random_draws() - draws, c.raw >= 0 ? 8 : 7);
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyHealth, testing::ValuesIn(health_cases),
                         [](const testing::TestParamInfo<HealthCase>& info) { return info.param.name; });

struct TitleCase {
    const char* name;
    int earlier_level;  // of an enemy met before in the same slot; 0 for none
    int level;
    std::string_view title;
    std::string_view announced;
};

const TitleCase title_cases[] = {
    {"level_3_rank_1", 0, 3, "Барыга"_w, "Тут ошивается Барыга 3 уровня с 100 жизни, 4 атаки, 4 защиты"_w},
    {"level_13_rank_6", 0, 13, "Папик"_w, "Тут ошивается Папик 13 уровня с 100 жизни, 14 атаки, 14 защиты"_w},
    {"level_14_after_a_new_game", 0, 14, "Барыга"_w, "Тут ошивается Барыга 14 уровня с 100 жизни, 15 атаки, 15 защиты"_w},
    {"level_15_after_a_Gopnik", 7, 15, "Гопник"_w, "Тут ошивается Гопник 15 уровня с 100 жизни, 16 атаки, 16 защиты"_w},
};

class EnemyTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(EnemyTitle, FollowsTheRankUpToRank6)
{
    // The title follows the new enemy's rank; from rank 7 on the slot keeps the title it had.
    const TitleCase& c = GetParam();
    auto game = game_in_alley();
    if (c.earlier_level > 0) {
        game->hero.level = c.earlier_level - 1;
        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0});
        rules::meet_enemy(*game);
    }
    game->hero.level = c.level - 1;
    rules::script_random({0, 0, 0, 0, 0, 0, 0, 0});
    rules::meet_enemy(*game);
    EXPECT_EQ(game->enemies[0].level, c.level);
    EXPECT_EQ(game->enemies[0].title, c.title);
    EXPECT_EQ(rules::enemy_announcement(*game)[0], c.announced);
}

INSTANTIATE_TEST_SUITE_P(Ranks, EnemyTitle, testing::ValuesIn(title_cases),
                         [](const testing::TestParamInfo<TitleCase>& info) { return info.param.name; });

struct NameCase {
    const char* name;
    std::int32_t name_raw;
    std::int32_t nick_raw;
    std::string_view enemy_name;
    std::string_view enemy_nick;
    std::string_view announced;
};

const NameCase name_cases[] = {
    {"row_8_row_5", 8, 5, "Данила Вострецов"_w, "Qwyrx"_w, "Имя: Данила Вострецов Прозвище: Qwyrx"_w},
    {"9_is_row_0", 9, 9, "Лев Шмыгин"_w, "Tusk"_w, "Имя: Лев Шмыгин Прозвище: Tusk"_w},
    {"10_is_row_1", 10, 4, "Гордей Брыщев"_w, "Bolt_RDR"_w, "Имя: Гордей Брыщев Прозвище: Bolt_RDR"_w},
    {"name_and_nick_apart", 2, 6, "Савва Клёцкин"_w, "KABAN"_w, "Имя: Савва Клёцкин Прозвище: KABAN"_w},
};

class EnemyName : public testing::TestWithParam<NameCase> {};

TEST_P(EnemyName, NameAndNickDrawnApartFromRows0To8)
{
    // Name and nick are drawn apart by random(9): rows 9 and 10 of the tables are never chosen.
    const NameCase& c = GetParam();
    auto game = game_in_alley();
    rules::script_random({0, c.name_raw, c.nick_raw, 0, 0, 0, 0, 0});
    rules::meet_enemy(*game);
    EXPECT_EQ(game->enemies[0].name, c.enemy_name);
    EXPECT_EQ(game->enemies[0].nick, c.enemy_nick);
    EXPECT_EQ(rules::enemy_announcement(*game)[1], c.announced);
}

INSTANTIATE_TEST_SUITE_P(Rows, EnemyName, testing::ValuesIn(name_cases),
                         [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(Encounter, FailedEncounterKeepsTheEnemyMetBefore)
{
    // A failed encounter after an announced, unfought enemy leaves that enemy in the slot.
    auto game = game_in_alley();
    rules::script_random({0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(rules::meet_enemy(*game).met);
    const std::string met = slot_text(game->enemies[0]);
    put_hero(*game, 5, 2, 1);  // the road at column 5
    rules::script_random({2});
    EXPECT_FALSE(rules::meet_enemy(*game).met);
    EXPECT_EQ(slot_text(game->enemies[0]), met);
}

TEST(Encounter, NobodyIsMetOnceTheTableIsFull)
{
    // With all 2047 slots used nobody is met: nothing is drawn and no slot changes.
    auto game = game_in_alley();
    game->kills = Tgame::enemy_slots;
    auto untouched = test_records::new_game();
    put_hero(*untouched, 4, 2, 1);
    untouched->kills = Tgame::enemy_slots;
    const auto draws = rules::random_draws();
    EXPECT_FALSE(rules::meet_enemy(*game).met);
    EXPECT_FALSE(rules::has_current_enemy(*game));
    EXPECT_EQ(rules::random_draws() - draws, 0);
    EXPECT_EQ(test_records::first_difference(*game, *untouched), "");
}

} // namespace
