// What a screen reader is told on the game screen besides what it reads of the controls: after each
// handler, every change a sighted player sees in one message, in a fixed order (the place, the
// description's new lines, the blows, a victory, the panel's values, the clock's minute); the page
// a page key shows; why a key does nothing; and with each disabled button's name, why it is disabled.
#include "announce.h"
#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

QStringList heard;

QWidget* control(const QString& name)
{
    return MAIN_FORM->findChild<QWidget*>(name);
}

void press(int key)
{
    QTest::keyClick(MAIN_FORM->windowHandle(), Qt::Key(key));
}

// A new game with the hero on the cell, told to the reader as it stands: only what follows is heard.
void start_at(int x, int y, int district)
{
    new_game();
    put_hero(x, y, district);
    MAIN_FORM->TabbedNotebook1->set_current_page(0);
    MAIN_FORM->move_up->setFocus(Qt::OtherFocusReason);
    MAIN_FORM->reader_speech.start();
    heard.clear();
}

// An announced enemy of level 2 in slot `kills`, the hero in the alley at column 4, row 2, in a new
// game told to the reader as it stands.
Tgame::CHARACTER& face_enemy(int health, int money = 0)
{
    start_at(4, 2, 1);
    Tgame::CHARACTER& enemy = game_test::face_enemy(2, health, 6, 2, money);
    MAIN_FORM->reader_speech.start();
    return enemy;
}

} // namespace

class GameSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
        platform::set_announcement_listener([](QWidget* window, const QString& message) {
            QCOMPARE(window, MAIN_FORM);
            heard << message;
        });
        MAIN_FORM->show();
        MAIN_FORM->Timer1->set_enabled(false);
        // The screen's own start is told at its first activation, before the tests.
        MAIN_FORM->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(MAIN_FORM));
        QCoreApplication::processEvents();
    }

    void steps_data()
    {
        QTest::addColumn<QList<int>>("from");  // x, y, district
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("draws");
        QTest::addColumn<QString>("told");
        QTest::newRow("onto a road, nobody there")
            << QList<int>{3, 2, 1} << "move_up" << QList<int>{0, 2}
            << "Район 1, дорога, ряд 1, столбец 3. Сейчас уже поздняя ночь и машины не катаються - район тихий. Но "
               "правда до сих пор можно ощутить запах сгоревшего бензина.";
        // Alley text 1, then an enemy of level 3 drawn from row 0 of the name tables.
        QTest::newRow("into an alley, an enemy there")
            << QList<int>{3, 2, 1} << "move_right" << QList<int>{1, 0, 0, 0, 1, 8, 1, 0, 50}
            << "Район 1, подворотня, ряд 2, столбец 4. Прямо перед вашим приходом здесь были какие - то хулиганы. "
               "Они перевернули мусорный бачок. Тут ошивается Барыга 3 уровня с 92 жизни, 4 атаки, 5 защиты. Имя: "
               "Лев Шмыгин Прозвище: Tusk.";
        QTest::newRow("over the link into district 2")
            << QList<int>{1, 7, 1} << "move_left" << QList<int>{2, 2}
            << "Район 2, дорога, ряд 7, столбец 10. Недалеко проехала машина. Этого не было видно, но звук стоял "
               "наверно на весь город.";
    }

    // A step tells the hero's new place, then the description's lines but for the heading, which
    // repeats the place's kind, with the enemy met among them.
    void steps()
    {
        QFETCH(QList<int>, from);
        QFETCH(QString, button);
        QFETCH(QList<int>, draws);
        QFETCH(QString, told);
        start_at(from[0], from[1], from[2]);
        rules::script_random(std::vector<std::int32_t>(draws.begin(), draws.end()));
        static_cast<QAbstractButton*>(control(button))->click();
        QCOMPARE(heard, QStringList{told});
    }

    void fights_data()
    {
        QTest::addColumn<int>("enemy_health");
        QTest::addColumn<QStringList>("keys");  // F5 and F6
        QTest::addColumn<QStringList>("told");  // one message a key
        // The enemy strikes 6 / 3 = 2, the hero 4 / 2 = 2; the enemy of level 2 carries 40 roubles.
        QTest::newRow("a blow") << 10 << QStringList{"F5"}
                                << QStringList{"Враг ударил вас на 2, у вас 98 жизни. Вы ударили врага на 2, у него "
                                               "8 жизни."};
        QTest::newRow("a blow that fells the enemy")
            << 2 << QStringList{"F5"}
            << QStringList{"Враг ударил вас на 2, у вас 98 жизни. Вы ударили врага на 2, у него 0 жизни. Победа! "
                           "Деньги 130 (+40), уважение 2 (+2), опыт 24 (+24), убил 1 (+1)."};
        QTest::newRow("a blow, then the automatic fight")
            << 10 << QStringList{"F5", "F6"}
            << QStringList{"Враг ударил вас на 2, у вас 98 жизни. Вы ударили врага на 2, у него 8 жизни.",
                           "Автобой: вы потеряли 8 жизни, у вас 90; враг потерял 8, у него 0. Победа! Деньги 130 "
                           "(+40), уважение 2 (+2), опыт 24 (+24), убил 1 (+1)."};
    }

    // A blow tells who struck whom and both healths; the automatic fight what it cost both sides;
    // a victory what it won, as the panel's values that changed with how much they changed.
    void fights()
    {
        QFETCH(int, enemy_health);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, told);
        face_enemy(enemy_health, 40);
        for (const QString& key : keys)
            press(key == QLatin1String("F5") ? Qt::Key_F5 : Qt::Key_F6);
        QCOMPARE(heard, told);
    }

    void notebook_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("hero");  // health, money, skill points, level points, level
        QTest::addColumn<QString>("told");
        QTest::newRow("attack") << "upg_at" << QList<int>{100, 90, 15, 0, 1} << "Атака 5 (+1).";
        QTest::newRow("a level with a new title") << "upg_lev" << QList<int>{100, 90, 0, 170, 3}
                                                  << "Статус Воришка, уровень 4 (+1).";
        QTest::newRow("the crowbar") << "bue_weapon1" << QList<int>{100, 500, 0, 0, 1}
                                     << "Деньги 300 (-200), атака от оружия +2.";
        QTest::newRow("the pistol") << "bue_weapon3" << QList<int>{100, 1000, 0, 0, 1}
                                    << "Деньги 0 (-1000), атака от оружия +20, защита от оружия +5.";
        QTest::newRow("vodka") << "bue_medecine1" << QList<int>{50, 500, 0, 0, 1} << "Жизнь 85 (+35), деньги 470 (-30).";
    }

    // An upgrade, a purchase or a healing tells the panel's values that changed, in the panel's order.
    void notebook()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, hero);
        QFETCH(QString, told);
        new_game();
        game_world.hero.health = hero[0];
        game_world.hero.money = hero[1];
        game_world.hero.skill_points = hero[2];
        game_world.hero.level_points = hero[3];
        game_world.hero.level = hero[4];
        game_world.hero.rank = hero[4] / 2;
        game_world.update_titles();
        MAIN_FORM->show_stats();
        MAIN_FORM->update_controls();
        MAIN_FORM->reader_speech.start();
        heard.clear();
        static_cast<QAbstractButton*>(control(button))->click();
        QCOMPARE(heard, QStringList{told});
    }

    void clock_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("to 4:00") << 4 << 1 << QStringList{"Осталось времени: 4 минуты."};
        QTest::newRow("to 1:00") << 1 << 1 << QStringList{"Осталось времени: 1 минута."};
        QTest::newRow("to 3:59") << 4 << 0 << QStringList{};
        QTest::newRow("to 2:30") << 2 << 31 << QStringList{};
    }

    // The clock is told at each whole minute a sighted player sees it pass, and only then.
    void clock()
    {
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        QFETCH(QStringList, told);
        new_game();
        game_world.minutes_left = minutes;
        game_world.seconds_left = seconds;
        MAIN_FORM->reader_speech.start();
        heard.clear();
        MAIN_FORM->Timer1->on_timer();
        QCOMPARE(heard, told);
    }

    void refused_keys_data()
    {
        QTest::addColumn<QList<int>>("at");  // x, y, district
        QTest::addColumn<bool>("fighting");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("told");
        QTest::newRow("down into a house") << QList<int>{3, 3, 1} << false << int(Qt::Key_Down) << "Вниз нельзя: там дом.";
        QTest::newRow("up off the map") << QList<int>{3, 1, 1} << false << int(Qt::Key_Up)
                                        << "Вверх нельзя: край района.";
        QTest::newRow("a step in a fight") << QList<int>{4, 2, 1} << true << int(Qt::Key_Left)
                                           << "Ходить нельзя: идет бой.";
        QTest::newRow("F5 with nobody there") << QList<int>{3, 2, 1} << false << int(Qt::Key_F5)
                                              << "Нападать не на кого.";
        QTest::newRow("F6 before the first blow") << QList<int>{4, 2, 1} << false << int(Qt::Key_F6)
                                                  << "Автобой только после первого удара.";
        QTest::newRow("F2 in a fight") << QList<int>{4, 2, 1} << true << int(Qt::Key_F2)
                                       << "Во время боя страницы закрыты.";
    }

    // A key whose button is disabled changes nothing, and says why.
    void refused_keys()
    {
        QFETCH(QList<int>, at);
        QFETCH(bool, fighting);
        QFETCH(int, key);
        QFETCH(QString, told);
        if (at[0] == 4)
            face_enemy(100);
        else
            start_at(at[0], at[1], at[2]);
        if (fighting)
            MAIN_FORM->att_button->click();
        heard.clear();
        press(key);
        QCOMPARE(heard, QStringList{told});
    }

    void page_keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("money");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("F2 onto the crowbar") << int(Qt::Key_F2) << 500 << "move_up"
                                             << QStringList{"Оружейная, вкладка 2 из 3."};
        QTest::newRow("F3, nothing to buy, the focus stays") << int(Qt::Key_F3) << 500 << "move_up"
                                                             << QStringList{"Лечиться, вкладка 3 из 3."};
        QTest::newRow("F3 from a button of the page before, nothing to buy") << int(Qt::Key_F3) << 500 << "upg_at"
                                                                          << QStringList{"Лечиться, вкладка 3 из 3."};
        // The reader reads the new tab with the focus on it: told once.
        QTest::newRow("F3 on the tabs") << int(Qt::Key_F3) << 500 << "TabbedNotebook1_tabs" << QStringList{};
    }

    // A page key tells the page's name and number before the button that takes the focus.
    void page_keys()
    {
        QFETCH(int, key);
        QFETCH(int, money);
        QFETCH(QString, focus);
        QFETCH(QStringList, told);
        start_at(3, 2, 1);
        game_world.hero.money = money;
        game_world.hero.skill_points = 15;
        MAIN_FORM->update_controls();
        control(focus)->setFocus(Qt::OtherFocusReason);
        press(key);
        QCOMPARE(heard, told);
    }

    void disabled_buttons_say_why_data()
    {
        QTest::addColumn<QList<int>>("hero");  // health, money, weapon, skill points, level points
        QTest::addColumn<bool>("fighting");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("crowbar, too little money") << QList<int>{100, 150, 0, 0, 0} << false << "bue_weapon1"
                                                   << "ЛОМ - 200 руб, не хватает 50 руб";
        QTest::newRow("crowbar held") << QList<int>{100, 500, 1, 0, 0} << false << "bue_weapon1"
                                      << "ЛОМ - 200 руб, это ваше оружие";
        QTest::newRow("crowbar on sale") << QList<int>{100, 500, 0, 0, 0} << false << "bue_weapon1" << "ЛОМ - 200 руб";
        QTest::newRow("automatic rifle, its caption's blank dropped")
            << QList<int>{100, 500, 0, 0, 0} << false << "bue_weapon4" << "АВТОМАТ - 2500 руб, не хватает 2000 руб";
        QTest::newRow("vodka at full health") << QList<int>{100, 500, 0, 0, 0} << false << "bue_medecine1"
                                              << "Водка \"Столичная\" - 30 руб, здоровье полное";
        QTest::newRow("ambulance, too little money") << QList<int>{50, 50, 0, 0, 0} << false << "bue_medecine3"
                                                     << "Вызвать скорую помощь - 80 рублей, не хватает 30 руб";
        QTest::newRow("attack upgrade") << QList<int>{100, 0, 0, 10, 0} << false << "upg_at"
                                        << "Улучшить атаку, очков нужно еще: 5";
        QTest::newRow("level-up") << QList<int>{100, 0, 0, 0, 25} << false << "upg_lev"
                                  << "Повысить уровень, очков нужно еще: 15";
        QTest::newRow("shop in a fight") << QList<int>{100, 500, 0, 0, 0} << true << "bue_weapon1"
                                         << "ЛОМ - 200 руб, идет бой";
        QTest::newRow("arrow into a house") << QList<int>{100, 0, 0, 0, 0} << false << "move_left"
                                            << "Влево, там дом";
        QTest::newRow("arrow off the map") << QList<int>{100, 0, 0, 0, 0} << false << "move_up" << "Вверх, край района";
        QTest::newRow("arrow in a fight") << QList<int>{100, 0, 0, 0, 0} << true << "move_down" << "Вниз, идет бой";
        QTest::newRow("attack, nobody there") << QList<int>{100, 0, 0, 0, 0} << false << "att_button"
                                              << "Напасть! нападать не на кого";
        QTest::newRow("automatic fight before the first blow")
            << QList<int>{100, 0, 0, 0, 0} << false << "auto_but" << "Автобой, только после первого удара";
    }

    // A screen reader going over the screen learns why each disabled button is disabled, from its name.
    void disabled_buttons_say_why()
    {
        QFETCH(QList<int>, hero);
        QFETCH(bool, fighting);
        QFETCH(QString, button);
        QFETCH(QString, name);
        face_enemy(100);
        put_hero(3, 1, 1);  // off the map above, a house on the left
        if (button == QLatin1String("att_button"))
            MAIN_FORM->att_button->setEnabled(false);
        game_world.hero.health = hero[0];
        game_world.hero.money = hero[1];
        game_world.hero.weapon = hero[2];
        game_world.hero.skill_points = hero[3];
        game_world.hero.level_points = hero[4];
        MAIN_FORM->update_controls();
        if (fighting)
            MAIN_FORM->att_button->click();
        else
            MAIN_FORM->reader_speech.tell(nullptr);
        QCOMPARE(QAccessible::queryAccessibleInterface(control(button))->text(QAccessible::Name), name);
    }

    // The game's start is told once the screen is the active window, once: the place, its
    // description, the hero's main values and the clock.
    void the_start_is_told_once()
    {
        start_at(3, 2, 1);
        MAIN_FORM->describe_place();
        game_world.minutes_left = 5;
        game_world.seconds_left = 0;
        GameSpeech speech(*MAIN_FORM);
        speech.start();
        speech.tell_start();
        speech.start();
        speech.tell_start();
        QCOMPARE(heard.size(), 1);
        QVERIFY2(heard[0].startsWith(QStringLiteral("Район 1, дорога, ряд 2, столбец 3. ")), qPrintable(heard[0]));
        QVERIFY2(heard[0].endsWith(QStringLiteral(" Жизнь 100, деньги 90, уровень 1, статус Барыга. Осталось "
                                                  "времени: 5 минут.")),
                 qPrintable(heard[0]));
    }
};

BRUSVEL_TEST_MAIN(GameSpeechTest)
#include "speech_test.moc"
