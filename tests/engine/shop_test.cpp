// The notebook: when its buttons open, and what upgrades, level-ups, weapons and healing change.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "rules.h"
#include "test_records.h"
#include "win1251_literal.h"

namespace {

struct ThresholdCase {
    const char* name;
    std::int32_t level, level_points, skill_ups, skill_points;
    bool level_up;
    std::int32_t level_needed;
    bool skill_up;
    std::int32_t skill_needed;
};

const ThresholdCase threshold_cases[] = {
    {"40_points_at_level_1", 1, 40, 1, 0, true, 0, false, 15},
    {"39_points_at_level_1", 1, 39, 1, 0, false, 1, false, 15},
    {"14_skill_points", 1, 0, 1, 14, false, 40, false, 1},
    {"15_skill_points", 1, 0, 1, 15, false, 40, true, 0},
    {"second_upgrade_needs_30", 1, 0, 2, 29, false, 40, false, 1},
    {"points_to_spare", 2, 136, 2, 136, true, -56, true, -106},
    {"negative_balances", 2, -10, 2, -10, false, 90, false, 40},
};

class UpgradeButtons : public testing::TestWithParam<ThresholdCase> {};

TEST_P(UpgradeButtons, OpenFromTheirThresholds)
{
    // A level-up opens at 40 x level points and the skill upgrades at 15 x skill_ups; the points
    // still needed are 1 or more while a button is closed, 0 or less once it is open.
    const ThresholdCase& c = GetParam();
    Tgame::CHARACTER hero;
    hero.level = c.level;
    hero.level_points = c.level_points;
    hero.skill_ups = c.skill_ups;
    hero.skill_points = c.skill_points;
    EXPECT_EQ(rules::can_level_up(hero), c.level_up);
    EXPECT_EQ(rules::level_points_needed(hero), c.level_needed);
    EXPECT_EQ(rules::can_upgrade_skill(hero), c.skill_up);
    EXPECT_EQ(rules::skill_points_needed(hero), c.skill_needed);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, UpgradeButtons, testing::ValuesIn(threshold_cases),
                         [](const testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

struct ShopButtonsCase {
    const char* name;
    std::int32_t money, health, weapon;
    const char* weapons;    // the weapon buttons 1..4 open, '-' closed
    const char* medicines;  // the healing buttons 1..3
};

const ShopButtonsCase shop_button_cases[] = {
    {"money_200", 200, 100, 0, "1---", "---"},
    {"money_200_holding_weapon_1", 200, 100, 1, "----", "---"},
    {"money_199", 199, 100, 0, "----", "---"},
    {"money_5000_holding_weapon_2", 5000, 100, 2, "1-34", "---"},
    {"money_2500_holding_weapon_4", 2500, 100, 4, "123-", "---"},
    {"health_100_rich", 99999, 100, 0, "1234", "---"},
    {"health_104_rich", 99999, 104, 0, "1234", "---"},
    {"health_99_money_30", 30, 99, 0, "----", "1--"},
    {"health_99_money_79", 79, 99, 0, "----", "12-"},
    {"health_99_money_80", 80, 99, 0, "----", "123"},
    {"health_minus_5_money_29", 29, -5, 0, "----", "---"},
};

class ShopButtons : public testing::TestWithParam<ShopButtonsCase> {};

TEST_P(ShopButtons, WeaponsByPriceButTheOneHeldHealingBelow100)
{
    // A weapon is sold while the money covers its price (200, 400, 1000, 2500), except the one held;
    // healing only below 100 health, while the money covers its price (30, 50, 80).
    const ShopButtonsCase& c = GetParam();
    Tgame::CHARACTER hero;
    hero.money = c.money;
    hero.health = c.health;
    hero.weapon = c.weapon;
    std::string weapons, medicines;
    for (int weapon = 1; weapon <= 4; ++weapon)
        weapons += rules::can_buy_weapon(hero, weapon) ? static_cast<char>('0' + weapon) : '-';
    for (int medicine = 1; medicine <= 3; ++medicine)
        medicines += rules::can_heal(hero, medicine) ? static_cast<char>('0' + medicine) : '-';
    EXPECT_EQ(weapons, c.weapons);
    EXPECT_EQ(medicines, c.medicines);
}

INSTANTIATE_TEST_SUITE_P(Purses, ShopButtons, testing::ValuesIn(shop_button_cases),
                         [](const testing::TestParamInfo<ShopButtonsCase>& info) { return info.param.name; });

enum class Upgrade { attack, defence, level };

struct UpgradeCase {
    const char* name;
    Upgrade upgrade;
    // before: skill_points, skill_ups, level_points, level
    std::int32_t skill_points, skill_ups, level_points, level;
    // after: skill_points, skill_ups, attack, defence, level_points, level, rank
    std::array<std::int32_t, 7> after;
    std::string_view title;
};

const UpgradeCase upgrade_cases[] = {
    {"attack_with_15_points", Upgrade::attack, 15, 1, 0, 1, {-10, 2, 5, 3, 0, 1, 1}, "Барыга"_w},
    {"defence_with_24_points", Upgrade::defence, 24, 1, 0, 1, {-1, 2, 4, 4, 0, 1, 1}, "Барыга"_w},
    {"second_upgrade_with_30", Upgrade::attack, 30, 2, 0, 1, {5, 3, 5, 3, 0, 1, 1}, "Барыга"_w},
    {"upgrade_with_points_to_spare", Upgrade::defence, 100, 2, 0, 1, {75, 3, 4, 4, 0, 1, 1}, "Барыга"_w},
    {"level_2_with_40_points", Upgrade::level, 0, 1, 40, 1, {0, 1, 4, 3, -10, 2, 1}, "Барыга"_w},
    {"level_4", Upgrade::level, 0, 1, 170, 3, {0, 1, 4, 3, 120, 4, 2}, "Воришка"_w},
    {"level_5_with_points_to_spare", Upgrade::level, 0, 1, 250, 4, {0, 1, 4, 3, 200, 5, 2}, "Воришка"_w},
    {"level_14_keeps_rank_6s_title", Upgrade::level, 0, 1, 600, 13, {0, 1, 4, 3, 550, 14, 7}, "Папик"_w},
};

class Upgrades : public testing::TestWithParam<UpgradeCase> {};

TEST_P(Upgrades, CostTheirPointsWhateverTheThreshold)
{
    // An upgrade costs 25 skill points and adds one to attack or defence and to skill_ups; a
    // level-up costs 50 level points, adds a level and sets the rank to level / 2, whose title
    // follows up to rank 6. The first of each may leave the balance negative.
    const UpgradeCase& c = GetParam();
    auto game = test_records::new_game();
    Tgame::CHARACTER& hero = game->hero;
    hero.skill_points = c.skill_points;
    hero.skill_ups = c.skill_ups;
    hero.level_points = c.level_points;
    hero.level = c.level;
    hero.rank = std::max(1, hero.level / 2);  // a new game starts at level 1 with rank 1
    game->update_titles();
    switch (c.upgrade) {
    case Upgrade::attack: rules::upgrade_attack(*game); break;
    case Upgrade::defence: rules::upgrade_defence(*game); break;
    case Upgrade::level: rules::level_up(*game); break;
    }
    EXPECT_EQ((std::array<std::int32_t, 7>{hero.skill_points, hero.skill_ups, hero.attack, hero.defence,
                                           hero.level_points, hero.level, hero.rank}),
              c.after);
    EXPECT_EQ(hero.title, c.title);
}

INSTANTIATE_TEST_SUITE_P(Upgrades, Upgrades, testing::ValuesIn(upgrade_cases),
                         [](const testing::TestParamInfo<UpgradeCase>& info) { return info.param.name; });

struct WeaponCase {
    const char* name;
    std::int32_t money;
    int bought;
    std::int32_t money_after, weapon_attack, weapon_defence;
};

const WeaponCase weapon_cases[] = {
    {"crowbar_with_200", 200, 1, 0, 2, 0},
    {"shield", 5000, 2, 4600, 0, 10},
    {"pistol", 1000, 3, 0, 20, 5},
    {"rifle", 2500, 4, 0, 60, 10},
    {"crowbar_instead_of_the_rifle", 2700, 1, 2500, 2, 0},
};

class Weapons : public testing::TestWithParam<WeaponCase> {};

TEST_P(Weapons, ReplaceTheWeaponHeld)
{
    // A weapon costs its price and replaces the one held: its bonuses are set, never added up,
    // and nothing is refunded.
    const WeaponCase& c = GetParam();
    auto game = test_records::new_game();
    Tgame::CHARACTER& hero = game->hero;
    hero.money = c.money;
    hero.weapon = 4;
    hero.weapon_attack = 60;
    hero.weapon_defence = 10;
    rules::buy_weapon(*game, c.bought);
    EXPECT_EQ(hero.money, c.money_after);
    EXPECT_EQ(hero.weapon, c.bought);
    EXPECT_EQ(hero.weapon_attack, c.weapon_attack);
    EXPECT_EQ(hero.weapon_defence, c.weapon_defence);
    EXPECT_FALSE(rules::can_buy_weapon(hero, c.bought));
}

INSTANTIATE_TEST_SUITE_P(Weapons, Weapons, testing::ValuesIn(weapon_cases),
                         [](const testing::TestParamInfo<WeaponCase>& info) { return info.param.name; });

struct HealingCase {
    const char* name;
    std::int32_t health, money;
    int bought;
    std::int32_t health_after, money_after;
};

const HealingCase healing_cases[] = {
    {"first_at_70", 70, 100, 1, 100, 70},  {"first_at_50", 50, 100, 1, 85, 70},
    {"second_at_50", 50, 100, 2, 100, 50}, {"second_at_10", 10, 100, 2, 75, 50},
    {"third_at_99", 99, 80, 3, 100, 0},    {"third_at_minus_3", -3, 110, 3, 100, 30},
};

class Healing : public testing::TestWithParam<HealingCase> {};

TEST_P(Healing, AddsUpTo100OrSets100)
{
    // The first two healings add 35 and 65 health up to 100, the third sets 100 whatever the health;
    // each costs its price.
    const HealingCase& c = GetParam();
    auto game = test_records::new_game();
    game->hero.health = c.health;
    game->hero.money = c.money;
    rules::heal(*game, c.bought);
    EXPECT_EQ(game->hero.health, c.health_after);
    EXPECT_EQ(game->hero.money, c.money_after);
}

INSTANTIATE_TEST_SUITE_P(Healings, Healing, testing::ValuesIn(healing_cases),
                         [](const testing::TestParamInfo<HealingCase>& info) { return info.param.name; });

} // namespace
