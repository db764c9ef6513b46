// The game screen's window and controls, created in tab order.
#include <QPalette>
#include <QTabBar>

#include "application.h"
#include "credits.h"
#include "look.h"
#include "main_unit.h"
#include "pictures.h"
#include "random.h"

TMAIN_FORM* MAIN_FORM = nullptr;
Tgame game_world;

namespace {

QFont times_font()
{
    return platform::make_font(QStringLiteral("Times New Roman"), 13);
}

// A value label of the information panel in MS Sans Serif 8 pt and its own colour.
platform::Label* coloured_label(QWidget* parent, const char* name, int left, int top, const QString& caption,
                                const QColor& colour)
{
    auto* label = new platform::Label(parent, name, left, top, 0, 0, QString());
    label->setFont(platform::sans_serif_font(11));
    platform::set_text_colour(label, colour);
    label->set_caption(caption);
    return label;
}

} // namespace

TMAIN_FORM::TMAIN_FORM(QWidget* owner)
    : platform::Form(owner)
{
    setObjectName(QStringLiteral("MAIN_FORM"));
    set_window(QStringLiteral("Брусвель"), 862, 686, platform::Border::fixed_single, platform::colours::button_face(),
               platform::sans_serif_font(11));
    platform::set_text_colour(this, platform::colours::window_text());

    build_map_panel();
    build_navigator();
    build_infobox();
    build_fight_controls();
    build_notebook();
    build_clock_and_credits();
    connect_handlers();
    bind_keys();

    rules::randomize_from_clock();
}

TMAIN_FORM::~TMAIN_FORM() = default;

void TMAIN_FORM::build_map_panel()
{
    map_place = new platform::Panel(this, "map_place", 0, 0, 860, 449);
    map_place->setAccessibleName(QStringLiteral("Карта"));
    map_place->setAccessibleDescription(QStringLiteral("Район, где стоит герой, и герой на нем"));
    const QString map_view = QStringLiteral("Вид сверху: дороги, дворы и дома, 10 столбцов и 8 рядов");
    map_location2 = new platform::Picture(map_place, "map_location2", 2, 2, 860, 440);
    map_location2->set_picture_source(QStringLiteral(":/pictures/district2.jpg"), false, false);
    map_location2->setAccessibleName(QStringLiteral("Карта района 2"));
    map_location2->setAccessibleDescription(map_view);
    map_location2->hide();
    map_location1 = new platform::Picture(map_place, "map_location1", 2, 2, 860, 440);
    map_location1->set_picture_source(QStringLiteral(":/pictures/district1.jpg"), false, false);
    map_location1->setAccessibleName(QStringLiteral("Карта района 1"));
    map_location1->setAccessibleDescription(map_view);
    map_location1->hide();
    // place_hero_pic adds where the hero stands to the name.
    hero_pic = new platform::Picture(map_place, "hero_pic", 88, 64, 40, 40);
    hero_pic->set_picture_source(QStringLiteral(":/pictures/hero.bmp"), true, true);
    hero_pic->setAccessibleName(QStringLiteral("Герой"));
    hero_pic->setAccessibleDescription(QStringLiteral("Район, дорога или подворотня, ряд и столбец, где стоит герой"));
}

void TMAIN_FORM::build_navigator()
{
    navigator = new platform::GroupBox(this, "navigator", 0, 448, 105, 97, QStringLiteral("Управление"));
    navigator->setFont(times_font());
    navigator->setAccessibleDescription(QStringLiteral("Шаги героя по карте"));

    struct Arrow {
        platform::GlyphButton*& button;
        const char* name;
        int left, top;
        const char* glyph;
        QString spoken;
        QString described;
    };
    const Arrow arrows[] = {
        {move_up, "move_up", 40, 16, ":/pictures/arrow_up.bmp", QStringLiteral("Вверх"),
         QStringLiteral("Шаг на ряд выше")},
        {move_down, "move_down", 40, 64, ":/pictures/arrow_down.bmp", QStringLiteral("Вниз"),
         QStringLiteral("Шаг на ряд ниже")},
        {move_right, "move_right", 64, 40, ":/pictures/arrow_right.bmp", QStringLiteral("Вправо"),
         QStringLiteral("Шаг на столбец правее")},
        {move_left, "move_left", 16, 40, ":/pictures/arrow_left.bmp", QStringLiteral("Влево"),
         QStringLiteral("Шаг на столбец левее")},
    };
    for (const Arrow& arrow : arrows) {
        arrow.button = new platform::GlyphButton(navigator, arrow.name, arrow.left, arrow.top, 25, 25, QString(),
                                                 QString::fromLatin1(arrow.glyph));
        arrow.button->setAccessibleName(arrow.spoken);
        arrow.button->setAccessibleDescription(arrow.described);
    }
}

void TMAIN_FORM::build_infobox()
{
    infobox = new platform::GroupBox(this, "infobox", 104, 448, 753, 65, QStringLiteral("Информация"));
    infobox->setFont(times_font());

    const QString design = QStringLiteral("Имя");
    Label1 = new platform::Label(infobox, "Label1", 8, 16, 0, 0, QStringLiteral("Имя"));
    name_c = new platform::Label(infobox, "name_c", 8, 32, 0, 0, design);
    Label2 = new platform::Label(infobox, "Label2", 112, 16, 0, 0, QStringLiteral("Кличка"));
    nick_c = new platform::Label(infobox, "nick_c", 112, 32, 0, 0, design);
    Label3 = new platform::Label(infobox, "Label3", 184, 16, 0, 0, QStringLiteral("Жизнь"));
    health_c = new platform::Label(infobox, "health_c", 184, 32, 0, 0, design);

    using namespace platform::colours;
    Label4 = new platform::Label(infobox, "Label4", 240, 16, 0, 0, QStringLiteral("Атака"));
    atack_c = coloured_label(infobox, "atack_c", 240, 32, design, blue);
    Label5 = new platform::Label(infobox, "Label5", 280, 16, 0, 0, QStringLiteral("Защита"));
    def_c = coloured_label(infobox, "def_c", 280, 32, design, blue);
    Label6 = new platform::Label(infobox, "Label6", 336, 16, 0, 0, QStringLiteral("Деньги"));
    money_c = coloured_label(infobox, "money_c", 336, 32, design, maroon);
    Label7 = new platform::Label(infobox, "Label7", 400, 16, 0, 0, QStringLiteral("Уважение"));
    respect_c = coloured_label(infobox, "respect_c", 400, 32, design, navy);
    Label8 = new platform::Label(infobox, "Label8", 464, 16, 0, 0, QStringLiteral("Статус"));
    status_c = coloured_label(infobox, "status_c", 464, 32, design, navy);
    Label9 = new platform::Label(infobox, "Label9", 520, 16, 0, 0, QStringLiteral("Опыт"));
    xp_c = coloured_label(infobox, "xp_c", 520, 32, design, purple);
    Label10 = new platform::Label(infobox, "Label10", 568, 16, 0, 0, QStringLiteral("Убил"));
    killes = coloured_label(infobox, "killes", 568, 32, design, red);
    Label11 = new platform::Label(infobox, "Label11", 608, 16, 0, 0, QStringLiteral("Уровень"));
    status2_c = coloured_label(infobox, "status2_c", 608, 32, design, purple);

    add_at = coloured_label(infobox, "add_at", 256, 48, QStringLiteral("+0"), green);
    add_de = coloured_label(infobox, "add_de", 304, 48, QStringLiteral("+0"), green);

    // Each value is read with its heading, and a new value is reported to screen readers.
    infobox->setAccessibleDescription(QStringLiteral("Показатели героя"));
    const std::pair<platform::Label*, QString> spoken[] = {
        {name_c, Label1->text()},     {nick_c, Label2->text()},      {health_c, Label3->text()},
        {atack_c, Label4->text()},    {def_c, Label5->text()},       {money_c, Label6->text()},
        {respect_c, Label7->text()},  {status_c, Label8->text()},    {xp_c, Label9->text()},
        {killes, Label10->text()},    {status2_c, Label11->text()},
        {add_at, QStringLiteral("Атака от оружия")}, {add_de, QStringLiteral("Защита от оружия")},
    };
    for (const auto& [value, heading] : spoken)
        value->set_heading(heading);

    // A name or nick of any length is taken and saved whole; on the panel it ends, cut short with an
    // ellipsis, a few pixels before the next column.
    constexpr int column_gap = 4;
    name_c->set_max_width(Label2->x() - name_c->x() - column_gap);
    nick_c->set_max_width(Label3->x() - nick_c->x() - column_gap);
}

void TMAIN_FORM::build_fight_controls()
{
    show_inside = new platform::Memo(this, "show_inside", 104, 512, 753, 65);
    show_inside->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    show_inside->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    show_inside->add_line(QStringLiteral("Описание места"));
    show_inside->setAccessibleName(QStringLiteral("Описание места"));
    show_inside->setAccessibleDescription(QStringLiteral("Что видит герой и кто ему встретился"));

    att_button = new platform::Button(this, "att_button", 0, 544, 105, 25, QStringLiteral("Напасть!"));
    att_button->setFont(times_font());
    att_button->setAccessibleDescription(QStringLiteral("Один обмен ударами с врагом"));
    att_button->setEnabled(false);
    auto_but = new platform::Button(this, "auto_but", 0, 568, 105, 25, QStringLiteral("Автобой"));
    auto_but->setFont(times_font());
    auto_but->setAccessibleDescription(QStringLiteral("Бой с врагом до конца"));
    auto_but->setEnabled(false);
}

void TMAIN_FORM::build_notebook()
{
    TabbedNotebook1 = new platform::TabbedNotebook(this, "TabbedNotebook1", 104, 576, 753, 81);
    TabbedNotebook1->setFont(times_font());
    TabbedNotebook1->tabs()->setFont(platform::sans_serif_font(11));
    QPalette tab_colours = TabbedNotebook1->tabs()->palette();
    tab_colours.setColor(QPalette::ButtonText, platform::colours::button_text());
    TabbedNotebook1->tabs()->setPalette(tab_colours);
    TabbedNotebook1->setAccessibleName(QStringLiteral("Улучшения, оружие и лечение"));
    TabbedNotebook1->setAccessibleDescription(QStringLiteral("Три страницы: характеристики, оружейная, лечение"));

    QWidget* skills = TabbedNotebook1->add_page(QStringLiteral("Характеристики"));
    upg_at = new platform::Button(skills, "upg_at", 0, 4, 113, 25, QStringLiteral("Улучшить атаку"));
    upg_def = new platform::Button(skills, "upg_def", 120, 4, 113, 25, QStringLiteral("Улучшить защиту"));
    upg_lev = new platform::Button(skills, "upg_lev", 312, 4, 113, 25, QStringLiteral("Повысить уровень"));
    label_points_skill =
        new platform::Label(skills, "label_points_skill", 0, 32, 157, 15, QStringLiteral("Нужно очков для открытия: "));
    label_points_level =
        new platform::Label(skills, "label_points_level", 312, 32, 157, 15, QStringLiteral("Нужно очков для открытия: "));

    QWidget* weapons = TabbedNotebook1->add_page(QStringLiteral("Оружейная"));
    Label12 = new platform::Label(weapons, "Label12", 0, 0, 212, 15, QStringLiteral("Здесь вы можете приобрести оружие:"));
    bue_weapon1 = new platform::Button(weapons, "bue_weapon1", 0, 16, 89, 17, QStringLiteral("ЛОМ - 200 руб"));
    bue_weapon2 = new platform::Button(weapons, "bue_weapon2", 104, 16, 89, 17, QStringLiteral("ЩИТ - 400 руб"));
    // 16 px wider than drawn: the caption needs 131 px in our Times face; the gap to weapon 4 allows it.
    bue_weapon3 = new platform::Button(weapons, "bue_weapon3", 208, 16, 137, 17, QStringLiteral("ПИСТОЛЕТ - 1000 руб "));
    bue_weapon4 = new platform::Button(weapons, "bue_weapon4", 352, 16, 129, 17, QStringLiteral("АВТОМАТ - 2500 руб "));
    Label13 = new platform::Label(weapons, "Label13", 8, 40, 52, 15, QStringLiteral("+ 2 Атака"));
    Label14 = new platform::Label(weapons, "Label14", 112, 40, 66, 15, QStringLiteral("+ 10 Защита"));
    Label15 = new platform::Label(weapons, "Label15", 208, 40, 119, 15, QStringLiteral("+ 20 Атака + 5 защита"));
    Label16 = new platform::Label(weapons, "Label16", 352, 40, 127, 15, QStringLiteral("+ 60 Атака + 10 Защита"));

    QWidget* healing = TabbedNotebook1->add_page(QStringLiteral("Лечиться"));
    Label17 = new platform::Label(healing, "Label17", 8, 0, 203, 15, QStringLiteral("Здесь вы можете залатать свои раны"));
    bue_medecine1 =
        new platform::Button(healing, "bue_medecine1", 8, 16, 161, 17, QStringLiteral("Водка \"Столичная\" - 30 руб"));
    bue_medecine2 =
        new platform::Button(healing, "bue_medecine2", 176, 16, 185, 17, QStringLiteral("Водка \"Русский размер\" - 50 руб"));
    bue_medecine3 =
        new platform::Button(healing, "bue_medecine3", 368, 16, 209, 17, QStringLiteral("Вызвать скорую помощь - 80 рублей"));
    Label18 = new platform::Label(healing, "Label18", 56, 32, 72, 15, QStringLiteral("+35 здоровья"));
    Label19 = new platform::Label(healing, "Label19", 224, 32, 72, 15, QStringLiteral("+65 здоровья"));
    Label20 = new platform::Label(healing, "Label20", 432, 32, 78, 15, QStringLiteral("+100 здоровья"));

    // What each button buys; the shop buttons are described by the labels under them.
    const std::pair<platform::Button*, QString> described[] = {
        {upg_at, QStringLiteral("Атака +1 за 25 очков")},
        {upg_def, QStringLiteral("Защита +1 за 25 очков")},
        {upg_lev, QStringLiteral("Уровень +1 за 50 очков")},
        {bue_weapon1, Label13->text()},
        {bue_weapon2, Label14->text()},
        {bue_weapon3, Label15->text()},
        {bue_weapon4, Label16->text()},
        {bue_medecine1, Label18->text()},
        {bue_medecine2, Label19->text()},
        {bue_medecine3, Label20->text()},
    };
    for (const auto& [button, description] : described) {
        button->setAccessibleDescription(description);
        button->setEnabled(false);
    }
    TabbedNotebook1->set_current_page(0);
}

void TMAIN_FORM::build_clock_and_credits()
{
    Label21 = new platform::Label(this, "Label21", 0, 608, 96, 13, QStringLiteral("Осталось времени"));
    TIME_MACHINE = new platform::Label(this, "TIME_MACHINE", 24, 632, 51, 24, QString());
    TIME_MACHINE->setFont(platform::make_font(QStringLiteral("Arial"), 20, {.bold = true}));
    TIME_MACHINE->set_caption(QStringLiteral("00:00"));
    // Read with its heading; the clock reports only its whole minutes to screen readers (Timer1Timer).
    TIME_MACHINE->set_heading(Label21->text(), false);
    Timer1 = new platform::Timer(this, "Timer1", [this] { Timer1Timer(Timer1); });

    Label22 = new platform::Label(this, "Label22", 0, 660, 862, 26, credits_banner(), false);
    Label22->setWordWrap(true);
}

void TMAIN_FORM::connect_handlers()
{
    on_show = [this] { FormShow(this); };
    on_close = [this] { FormClose(this); };

    using Handler = void (TMAIN_FORM::*)(QObject*);
    const std::pair<QAbstractButton*, Handler> clicks[] = {
        {move_up, &TMAIN_FORM::move_upClick},
        {move_down, &TMAIN_FORM::move_downClick},
        {move_left, &TMAIN_FORM::move_leftClick},
        {move_right, &TMAIN_FORM::move_rightClick},
        {att_button, &TMAIN_FORM::att_buttonClick},
        {auto_but, &TMAIN_FORM::auto_butClick},
        {upg_at, &TMAIN_FORM::upg_atClick},
        {upg_def, &TMAIN_FORM::upg_defClick},
        {upg_lev, &TMAIN_FORM::upg_levClick},
        {bue_weapon1, &TMAIN_FORM::bue_weapon1Click},
        {bue_weapon2, &TMAIN_FORM::bue_weapon2Click},
        {bue_weapon3, &TMAIN_FORM::bue_weapon3Click},
        {bue_weapon4, &TMAIN_FORM::bue_weapon4Click},
        {bue_medecine1, &TMAIN_FORM::bue_medecine1Click},
        {bue_medecine2, &TMAIN_FORM::bue_medecine2Click},
        {bue_medecine3, &TMAIN_FORM::bue_medecine3Click},
    };
    for (const auto& [button, handler] : clicks)
        platform::on_click(button, [this, button, handler] { (this->*handler)(button); });
}

void TMAIN_FORM::FormClose(QObject*)
{
    platform::application()->terminate();
}
