// Fighting the enemy in slot `kills`: one exchange of blows, when an automatic fight stops, and
// the victory's payout.
#include <gtest/gtest.h>

#include <cstdint>

#include "random.h"
#include "rules.h"
#include "test_records.h"

namespace {

struct Fighter {
    std::int32_t attack, weapon_attack, defence, weapon_defence, health;
};

struct ExchangeCase {
    const char* name;
    Fighter hero;
    std::int32_t enemy_attack, enemy_defence, enemy_health;
    std::int32_t hero_loss, enemy_loss;
    bool hero_fell, enemy_fell, ends_automatic_fight;
};

const ExchangeCase exchange_cases[] = {
    {"both_blows_truncate", {5, 0, 3, 0, 100}, 7, 2, 100, 2, 2, false, false, false},
    {"weapon_bonuses_count", {4, 20, 3, 5, 100}, 17, 5, 100, 2, 4, false, false, false},
    {"both_quotients_0", {4, 0, 3, 10, 60}, 6, 5, 100, 0, 0, false, false, true},
    {"enemys_blow_does_nothing", {5, 60, 4, 10, 60}, 13, 13, 100, 0, 5, false, false, false},
    {"heros_blow_does_nothing", {4, 0, 3, 0, 60}, 9, 5, 100, 3, 0, false, false, false},
    {"the_hero_falls_to_0", {4, 0, 3, 0, 3}, 9, 5, 100, 3, 0, true, false, true},
    {"the_enemy_falls_below_0", {30, 0, 3, 0, 100}, 3, 3, 5, 1, 10, false, true, true},
    {"both_fall_and_both_blows_are_made", {30, 0, 3, 0, 2}, 9, 3, 5, 3, 10, true, true, true},
};

class OneExchange : public testing::TestWithParam<ExchangeCase> {};

TEST_P(OneExchange, EachSideLosesTheOthersAttackOverItsDefence)
{
    // The hero loses the enemy's attack / the hero's total defence, the enemy the hero's total
    // attack / its defence, both truncated and both always made; health 0 or below has fallen.
    // An automatic fight stops when somebody falls or nobody was hurt. Nothing is drawn.
    const ExchangeCase& c = GetParam();
    auto game = test_records::new_game();
    game->kills = 5;
    Tgame::CHARACTER& hero = game->hero;
    hero.attack = c.hero.attack;
    hero.weapon_attack = c.hero.weapon_attack;
    hero.defence = c.hero.defence;
    hero.weapon_defence = c.hero.weapon_defence;
    hero.health = c.hero.health;
    Tgame::CHARACTER& enemy = game->enemies[5];
    enemy.attack = c.enemy_attack;
    enemy.defence = c.enemy_defence;
    enemy.health = c.enemy_health;
    const auto draws = rules::random_draws();

    const rules::Exchange blows = rules::exchange_blows(*game);
    EXPECT_EQ(blows.hero_loss, c.hero_loss);
    EXPECT_EQ(blows.enemy_loss, c.enemy_loss);
    EXPECT_EQ(hero.health, c.hero.health - c.hero_loss);
    EXPECT_EQ(enemy.health, c.enemy_health - c.enemy_loss);
    EXPECT_EQ(blows.hero_fell, c.hero_fell);
    EXPECT_EQ(blows.enemy_fell, c.enemy_fell);
    EXPECT_EQ(blows.ends_automatic_fight(), c.ends_automatic_fight);
    EXPECT_EQ(rules::random_draws(), draws);
    EXPECT_EQ(game->kills, 5);
}

INSTANTIATE_TEST_SUITE_P(Exchanges, OneExchange, testing::ValuesIn(exchange_cases),
                         [](const testing::TestParamInfo<ExchangeCase>& info) { return info.param.name; });

TEST(Exchange, DivisorOfZeroDoesNothing)
{
    // A defence of 0, which the game's values never make, gives a blow that does nothing.
    auto game = test_records::new_game();
    game->hero.defence = 0;
    game->enemies[0].defence = 0;
    const rules::Exchange blows = rules::exchange_blows(*game);
    EXPECT_EQ(blows.hero_loss, 0);
    EXPECT_EQ(blows.enemy_loss, 0);
}

struct VictoryCase {
    const char* name;
    std::int32_t level, money;
    std::int32_t xp, respect, hero_money;
};

const VictoryCase victory_cases[] = {
    {"level_3_after_a_level_up", 3, 177, 136, 10, 217},
    {"level_2_without_money", 2, 0, 124, 9, 40},
};

class Victory : public testing::TestWithParam<VictoryCase> {};

TEST_P(Victory, PaysAndMovesToTheNextSlot)
{
    // A victory pays 12 x the enemy's level in experience, sets both point balances to the new
    // total (points spent come back), adds the level to respect and the enemy's money, and moves
    // `kills` on, leaving the beaten enemy in its slot.
    const VictoryCase& c = GetParam();
    auto game = test_records::new_game();
    Tgame::CHARACTER& hero = game->hero;
    hero.xp = 100;
    hero.level_points = 50;  // after a level-up
    hero.skill_points = 3;
    hero.respect = 7;
    hero.money = 40;
    Tgame::CHARACTER& enemy = game->enemies[0];
    enemy.level = c.level;
    enemy.money = c.money;
    enemy.health = -5;

    rules::pay_victory(*game);
    EXPECT_EQ(hero.xp, c.xp);
    EXPECT_EQ(hero.level_points, c.xp);
    EXPECT_EQ(hero.skill_points, c.xp);
    EXPECT_EQ(hero.respect, c.respect);
    EXPECT_EQ(hero.money, c.hero_money);
    EXPECT_EQ(game->kills, 1);
    EXPECT_EQ(enemy.health, -5);
    EXPECT_EQ(enemy.level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Victories, Victory, testing::ValuesIn(victory_cases),
                         [](const testing::TestParamInfo<VictoryCase>& info) { return info.param.name; });

TEST(Victory, LongestFightTheGameAllows)
{
    // Health never passes 100, so the longest fight is 100 exchanges of 1 damage against none: a
    // level 1 hero with the shield against a level 2 enemy of attack 4 and defence 4.
    auto game = test_records::new_game();
    game->hero.weapon = 2;
    game->hero.weapon_defence = 10;
    Tgame::CHARACTER& enemy = game->enemies[0];
    enemy.level = 2;
    enemy.attack = 4;
    enemy.defence = 4;
    int exchanges = 0;
    rules::Exchange blows{};
    do {
        blows = rules::exchange_blows(*game);
        ++exchanges;
    } while (!blows.ends_automatic_fight());
    EXPECT_EQ(exchanges, 100);
    EXPECT_TRUE(blows.enemy_fell);
    EXPECT_EQ(game->hero.health, 100);
}

TEST(CurrentEnemy, ASlotIsLeftBelow2047Victories)
{
    // Slot `kills` holds the current enemy while it is one of the 2047 slots.
    auto game = test_records::new_game();
    for (const auto& [kills, left] : {std::pair{0, true}, {2046, true}, {2047, false}, {-1, false}}) {
        game->kills = kills;
        EXPECT_EQ(rules::has_current_enemy(*game), left) << "kills " << kills;
    }
}

} // namespace
