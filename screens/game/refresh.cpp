// The four refresh operations, which bring the controls into line with game_world,
// and the start of a game when the screen is shown.
#include <array>

#include "main_unit.h"
#include "rules.h"
#include "text.h"
#include "world_data.h"

namespace {

const QString points_needed = QStringLiteral("Нужно очков для открытия: ");

QString number(std::int32_t value)
{
    return QString::number(value);
}

} // namespace

void TMAIN_FORM::show_stats()
{
    const Tgame::CHARACTER& hero = game_world.hero;
    name_c->set_caption(platform::from_win1251(hero.name));
    nick_c->set_caption(platform::from_win1251(hero.nick));
    health_c->set_caption(number(hero.health));
    atack_c->set_caption(number(hero.attack));
    def_c->set_caption(number(hero.defence));
    money_c->set_caption(number(hero.money));
    respect_c->set_caption(number(hero.respect));
    status_c->set_caption(platform::from_win1251(hero.title));
    xp_c->set_caption(number(hero.xp));
    status2_c->set_caption(number(hero.level));
    killes->set_caption(number(game_world.kills));
    add_at->set_caption(QLatin1Char('+') + number(hero.weapon_attack));
    add_de->set_caption(QLatin1Char('+') + number(hero.weapon_defence));
}

void TMAIN_FORM::place_hero_pic()
{
    const Tgame::CHARACTER& hero = game_world.hero;
    // 4 pixels right of its cell's left edge and 2 above its top, as the maps lie at 2, 2 in the panel.
    hero_pic->move(world::cell_width * (hero.x - 1) + 6, world::cell_height * (hero.y - 1));

    // Where the hero stands, in words, for a player who cannot see the map.
    const QString place = QStringLiteral("Герой: ") + speech::place_in_words(game_world);
    if (hero_pic->accessibleName() != place)
        hero_pic->setAccessibleName(place);

    // One step from the other district, its map is decoded ahead, so that the crossing click
    // never waits for it (the map of district 1 is decoded once the game screen is shown).
    if (hero.x == world::link_in_district1.x && hero.y == world::link_in_district1.y
        && hero.district == world::link_in_district1.district)
        map_location2->decode_ahead();
}

void TMAIN_FORM::update_controls()
{
    using rules::Direction;
    const Tgame::CHARACTER& hero = game_world.hero;
    const int district = hero.district;

    // Only onto walkable cells, and over the link between the districts at its two ends.
    move_up->setEnabled(rules::can_move(game_world, Direction::up));
    move_down->setEnabled(rules::can_move(game_world, Direction::down));
    move_left->setEnabled(rules::can_move(game_world, Direction::left));
    move_right->setEnabled(rules::can_move(game_world, Direction::right));

    const bool can_level_up = rules::can_level_up(hero);
    upg_lev->setEnabled(can_level_up);
    label_points_level->setVisible(!can_level_up);

    const bool can_upgrade = rules::can_upgrade_skill(hero);
    upg_at->setEnabled(can_upgrade);
    upg_def->setEnabled(can_upgrade);
    label_points_skill->setVisible(!can_upgrade);

    const std::array<QWidget*, 4> weapon_buttons = {bue_weapon1, bue_weapon2, bue_weapon3, bue_weapon4};
    for (std::size_t i = 0; i < weapon_buttons.size(); ++i)
        weapon_buttons[i]->setEnabled(rules::can_buy_weapon(hero, static_cast<int>(i) + 1));

    const std::array<QWidget*, 3> medicine_buttons = {bue_medecine1, bue_medecine2, bue_medecine3};
    for (std::size_t i = 0; i < medicine_buttons.size(); ++i)
        medicine_buttons[i]->setEnabled(rules::can_heal(hero, static_cast<int>(i) + 1));

    label_points_skill->set_caption(points_needed + number(rules::skill_points_needed(hero)));
    label_points_level->set_caption(points_needed + number(rules::level_points_needed(hero)));

    if (district == 1) {
        map_location1->show();
        map_location2->hide();
    } else if (district == 2) {
        map_location1->hide();
        map_location2->show();
    }
}

void TMAIN_FORM::describe_place()
{
    const rules::PlaceDescription place = rules::describe_place(game_world);
    if (place.heading.empty())
        return;
    show_inside->set_lines({platform::from_win1251(place.heading), platform::from_win1251(place.text)});
}

void TMAIN_FORM::FormShow(QObject*)
{
    game_world.new_game(1);
    game_world.update_titles();
    TIME_MACHINE->set_caption(TIME_MACHINE->caption() + number(game_world.seconds_left));
    game_world.hero.name = entered_name;
    game_world.hero.nick = entered_nick;
    show_stats();
    place_hero_pic();
    update_controls();
    describe_place();
    Timer1->set_enabled(true);
}
