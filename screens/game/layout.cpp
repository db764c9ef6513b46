// The game screen's window and controls, created in tab order, and the keys that play it.
#include "credits.h"
#include "main_unit.h"
#include "random.h"

// Starts as null, and the constructor below does not assign it. Code that reaches the screen
// through this pointer therefore has to run after the form's address has been stored here.
TMAIN_FORM* MAIN_FORM = nullptr;
// The state that the clock, the fight and the encounters share: their handlers pass it to the
// functions in rules and then show the outcome. It does not belong to the form, so a second
// TMAIN_FORM would go on with the same game instead of starting its own.
Tgame game_world;

namespace {

using enum platform::Kind;
using platform::window;
using S = TMAIN_FORM;
using namespace platform::colours;

// Named by the two group boxes, the two fight buttons and the notebook. The rows inside them give
// a font only where it differs, as the coloured values do with sans.
constexpr platform::Font times{"Times New Roman", 13};
// Goes together with a colour on the infobox values; name_c, nick_c and health_c set neither.
constexpr platform::Font sans{"MS Sans Serif", 11};
// One description for both district pictures, so only their reader_name tells a listener which
// district is meant. If the grid changes its size, this text has to change with it.
constexpr QStringView map_view = u"Вид сверху: дороги, дворы и дома, 10 столбцов и 8 рядов";
// A page row has no member of TMAIN_FORM, so its name is what ties the controls to it: the same
// constant is the name in the page's row and the parent in the rows of its buttons and labels.
// Using one constant for both keeps the two from drifting apart.
constexpr const char* skills = "TabbedNotebook1_page0";
constexpr const char* weapons = "TabbedNotebook1_page1";
constexpr const char* healing = "TabbedNotebook1_page2";

// Keys that no keyboard layout changes (arrows and F-keys), so that they work with a Russian layout
// as with any other. The arrows walk; the fight keys sit in the second group of F-keys, apart from
// the pages' F1 to F3, so that a slip between them never starts a fight. Each button's tooltip names its key.
constexpr platform::Control<S> layout_rows[] = {
    // kind, member, name, parent, {left, top, width, height}, caption, {settings}, handler
    // The map: map_location2 at the bottom, map_location1 over it, hero_pic on top.
    {panel, &S::map_place, "map_place", window, {0, 0, 860, 449}, u"",
     {.tab = 0, .reader_name = u"Карта", .reader_description = u"Район, где стоит герой, и герой на нем"}},
    {picture, &S::map_location2, "map_location2", "map_place", {2, 2, 860, 440}, u"",
     {.hidden = true, .picture = ":/pictures/district2.jpg", .flat_colours = true, .reader_name = u"Карта района 2",
      .reader_description = map_view}},
    {picture, &S::map_location1, "map_location1", "map_place", {2, 2, 860, 440}, u"",
     {.hidden = true, .picture = ":/pictures/district1.jpg", .flat_colours = true, .reader_name = u"Карта района 1",
      .reader_description = map_view}},
    // place_hero_pic adds where the hero stands to the name.
    {picture, &S::hero_pic, "hero_pic", "map_place", {88, 64, 40, 40}, u"",
     {.picture = ":/pictures/hero.bmp", .transparent = true, .fit_picture = true, .reader_name = u"Герой",
      .reader_description = u"Район, дорога или подворотня, ряд и столбец, где стоит герой"}},

    {group_box, &S::navigator, "navigator", window, {0, 448, 105, 97}, u"Управление",
     {.font = times, .tab = 1, .reader_description = u"Шаги героя по карте"}},
    {glyph_button, &S::move_up, "move_up", "navigator", {40, 16, 25, 25}, u"",
     {.tab = 0, .picture = ":/pictures/arrow_up.bmp", .reader_name = u"Вверх", .reader_description = u"Шаг на ряд выше",
      .tip = u"Шаг вверх (стрелка вверх)", .key = Qt::Key_Up},
     &S::move_upClick},
    {glyph_button, &S::move_down, "move_down", "navigator", {40, 64, 25, 25}, u"",
     {.tab = 1, .picture = ":/pictures/arrow_down.bmp", .reader_name = u"Вниз", .reader_description = u"Шаг на ряд ниже",
      .tip = u"Шаг вниз (стрелка вниз)", .key = Qt::Key_Down},
     &S::move_downClick},
    {glyph_button, &S::move_right, "move_right", "navigator", {64, 40, 25, 25}, u"",
     {.tab = 2, .picture = ":/pictures/arrow_right.bmp", .reader_name = u"Вправо",
      .reader_description = u"Шаг на столбец правее", .tip = u"Шаг вправо (стрелка вправо)", .key = Qt::Key_Right},
     &S::move_rightClick},
    {glyph_button, &S::move_left, "move_left", "navigator", {16, 40, 25, 25}, u"",
     {.tab = 3, .picture = ":/pictures/arrow_left.bmp", .reader_name = u"Влево",
      .reader_description = u"Шаг на столбец левее", .tip = u"Шаг влево (стрелка влево)", .key = Qt::Key_Left},
     &S::move_leftClick},

    // The information panel: a heading over each value, which a screen reader reads with its heading
    // and whose every new value it is told.
    {group_box, &S::infobox, "infobox", window, {104, 448, 753, 65}, u"Информация",
     {.font = times, .tab = 2, .reader_description = u"Показатели героя"}},
    {label, &S::Label1, "Label1", "infobox", {8, 16}, u"Имя"},
    {label, &S::name_c, "name_c", "infobox", {8, 32}, u"Имя", {.heading = u"Имя"}},
    {label, &S::Label2, "Label2", "infobox", {112, 16}, u"Кличка"},
    {label, &S::nick_c, "nick_c", "infobox", {112, 32}, u"Имя", {.heading = u"Кличка"}},
    {label, &S::Label3, "Label3", "infobox", {184, 16}, u"Жизнь"},
    {label, &S::health_c, "health_c", "infobox", {184, 32}, u"Имя", {.heading = u"Жизнь"}},
    {label, &S::Label4, "Label4", "infobox", {240, 16}, u"Атака"},
    {label, &S::atack_c, "atack_c", "infobox", {240, 32}, u"Имя", {.font = sans, .colour = blue, .heading = u"Атака"}},
    {label, &S::Label5, "Label5", "infobox", {280, 16}, u"Защита"},
    {label, &S::def_c, "def_c", "infobox", {280, 32}, u"Имя", {.font = sans, .colour = blue, .heading = u"Защита"}},
    {label, &S::Label6, "Label6", "infobox", {336, 16}, u"Деньги"},
    {label, &S::money_c, "money_c", "infobox", {336, 32}, u"Имя", {.font = sans, .colour = maroon, .heading = u"Деньги"}},
    {label, &S::Label7, "Label7", "infobox", {400, 16}, u"Уважение"},
    {label, &S::respect_c, "respect_c", "infobox", {400, 32}, u"Имя",
     {.font = sans, .colour = navy, .heading = u"Уважение"}},
    {label, &S::Label8, "Label8", "infobox", {464, 16}, u"Статус"},
    {label, &S::status_c, "status_c", "infobox", {464, 32}, u"Имя", {.font = sans, .colour = navy, .heading = u"Статус"}},
    {label, &S::Label9, "Label9", "infobox", {520, 16}, u"Опыт"},
    {label, &S::xp_c, "xp_c", "infobox", {520, 32}, u"Имя", {.font = sans, .colour = purple, .heading = u"Опыт"}},
    {label, &S::Label10, "Label10", "infobox", {568, 16}, u"Убил"},
    {label, &S::killes, "killes", "infobox", {568, 32}, u"Имя", {.font = sans, .colour = red, .heading = u"Убил"}},
    {label, &S::Label11, "Label11", "infobox", {608, 16}, u"Уровень"},
    {label, &S::status2_c, "status2_c", "infobox", {608, 32}, u"Имя",
     {.font = sans, .colour = purple, .heading = u"Уровень"}},
    {label, &S::add_at, "add_at", "infobox", {256, 48}, u"+0",
     {.font = sans, .colour = green, .heading = u"Атака от оружия"}},
    {label, &S::add_de, "add_de", "infobox", {304, 48}, u"+0",
     {.font = sans, .colour = green, .heading = u"Защита от оружия"}},

    {memo, &S::show_inside, "show_inside", window, {104, 512, 753, 65}, u"Описание места",
     {.tab = 3, .reader_name = u"Описание места", .reader_description = u"Что видит герой и кто ему встретился"}},
    {button, &S::att_button, "att_button", window, {0, 544, 105, 25}, u"Напасть!",
     {.font = times, .tab = 4, .disabled = true, .reader_description = u"Один обмен ударами с врагом",
      .tip = u"Один обмен ударами (F5)", .key = Qt::Key_F5},
     &S::att_buttonClick},
    {button, &S::auto_but, "auto_but", window, {0, 568, 105, 25}, u"Автобой",
     {.font = times, .tab = 5, .disabled = true, .reader_description = u"Бой с врагом до конца",
      .tip = u"Бой до конца (F6)", .key = Qt::Key_F6},
     &S::auto_butClick},

    // The notebook's pages; each page's key shows it with the focus on its first button that can be pressed.
    {notebook, &S::TabbedNotebook1, "TabbedNotebook1", window, {104, 576, 753, 81}, u"",
     {.font = times, .tab = 6, .reader_name = u"Улучшения, оружие и лечение",
      .reader_description = u"Три страницы: характеристики, оружейная, лечение"}},
    {page, {}, skills, "TabbedNotebook1", {}, u"Характеристики", {.tip = u"Улучшения и уровень (F1)", .key = Qt::Key_F1}},
    {button, &S::upg_at, "upg_at", skills, {0, 4, 113, 25}, u"Улучшить атаку",
     {.tab = 0, .disabled = true, .reader_description = u"Атака +1 за 25 очков"}, &S::upg_atClick},
    {button, &S::upg_def, "upg_def", skills, {120, 4, 113, 25}, u"Улучшить защиту",
     {.tab = 1, .disabled = true, .reader_description = u"Защита +1 за 25 очков"}, &S::upg_defClick},
    {button, &S::upg_lev, "upg_lev", skills, {312, 4, 113, 25}, u"Повысить уровень",
     {.tab = 2, .disabled = true, .reader_description = u"Уровень +1 за 50 очков"}, &S::upg_levClick},
    {label, &S::label_points_skill, "label_points_skill", skills, {0, 32, 157, 15}, u"Нужно очков для открытия: "},
    {label, &S::label_points_level, "label_points_level", skills, {312, 32, 157, 15}, u"Нужно очков для открытия: "},

    // Each shop button is described by the label under it.
    {page, {}, weapons, "TabbedNotebook1", {}, u"Оружейная", {.tip = u"Покупка оружия (F2)", .key = Qt::Key_F2}},
    {label, &S::Label12, "Label12", weapons, {0, 0, 212, 15}, u"Здесь вы можете приобрести оружие:"},
    {button, &S::bue_weapon1, "bue_weapon1", weapons, {0, 16, 89, 17}, u"ЛОМ - 200 руб",
     {.tab = 0, .disabled = true, .reader_description = u"+ 2 Атака"}, &S::bue_weapon1Click},
    {button, &S::bue_weapon2, "bue_weapon2", weapons, {104, 16, 89, 17}, u"ЩИТ - 400 руб",
     {.tab = 1, .disabled = true, .reader_description = u"+ 10 Защита"}, &S::bue_weapon2Click},
    // 16 px wider than drawn: the caption needs 131 px in our Times face; the gap to weapon 4 allows it.
    {button, &S::bue_weapon3, "bue_weapon3", weapons, {208, 16, 137, 17}, u"ПИСТОЛЕТ - 1000 руб ",
     {.tab = 2, .disabled = true, .reader_description = u"+ 20 Атака + 5 защита"}, &S::bue_weapon3Click},
    {button, &S::bue_weapon4, "bue_weapon4", weapons, {352, 16, 129, 17}, u"АВТОМАТ - 2500 руб ",
     {.tab = 3, .disabled = true, .reader_description = u"+ 60 Атака + 10 Защита"}, &S::bue_weapon4Click},
    {label, &S::Label13, "Label13", weapons, {8, 40, 52, 15}, u"+ 2 Атака"},
    {label, &S::Label14, "Label14", weapons, {112, 40, 66, 15}, u"+ 10 Защита"},
    {label, &S::Label15, "Label15", weapons, {208, 40, 119, 15}, u"+ 20 Атака + 5 защита"},
    {label, &S::Label16, "Label16", weapons, {352, 40, 127, 15}, u"+ 60 Атака + 10 Защита"},

    {page, {}, healing, "TabbedNotebook1", {}, u"Лечиться", {.tip = u"Лечение (F3)", .key = Qt::Key_F3}},
    {label, &S::Label17, "Label17", healing, {8, 0, 203, 15}, u"Здесь вы можете залатать свои раны"},
    {button, &S::bue_medecine1, "bue_medecine1", healing, {8, 16, 161, 17}, u"Водка \"Столичная\" - 30 руб",
     {.tab = 0, .disabled = true, .reader_description = u"+35 здоровья"}, &S::bue_medecine1Click},
    {button, &S::bue_medecine2, "bue_medecine2", healing, {176, 16, 185, 17}, u"Водка \"Русский размер\" - 50 руб",
     {.tab = 1, .disabled = true, .reader_description = u"+65 здоровья"}, &S::bue_medecine2Click},
    {button, &S::bue_medecine3, "bue_medecine3", healing, {368, 16, 209, 17}, u"Вызвать скорую помощь - 80 рублей",
     {.tab = 2, .disabled = true, .reader_description = u"+100 здоровья"}, &S::bue_medecine3Click},
    {label, &S::Label18, "Label18", healing, {56, 32, 72, 15}, u"+35 здоровья"},
    {label, &S::Label19, "Label19", healing, {224, 32, 72, 15}, u"+65 здоровья"},
    {label, &S::Label20, "Label20", healing, {432, 32, 78, 15}, u"+100 здоровья"},

    {label, &S::Label21, "Label21", window, {0, 608, 96, 13}, u"Осталось времени"},
    // Read with its heading; a screen reader is told its whole minutes (speech.cpp).
    {label, &S::TIME_MACHINE, "TIME_MACHINE", window, {24, 632, 51, 24}, u"00:00",
     {.font = {"Arial", 20, {.bold = true}}, .heading = u"Осталось времени"}},
    {timer, &S::Timer1, "Timer1", window, {}, u"", {}, &S::Timer1Timer},
    {label, &S::Label22, "Label22", window, {0, 660, 862, 26}, credits_banner,
     {.fixed_size = true, .word_wrap = true, .footer = true}},
};
// Checked while compiling, so a table that well_formed rejects stops the build instead of failing
// when the window opens. When adding rows, keep to the pattern of the table: a parent is either
// window or the name of a row further up, and the tab numbers start again from 0 within each
// parent. Positions count from the parent's corner: move_up at {40, 16} in navigator, itself at
// {0, 448}, lands at x 40, y 464 of the window.
static_assert(platform::well_formed<S>(layout_rows));

} // namespace

// The table has static storage, so a Layout that merely refers to the rows stays valid after this
// returns. It needs no form to exist, since the rows hold pointers to members and not to controls.
platform::Layout<TMAIN_FORM> TMAIN_FORM::layout()
{
    return layout_rows;
}

// The window's own properties come first, then build creates the controls and fills the members
// that the table points at. What follows uses those members and cannot move above build: the width
// limits read label positions, and set_opposites takes the finished buttons. The hooks assigned
// near the end only store calls for later, so constructing the form neither runs FormShow nor
// starts the speech.
TMAIN_FORM::TMAIN_FORM(QWidget* owner)
    : platform::Form(owner)
{
    setObjectName(QStringLiteral("MAIN_FORM"));
    // The size has to agree with the table: the footer label Label22 is 862 wide and, starting at
    // y 660 with a height of 26, ends exactly at 686. Moving the footer or making it taller means
    // changing the height here too.
    set_window(QStringLiteral("Брусвель"), 862, 686, platform::Border::fixed_single, QPalette::Button,
               platform::sans_serif_font(11));
    // The rows name their controls and handlers as members of the class, so build needs this
    // object to apply them to. Before this call, members such as name_c and Label2 have no control
    // behind them.
    platform::build(*this, layout());

    // A name or nick of any length is taken and saved whole; on the panel it ends, cut short with an
    // ellipsis, a few pixels before the next column.
    constexpr int column_gap = 4;
    // Label2 heads the next column. With name_c at x 8 and Label2 at x 112, a name gets 112 - 8 -
    // 4 = 100 pixels. Taking the positions from the controls lets the limit follow when a column
    // is moved in the table.
    name_c->set_max_width(Label2->x() - name_c->x() - column_gap);
    // In the same way a nick gets 184 - 112 - 4 = 68 pixels, up to the heading Label3.
    nick_c->set_max_width(Label3->x() - nick_c->x() - column_gap);

    // FormShow goes first, so whatever it puts on the controls is already there when reader_speech
    // starts. The lambda captures this, as the other hooks do, so none of them may be called once
    // the form is gone.
    on_show = [this] {
        FormShow(this);
        reader_speech.start();
    };
    // Showing and activation are separate events in Qt: a window can be shown without being active
    // yet. That is why tell_start has a hook of its own and is not called from on_show.
    on_activated = [this] { reader_speech.tell_start(); };
    // The sender is passed on, so what is told can depend on the control that was used.
    on_handled = [this](QObject* sender) { reader_speech.tell(sender); };
    on_refused_key = [this](QWidget* control) { reader_speech.refuse(control); };
    // Each walking button belongs to exactly one pair, the vertical one here and the horizontal
    // one in the next call. A button replaced in the table under another member has to be replaced
    // here as well.
    set_opposites(move_up, move_down);
    set_opposites(move_left, move_right);
    // Called once for each form constructed, and not from a click or a tick. Events reach the
    // controls only after the constructor has returned, so random numbers that the rules draw in a
    // handler are drawn after this call.
    rules::randomize_from_clock();
}

// Defaulted here and not inside the class, so the code that destroys the members is generated in
// this file alone, where their complete types have to be known.
TMAIN_FORM::~TMAIN_FORM() = default;
