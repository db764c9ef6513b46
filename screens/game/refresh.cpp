// The four refresh operations, which bring the controls into line with game_world,
// and the start of a game when the screen is shown.
#include <array>
#include <string_view>

#include "main_unit.h"
#include "random.h"
#include "shop_tables.h"
#include "text.h"
#include "win1251_literal.h"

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

const PlaceTexts alley_texts = {
    "Подворотня..."_w,
    {
        "Из одного окна доносятся бранные слова - кто-то разбил окно в этой квартире и ограбил ее."_w,
        "Прямо перед вашим приходом здесь были какие - то хулиганы. Они перевернули мусорный бачок. "_w,
        "Людям не дают покоя! Только что какой - то порядочный граждонин убегал от гопника"_w,
        "Жестокие парни живут на этой улице... В углу валяеться бездыханное тело какого-то человека"_w,
    },
};

const QString points_needed = QStringLiteral("Нужно очков для открытия: ");

// The place types as a screen reader says them: no way (a house on the map), road, alley.
const std::array<QString, 3> spoken_place_types = {
    QStringLiteral("дом"),
    QStringLiteral("дорога"),
    QStringLiteral("подворотня"),
};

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
    hero_pic->move(86 * hero.x - 80, 55 * hero.y - 55);

    // Where the hero stands, in words, for a player who cannot see the map.
    const std::int32_t type = game_world.place_map[hero.y][hero.x][hero.district];
    QString place = QStringLiteral("Герой: район %1").arg(hero.district);
    if (type >= 0 && type < static_cast<std::int32_t>(spoken_place_types.size()))
        place += QStringLiteral(", ") + spoken_place_types[static_cast<std::size_t>(type)];
    place += QStringLiteral(", ряд %1, столбец %2").arg(hero.y).arg(hero.x);
    if (hero_pic->accessibleName() != place)
        hero_pic->setAccessibleName(place);
}

void TMAIN_FORM::update_controls()
{
    const Tgame::CHARACTER& hero = game_world.hero;
    const auto& map = game_world.place_map;
    const int x = hero.x, y = hero.y, district = hero.district;

    for (QWidget* move : {move_up, move_down, move_left, move_right})
        move->setEnabled(true);
    if (map[y - 1][x][district] == no_way)
        move_up->setEnabled(false);
    if (map[y + 1][x][district] == no_way)
        move_down->setEnabled(false);
    if (map[y][x - 1][district] == no_way)
        move_left->setEnabled(false);
    if (map[y][x + 1][district] == no_way)
        move_right->setEnabled(false);

    // The two ends of the road that links the districts.
    if (x == 1 && y == 7 && district == 1)
        move_left->setEnabled(true);
    if (x == 10 && y == 7 && district == 2)
        move_right->setEnabled(true);

    const bool can_level_up = hero.level_points >= 40 * hero.level;
    upg_lev->setEnabled(can_level_up);
    label_points_level->setVisible(!can_level_up);

    const bool can_upgrade = hero.skill_points >= 15 * hero.skill_ups;
    upg_at->setEnabled(can_upgrade);
    upg_def->setEnabled(can_upgrade);
    label_points_skill->setVisible(!can_upgrade);

    const std::array<QWidget*, 4> weapon_buttons = {bue_weapon1, bue_weapon2, bue_weapon3, bue_weapon4};
    for (std::size_t i = 0; i < weapon_buttons.size(); ++i)
        weapon_buttons[i]->setEnabled(hero.money >= shop::weapons[i].price);

    const std::array<QWidget*, 3> medicine_buttons = {bue_medecine1, bue_medecine2, bue_medecine3};
    for (QWidget* button : medicine_buttons)
        button->setEnabled(false);
    if (hero.health <= 99)
        for (std::size_t i = 0; i < medicine_buttons.size(); ++i)
            medicine_buttons[i]->setEnabled(hero.money >= shop::medicine_prices[i]);

    if (hero.weapon >= 1 && hero.weapon <= 4)
        weapon_buttons[static_cast<std::size_t>(hero.weapon - 1)]->setEnabled(false);

    label_points_skill->set_caption(points_needed + number(15 * hero.skill_ups - hero.skill_points));
    label_points_level->set_caption(points_needed + number(40 * hero.level - hero.level_points));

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
    const auto r = static_cast<std::size_t>(platform::random(4));
    const Tgame::CHARACTER& hero = game_world.hero;
    const std::int32_t type = game_world.place_map[hero.y][hero.x][hero.district];

    const PlaceTexts* place = type == road ? &road_texts : type == alley ? &alley_texts : nullptr;
    if (!place)
        return;
    show_inside->clear_lines();
    show_inside->add_line(platform::from_win1251(place->heading));
    show_inside->add_line(platform::from_win1251(place->texts[r]));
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
