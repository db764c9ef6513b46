// The numbers of the rules: what the notebook sells, what upgrades cost and from how many points
// their buttons open, the health cap, and what a victory pays.
#pragma once

#include <array>
#include <cstdint>

namespace rules {

struct Weapon {
    std::int32_t price;
    std::int32_t attack;
    std::int32_t defence;
};

// Index 0 is weapon 1 (bue_weapon1).
inline constexpr std::array<Weapon, 4> weapons = {{
    {200, 2, 0},
    {400, 0, 10},
    {1000, 20, 5},
    {2500, 60, 10},
}};

struct Medicine {
    std::int32_t price;
    std::int32_t adds;  // health added, up to full_health
    bool fills;         // sets full_health instead, whatever the health was
};

// Index 0 is bue_medecine1.
inline constexpr std::array<Medicine, 3> medicines = {{
    {30, 35, false},
    {50, 65, false},
    {80, 0, true},
}};

// A move caps the hero's health at this, and healing never passes it; healing is sold only below it.
inline constexpr std::int32_t full_health = 100;

// Attack and defence upgrades open at skill_points_per_upgrade x skill_ups points and cost
// skill_upgrade_cost; a level-up opens at level_points_per_level x level and costs level_up_cost.
// The first of each may leave the balance negative (down to -10), as these numbers allow.
inline constexpr std::int32_t skill_points_per_upgrade = 15;
inline constexpr std::int32_t skill_upgrade_cost = 25;
inline constexpr std::int32_t level_points_per_level = 40;
inline constexpr std::int32_t level_up_cost = 50;

// Experience paid for each level of a beaten enemy.
inline constexpr std::int32_t xp_per_enemy_level = 12;

} // namespace rules
