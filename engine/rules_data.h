// What the notebook sells: shared by the shop's handlers and by update_controls, which
// enables each button from the same prices.
#pragma once

#include <array>
#include <cstdint>

namespace shop {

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

// Index 0 is bue_medecine1.
inline constexpr std::array<std::int32_t, 3> medicine_prices = {30, 50, 80};

inline constexpr std::int32_t full_health = 100;
inline constexpr std::int32_t skill_upgrade_cost = 25;
inline constexpr std::int32_t level_up_cost = 50;

} // namespace shop
