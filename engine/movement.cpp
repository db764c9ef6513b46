// Walking one cell per click, the link between the districts, and what a place looks like.
#include <array>

#include "random.h"
#include "rules.h"
#include "rules_data.h"
#include "win1251_literal.h"
#include "world_data.h"

namespace rules {
namespace {

struct PlaceTexts {
    std::string_view heading;
    std::array<std::string_view, 4> texts;  // chosen by random(4)
};

const PlaceTexts road_texts = {
    "Дорога..."_w,
    {
        "Сейчас уже поздняя ночь и машины не катаються - район тихий. Но правда до сих пор можно ощутить запах сгоревшего бензина"_w,
        "На дароге нет машин. У обочины валяються боковые зеркала - явный признак недавней аварии"_w,
        "Недалеко проехала машина. Этого не было видно, но звук стоял наверно на весь город"_w,
        "Какие - то воришки только что ограбили чью-то тачку. Вам стало обидно, что вы опоздали"_w,
    },
};

// The text for r = 1 ends in a blank.
const PlaceTexts alley_texts = {
    "Подворотня..."_w,
    {
        "Из одного окна доносятся бранные слова - кто-то разбил окно в этой квартире и ограбил ее."_w,
        "Прямо перед вашим приходом здесь были какие - то хулиганы. Они перевернули мусорный бачок. "_w,
        "Людям не дают покоя! Только что какой - то порядочный граждонин убегал от гопника"_w,
        "Жестокие парни живут на этой улице... В углу валяеться бездыханное тело какого-то человека"_w,
    },
};

bool stands_on(const Tgame::CHARACTER& hero, const world::Cell& cell)
{
    return hero.x == cell.x && hero.y == cell.y && hero.district == cell.district;
}

void put_on(Tgame::CHARACTER& hero, const world::Cell& cell)
{
    hero.x = cell.x;
    hero.y = cell.y;
    hero.district = cell.district;
}

} // namespace

// Moves the hero without consulting place_map, so can_move has to be asked beforehand whether the
// way is open. Left and right stop at columns 1 and PlaceMap::columns; up and down have no such
// limit here. `crossed` tells only of a link: a step held back at the edge returns false, like an
// ordinary one.
Step step(Tgame& game, Direction direction)
{
    Tgame::CHARACTER& hero = game.hero;
    switch (direction) {
    case Direction::up:
        hero.y -= 1;
        break;
    case Direction::down:
        hero.y += 1;
        break;
    case Direction::left:
        // Tested before the ordinary step because the link replaces it: the hero lands on the
        // other district's cell and does not also move a column.
        if (stands_on(hero, world::link_in_district1)) {
            put_on(hero, world::link_in_district2);
            return {.crossed = true};
        }
        if (hero.x != 1)
            hero.x -= 1;
        break;
    case Direction::right:
        if (stands_on(hero, world::link_in_district2)) {
            put_on(hero, world::link_in_district1);
            return {.crossed = true};
        }
        if (hero.x != PlaceMap::columns)
            hero.x += 1;
        break;
    }
    return {.crossed = false};
}

// Health below full_health, zero and negative included, stays as it is.
void cap_health(Tgame& game)
{
    if (game.hero.health >= full_health)
        game.hero.health = full_health;
}

// Changes nothing in the game. The neighbour is read with no range check here, so the indices one
// cell around the hero must exist in the map: at x = 1, left reads column 0.
bool can_move(const Tgame& game, Direction direction)
{
    const Tgame::CHARACTER& hero = game.hero;
    const auto& map = game.place_map;
    switch (direction) {
    case Direction::up:
        return map[hero.y - 1][hero.x][hero.district] != no_way;
    case Direction::down:
        return map[hero.y + 1][hero.x][hero.district] != no_way;
    case Direction::left:
        // The link is asked first because the neighbouring cell is looked up in the hero's own
        // district and cannot show the way across.
        return stands_on(hero, world::link_in_district1) || map[hero.y][hero.x - 1][hero.district] != no_way;
    case Direction::right:
        return stands_on(hero, world::link_in_district2) || map[hero.y][hero.x + 1][hero.district] != no_way;
    }
    return false;
}

PlaceDescription describe_place(const Tgame& game)
{
    // Drawn before the place type is looked at, so a cell without texts uses up a value too. A raw
    // value of 6 gives 6 % 4 = 2, the third text.
    const auto r = static_cast<std::size_t>(random(4));
    const Tgame::CHARACTER& hero = game.hero;
    const std::int32_t type = game.place_map[hero.y][hero.x][hero.district];
    const PlaceTexts* place = type == road ? &road_texts : type == alley ? &alley_texts : nullptr;
    if (!place)
        return {};
    return {place->heading, place->texts[r]};
}

} // namespace rules
