// Prints the engine's facts of the world that the real-window player needs, one per line, so that
// the shell scripts read them from the engine instead of keeping copies:
//   grid <district> <row>        '#' no way, '=' road, '.' alley; rows 1..8 of each district in order
//   cell <width> <height>        the pixels of a grid cell on the district maps
//   link <d> <x> <y> <d> <x> <y> the link's end in district 1 (a step left crosses), then in district 2
//   weapon <n> <price> <attack> <defence>
//   xp_per_enemy_level <n>
#include <cstdio>
#include <string>

#include "rules_data.h"
#include "world_data.h"

int main()
{
    for (int district = 1; district <= PlaceMap::districts; ++district)
        for (std::string_view row : *world::districts[static_cast<std::size_t>(district - 1)])
            std::printf("grid %d %.*s\n", district, static_cast<int>(row.size()), row.data());
    std::printf("cell %d %d\n", world::cell_width, world::cell_height);
    const world::Cell& one = world::link_in_district1;
    const world::Cell& two = world::link_in_district2;
    std::printf("link %d %d %d %d %d %d\n", one.district, one.x, one.y, two.district, two.x, two.y);
    for (std::size_t i = 0; i < rules::weapons.size(); ++i) {
        const rules::Weapon& weapon = rules::weapons[i];
        std::printf("weapon %zu %d %d %d\n", i + 1, weapon.price, weapon.attack, weapon.defence);
    }
    std::printf("xp_per_enemy_level %d\n", rules::xp_per_enemy_level);
    return 0;
}
