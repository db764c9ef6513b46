// The game screen as created, against its layout table and in what no table states (captions that
// fit, the tab order, pictures, the notebook), its four refresh operations and the start of a game (FormShow).
#include <QApplication>
#include <QFontMetrics>
#include <QTabBar>
#include <memory>

#include "game_test_support.h"
#include "layout_checks.h"
#include "look.h"
#include "test_main.h"

using namespace game_test;

namespace {

const QString points_needed = QStringLiteral("Нужно очков для открытия: ");

} // namespace

class GameLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void controls_match_the_layout_data()
    {
        QTest::addColumn<int>("row");
        const platform::Layout<TMAIN_FORM> layout = TMAIN_FORM::layout();
        for (std::size_t i = 0; i < layout.size(); ++i)
            QTest::newRow(layout[i].name) << static_cast<int>(i);
    }

    // Every control is built as the screen's layout table has it: of its kind, in its parent at its
    // place, with its caption, font, colour, state, picture, what a screen reader says, tooltip and
    // key; labels take the size of their caption.
    void controls_match_the_layout()
    {
        QFETCH(int, row);
        TMAIN_FORM screen(nullptr);
        layout_checks::check(screen, TMAIN_FORM::layout()[static_cast<std::size_t>(row)]);
    }

    // The window: caption, fixed client size, button-face background and the default font;
    // the three empty strings, the timer at rest and the notebook's pages, with tabs in the window's font.
    void window_and_notebook_match_the_layout()
    {
        TMAIN_FORM screen(nullptr);
        QCOMPARE(screen.windowTitle(), QStringLiteral("Брусвель"));
        QCOMPARE(screen.size(), QSize(862, 686));
        QCOMPARE(screen.minimumSize(), QSize(862, 686));
        QCOMPARE(screen.maximumSize(), QSize(862, 686));
        QCOMPARE(screen.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
        QCOMPARE(screen.font(), platform::sans_serif_font(11));  // the screens' own, not the dialogs'
        QVERIFY(screen.work_line.empty() && screen.entered_name.empty() && screen.entered_nick.empty());

        QCOMPARE(screen.Timer1->interval(), 1000);
        QVERIFY(!screen.Timer1->isActive());

        platform::TabbedNotebook* notebook = screen.TabbedNotebook1;
        QCOMPARE(notebook->tabs()->font().family(), platform::sans_serif_font(11).family());
        QCOMPARE(notebook->tabs()->font().pixelSize(), 11);
        QCOMPARE(notebook->tabs()->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        QCOMPARE(notebook->page_count(), 3);
        QCOMPARE(notebook->tabs()->tabText(0), QStringLiteral("Характеристики"));
        QCOMPARE(notebook->tabs()->tabText(1), QStringLiteral("Оружейная"));
        QCOMPARE(notebook->tabs()->tabText(2), QStringLiteral("Лечиться"));
        QCOMPARE(notebook->current_page(), 0);
        for (int page = 0; page < 3; ++page)
            QCOMPARE(notebook->page(page)->mapTo(notebook, QPoint(0, 0)), QPoint(4, 24));
    }

    // The pictures are stacked district 2, district 1, hero from the bottom up; the hero's black
    // ground is transparent; each arrow carries a glyph and a name a screen reader can say.
    void pictures_and_arrows()
    {
        TMAIN_FORM screen(nullptr);
        QList<QWidget*> stack;
        for (QObject* child : screen.map_place->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                stack << widget;
        QCOMPARE(stack, (QList<QWidget*>{screen.map_location2, screen.map_location1, screen.hero_pic}));

        QCOMPARE(screen.map_location1->picture().deviceIndependentSize().toSize(), QSize(860, 440));
        QCOMPARE(screen.map_location2->picture().deviceIndependentSize().toSize(), QSize(860, 440));
        const QImage hero = screen.hero_pic->picture().toImage();
        QCOMPARE(screen.hero_pic->picture().deviceIndependentSize().toSize(), QSize(40, 40));
        QCOMPARE(hero.pixelColor(0, hero.height() - 1).alpha(), 0);

        const std::pair<QAbstractButton*, QString> arrows[] = {
            {screen.move_up, QStringLiteral("Вверх")},
            {screen.move_down, QStringLiteral("Вниз")},
            {screen.move_left, QStringLiteral("Влево")},
            {screen.move_right, QStringLiteral("Вправо")},
        };
        for (const auto& [button, spoken] : arrows) {
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->accessibleName(), spoken);
        }
    }

    // Every caption fits inside its button, and the credits fit their two lines.
    void captions_fit_their_controls()
    {
        TMAIN_FORM screen(nullptr);
        for (QPushButton* button : screen.findChildren<QPushButton*>()) {
            const int needed = button->fontMetrics().horizontalAdvance(button->text().trimmed());
            QVERIFY2(needed <= button->width() - 4, qPrintable(button->objectName()));
        }
        const QRect credits = screen.Label22->fontMetrics().boundingRect(
            QRect(0, 0, screen.Label22->width(), 1000), Qt::TextWordWrap, screen.Label22->text());
        QVERIFY(credits.height() <= screen.Label22->height());
    }

    // Tab moves through the arrows (up, down, right, left), the memo, the fight buttons and the notebook.
    void tab_order()
    {
        TMAIN_FORM screen(nullptr);
        QStringList chain;
        for (QWidget* widget = screen.nextInFocusChain(); widget != &screen; widget = widget->nextInFocusChain())
            if ((widget->focusPolicy() & Qt::TabFocus) && !widget->isHidden())
                chain << widget->objectName();
        const QStringList expected = {
            "move_up", "move_down", "move_right", "move_left", "show_inside", "att_button", "auto_but",
            "TabbedNotebook1_tabs", "upg_at", "upg_def", "upg_lev", "bue_weapon1", "bue_weapon2", "bue_weapon3",
            "bue_weapon4", "bue_medecine1", "bue_medecine2", "bue_medecine3",
        };
        QCOMPARE(chain, expected);
    }

    // show_stats writes the hero's own values, the title and the weapon bonuses in plain decimal.
    void show_stats_writes_the_hero()
    {
        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.name = "Сёма"_w;
        hero.nick = ""_w;
        hero.health = -7;
        hero.attack = 12;
        hero.defence = 9;
        hero.money = 2500;
        hero.respect = 41;
        hero.title = "Браток"_w;
        hero.xp = 1234;
        hero.level = 14;
        hero.weapon_attack = 60;
        hero.weapon_defence = 10;
        game_world.kills = 17;
        MAIN_FORM->show_stats();

        const std::pair<platform::Label*, QString> expected[] = {
            {MAIN_FORM->name_c, QStringLiteral("Сёма")},  {MAIN_FORM->nick_c, QString()},
            {MAIN_FORM->health_c, QStringLiteral("-7")},  {MAIN_FORM->atack_c, QStringLiteral("12")},
            {MAIN_FORM->def_c, QStringLiteral("9")},      {MAIN_FORM->money_c, QStringLiteral("2500")},
            {MAIN_FORM->respect_c, QStringLiteral("41")}, {MAIN_FORM->status_c, QStringLiteral("Браток")},
            {MAIN_FORM->xp_c, QStringLiteral("1234")},    {MAIN_FORM->status2_c, QStringLiteral("14")},
            {MAIN_FORM->killes, QStringLiteral("17")},    {MAIN_FORM->add_at, QStringLiteral("+60")},
            {MAIN_FORM->add_de, QStringLiteral("+10")},
        };
        for (const auto& [label, text] : expected)
            QCOMPARE(label->text(), text);

        hero.weapon_attack = 0;
        hero.weapon_defence = 0;
        MAIN_FORM->show_stats();
        QCOMPARE(MAIN_FORM->add_at->text(), QStringLiteral("+0"));
        QCOMPARE(MAIN_FORM->add_de->text(), QStringLiteral("+0"));
    }

    void place_hero_pic_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("column 1, row 1") << 1 << 1 << QPoint(6, 0);
        QTest::newRow("start cell") << 3 << 2 << QPoint(178, 55);
        QTest::newRow("column 9, row 8") << 9 << 8 << QPoint(694, 385);
        QTest::newRow("column 10, row 7") << 10 << 7 << QPoint(780, 330);
    }

    // The hero picture stands 4 px right of and 2 px above its cell on the map.
    void place_hero_pic()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QPoint, position);
        new_game();
        put_hero(x, y, 2);
        QCOMPARE(MAIN_FORM->hero_pic->pos(), position);
    }

    void move_buttons_data()
    {
        QTest::addColumn<int>("district");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("moves");
        QTest::newRow("start cell") << 1 << 3 << 2 << "UDLR";
        QTest::newRow("link end in district 1") << 1 << 1 << 7 << "U-LR";
        QTest::newRow("link end in district 2") << 2 << 10 << 7 << "--LR";
        QTest::newRow("district 1, column 1, row 5") << 1 << 1 << 5 << "-D-R";
        QTest::newRow("district 2, column 9, row 8") << 2 << 9 << 8 << "U-L-";
        QTest::newRow("district 2, top left corner") << 2 << 1 << 1 << "-D-R";
    }

    // A move button is enabled exactly when its cell is walkable, and at the two link ends also off the map.
    void move_buttons()
    {
        QFETCH(int, district);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(QString, moves);
        new_game();
        put_hero(x, y, district);
        QCOMPARE(move_mask(), moves);
    }

    // On every walkable edge cell of both districts the button pointing off the grid is disabled,
    // except left at column 1, row 7 of district 1 and right at column 10, row 7 of district 2.
    void edge_buttons_never_lead_off_the_grid()
    {
        new_game();
        for (int district = 1; district <= 2; ++district)
            for (int y = 1; y <= 8; ++y)
                for (int x = 1; x <= 10; ++x) {
                    if (game_world.place_map[y][x][district] == no_way)
                        continue;
                    put_hero(x, y, district);
                    const QString cell = QStringLiteral("district %1, column %2, row %3").arg(district).arg(x).arg(y);
                    if (y == 1)
                        QVERIFY2(!MAIN_FORM->move_up->isEnabled(), qPrintable(cell));
                    if (y == 8)
                        QVERIFY2(!MAIN_FORM->move_down->isEnabled(), qPrintable(cell));
                    if (x == 1)
                        QVERIFY2(MAIN_FORM->move_left->isEnabled() == (y == 7 && district == 1), qPrintable(cell));
                    if (x == 10)
                        QVERIFY2(MAIN_FORM->move_right->isEnabled() == (y == 7 && district == 2), qPrintable(cell));
                }
    }

    void upgrade_buttons_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("level_points");
        QTest::addColumn<int>("skill_ups");
        QTest::addColumn<int>("skill_points");
        QTest::addColumn<bool>("level_up");
        QTest::addColumn<QString>("level_label");  // "shown 1": shown, ending in 1
        QTest::addColumn<bool>("skill_up");
        QTest::addColumn<QString>("skill_label");
        QTest::newRow("40 points at level 1") << 1 << 40 << 1 << 0 << true << "hidden 0" << false << "shown 15";
        QTest::newRow("39 points at level 1") << 1 << 39 << 1 << 0 << false << "shown 1" << false << "shown 15";
        QTest::newRow("14 skill points") << 1 << 0 << 1 << 14 << false << "shown 40" << false << "shown 1";
        QTest::newRow("15 skill points") << 1 << 0 << 1 << 15 << false << "shown 40" << true << "hidden 0";
        QTest::newRow("second upgrade needs 30") << 1 << 0 << 2 << 29 << false << "shown 40" << false << "shown 1";
        QTest::newRow("points to spare") << 2 << 136 << 2 << 136 << true << "hidden -56" << true << "hidden -106";
        QTest::newRow("negative balances") << 2 << -10 << 2 << -10 << false << "shown 90" << false << "shown 40";
    }

    // Upgrades and level-ups are enabled by the points; each label tells the points still needed,
    // rewritten whether it is shown or not.
    void upgrade_buttons()
    {
        QFETCH(int, level);
        QFETCH(int, level_points);
        QFETCH(int, skill_ups);
        QFETCH(int, skill_points);
        QFETCH(bool, level_up);
        QFETCH(QString, level_label);
        QFETCH(bool, skill_up);
        QFETCH(QString, skill_label);

        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.level = level;
        hero.level_points = level_points;
        hero.skill_ups = skill_ups;
        hero.skill_points = skill_points;
        MAIN_FORM->update_controls();

        auto label_state = [](platform::Label* label) {
            return (label->isHidden() ? QStringLiteral("hidden ") : QStringLiteral("shown "))
                + label->text().mid(points_needed.size());
        };
        QCOMPARE(MAIN_FORM->upg_lev->isEnabled(), level_up);
        QVERIFY(MAIN_FORM->label_points_level->text().startsWith(points_needed));
        QCOMPARE(label_state(MAIN_FORM->label_points_level), level_label);
        QCOMPARE(MAIN_FORM->upg_at->isEnabled(), skill_up);
        QCOMPARE(MAIN_FORM->upg_def->isEnabled(), skill_up);
        QVERIFY(MAIN_FORM->label_points_skill->text().startsWith(points_needed));
        QCOMPARE(label_state(MAIN_FORM->label_points_skill), skill_label);
    }

    void shop_buttons_data()
    {
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("weapon");
        QTest::addColumn<QString>("weapons");
        QTest::addColumn<QString>("medicines");
        QTest::newRow("money 200") << 200 << 100 << 0 << "1---" << "---";
        QTest::newRow("money 200, holding weapon 1") << 200 << 100 << 1 << "----" << "---";
        QTest::newRow("money 199") << 199 << 100 << 0 << "----" << "---";
        QTest::newRow("money 5000, holding weapon 2") << 5000 << 100 << 2 << "1-34" << "---";
        QTest::newRow("money 2500, holding weapon 4") << 2500 << 100 << 4 << "123-" << "---";
        QTest::newRow("health 100, rich") << 99999 << 100 << 0 << "1234" << "---";
        QTest::newRow("health 104, rich") << 99999 << 104 << 0 << "1234" << "---";
        QTest::newRow("health 99, money 30") << 30 << 99 << 0 << "----" << "1--";
        QTest::newRow("health 99, money 79") << 79 << 99 << 0 << "----" << "12-";
        QTest::newRow("health 99, money 80") << 80 << 99 << 0 << "----" << "123";
        QTest::newRow("health -5, money 29") << 29 << -5 << 0 << "----" << "---";
    }

    // Weapons are enabled by their price except the one held; healing only below 100 health.
    // Each row follows a call that had enabled everything, so nothing stale survives.
    void shop_buttons()
    {
        QFETCH(int, money);
        QFETCH(int, health);
        QFETCH(int, weapon);
        QFETCH(QString, weapons);
        QFETCH(QString, medicines);

        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.money = 99999;
        hero.health = 1;
        MAIN_FORM->update_controls();
        QCOMPARE(weapon_mask(), QStringLiteral("1234"));
        QCOMPARE(medicine_mask(), QStringLiteral("123"));

        hero.money = money;
        hero.health = health;
        hero.weapon = weapon;
        MAIN_FORM->update_controls();
        QCOMPARE(weapon_mask(), weapons);
        QCOMPARE(medicine_mask(), medicines);
    }

    // The map of the hero's district is shown and the other hidden; any other district changes neither.
    void map_follows_the_district()
    {
        new_game();
        put_hero(10, 7, 2);
        QVERIFY(MAIN_FORM->map_location1->isHidden() && !MAIN_FORM->map_location2->isHidden());
        put_hero(1, 7, 1);
        QVERIFY(!MAIN_FORM->map_location1->isHidden() && MAIN_FORM->map_location2->isHidden());
        put_hero(3, 2, 3);
        QVERIFY(!MAIN_FORM->map_location1->isHidden() && MAIN_FORM->map_location2->isHidden());
    }

    void describe_place_data()
    {
        QTest::addColumn<int>("x");  // district 1, row 2: "#.=.===..="
        QTest::addColumn<int>("draw");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("text");
        QTest::newRow("road 0") << 3 << 0 << "Дорога..."
                                << "Сейчас уже поздняя ночь и машины не катаються - район тихий. Но правда до сих пор можно "
                                   "ощутить запах сгоревшего бензина";
        QTest::newRow("road 1") << 3 << 1 << "Дорога..."
                                << "На дароге нет машин. У обочины валяються боковые зеркала - явный признак недавней аварии";
        QTest::newRow("road 2") << 5 << 6 << "Дорога..."
                                << "Недалеко проехала машина. Этого не было видно, но звук стоял наверно на весь город";
        QTest::newRow("road 3") << 7 << 3 << "Дорога..."
                                << "Какие - то воришки только что ограбили чью-то тачку. Вам стало обидно, что вы опоздали";
        QTest::newRow("alley 0") << 2 << 0 << "Подворотня..."
                                 << "Из одного окна доносятся бранные слова - кто-то разбил окно в этой квартире и ограбил ее.";
        QTest::newRow("alley 1") << 4 << 1 << "Подворотня..."
                                 << "Прямо перед вашим приходом здесь были какие - то хулиганы. Они перевернули мусорный бачок. ";
        QTest::newRow("alley 2") << 8 << 2 << "Подворотня..."
                                 << "Людям не дают покоя! Только что какой - то порядочный граждонин убегал от гопника";
        QTest::newRow("alley 3") << 9 << 2147483647 << "Подворотня..."
                                 << "Жестокие парни живут на этой улице... В углу валяеться бездыханное тело какого-то человека";
    }

    // describe_place replaces the memo with the heading of the place type and the text drawn by random(4).
    void describe_place()
    {
        QFETCH(int, x);
        QFETCH(int, draw);
        QFETCH(QString, heading);
        QFETCH(QString, text);
        new_game();
        put_hero(x, 2, 1);
        MAIN_FORM->show_inside->add_line(QStringLiteral("an earlier line"));
        rules::script_random({draw});
        const auto draws = rules::random_draws();
        MAIN_FORM->describe_place();
        QCOMPARE(rules::random_draws() - draws, 1);
        QCOMPARE(MAIN_FORM->show_inside->lines(), (QStringList{heading, text}));
    }

    // On a cell of type 0 the memo stays as it was, but the random number is drawn all the same.
    void describe_place_on_no_way()
    {
        new_game();
        put_hero(1, 2, 1);
        MAIN_FORM->show_inside->add_line(QStringLiteral("kept"));
        const auto draws = rules::random_draws();
        MAIN_FORM->describe_place();
        QCOMPARE(rules::random_draws() - draws, 1);
        QCOMPARE(MAIN_FORM->show_inside->lines(), QStringList{QStringLiteral("kept")});
    }

    // Showing the screen starts a new game with the typed (here empty) name and nick, describes the
    // start road without an enemy, shows 00:000 on the clock and starts the timer.
    void showing_the_screen_starts_a_game()
    {
        game_world.hero.x = 7;
        game_world.kills = 5;
        MAIN_FORM->show_inside->add_line(QStringLiteral("old"));
        MAIN_FORM->entered_name.clear();
        MAIN_FORM->entered_nick.clear();
        rules::script_random({2});

        MAIN_FORM->show();
        const auto stop = qScopeGuard([] {
            MAIN_FORM->Timer1->set_enabled(false);
            MAIN_FORM->hide();
        });

        QCOMPARE(game_world.kills, 0);
        QCOMPARE(game_world.minutes_left, 5);
        QCOMPARE(game_world.hero.name, std::string());
        QCOMPARE(game_world.hero.nick, std::string());
        QCOMPARE(game_world.hero.title, std::string("Барыга"_w));
        QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), QStringLiteral("00:000"));
        QVERIFY(MAIN_FORM->Timer1->isActive());
        QCOMPARE(MAIN_FORM->name_c->text(), QString());
        QCOMPARE(MAIN_FORM->nick_c->text(), QString());
        QCOMPARE(MAIN_FORM->health_c->text(), QStringLiteral("100"));
        QCOMPARE(MAIN_FORM->status_c->text(), QStringLiteral("Барыга"));
        QCOMPARE(MAIN_FORM->killes->text(), QStringLiteral("0"));
        QCOMPARE(MAIN_FORM->hero_pic->pos(), QPoint(178, 55));
        QVERIFY(!MAIN_FORM->map_location1->isHidden() && MAIN_FORM->map_location2->isHidden());
        QCOMPARE(move_mask(), QStringLiteral("UDLR"));
        QCOMPARE(fight_mask(), QStringLiteral("--NM"));
        QCOMPARE(weapon_mask() + medicine_mask(), QStringLiteral("-------"));
        QCOMPARE(MAIN_FORM->show_inside->lines(),
                 (QStringList{QStringLiteral("Дорога..."),
                              QStringLiteral("Недалеко проехала машина. Этого не было видно, но звук стоял наверно на весь город")}));
    }
};

BRUSVEL_TEST_MAIN(GameLayoutTest)
#include "layout_test.moc"
