// Fighting the enemy in slot `kills`: one exchange of blows, the single attack, the automatic
// fight and the victory steps. The defeat screen's cases are in end_test.cpp.
#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

struct Fighter {
    int attack, weapon_attack, defence, weapon_defence, health;
};

void arm_hero(const Fighter& hero)
{
    game_world.hero.attack = hero.attack;
    game_world.hero.weapon_attack = hero.weapon_attack;
    game_world.hero.defence = hero.defence;
    game_world.hero.weapon_defence = hero.weapon_defence;
    game_world.hero.health = hero.health;
}

} // namespace

Q_DECLARE_METATYPE(Fighter)

class GameCombatTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void one_exchange_data()
    {
        QTest::addColumn<Fighter>("hero");
        QTest::addColumn<int>("enemy_attack");
        QTest::addColumn<int>("enemy_defence");
        QTest::addColumn<int>("hero_health");
        QTest::addColumn<int>("enemy_health");  // from 100
        QTest::newRow("both blows truncate") << Fighter{5, 0, 3, 0, 100} << 7 << 2 << 98 << 98;
        QTest::newRow("weapon bonuses count") << Fighter{4, 20, 3, 5, 100} << 17 << 5 << 98 << 96;
        QTest::newRow("both quotients 0") << Fighter{4, 0, 3, 10, 60} << 6 << 5 << 60 << 100;
        QTest::newRow("enemy's blow does nothing") << Fighter{5, 60, 4, 10, 60} << 13 << 13 << 60 << 95;
        QTest::newRow("hero's blow does nothing") << Fighter{4, 0, 3, 0, 60} << 9 << 5 << 57 << 100;
    }

    // One click on the attack: the enemy's attack / the hero's total defence comes off the hero,
    // the hero's total attack / the enemy's defence off the enemy; the memo announces the enemy anew.
    void one_exchange()
    {
        QFETCH(Fighter, hero);
        QFETCH(int, enemy_attack);
        QFETCH(int, enemy_defence);
        QFETCH(int, hero_health);
        QFETCH(int, enemy_health);
        new_game();
        arm_hero(hero);
        face_enemy(3, 100, enemy_attack, enemy_defence);
        MAIN_FORM->show_inside->add_line(QStringLiteral("description"));
        const auto draws = rules::random_draws();

        MAIN_FORM->att_buttonClick(nullptr);
        QCOMPARE(game_world.hero.health, hero_health);
        QCOMPARE(game_world.enemies[0].health, enemy_health);
        QCOMPARE(MAIN_FORM->health_c->text(), QString::number(hero_health));
        QCOMPARE(MAIN_FORM->show_inside->lines(),
                 (QStringList{QStringLiteral("Тут ошивается Барыга 3 уровня с %1 жизни, %2 атаки, %3 защиты")
                                  .arg(enemy_health)
                                  .arg(enemy_attack)
                                  .arg(enemy_defence),
                              QStringLiteral("Имя: Лев Шмыгин Прозвище: Tusk")}));
        QCOMPARE(rules::random_draws() - draws, 0);
    }

    // During a fight the attack and the automatic fight are enabled, the moves and the notebook disabled.
    void a_single_attack_starts_the_fight()
    {
        new_game();
        face_enemy(2, 100, 3, 3);
        QCOMPARE(fight_mask(), QStringLiteral("A-NM"));
        MAIN_FORM->att_buttonClick(nullptr);
        QCOMPARE(fight_mask(), QStringLiteral("AF--"));
        QCOMPARE(move_mask(), QStringLiteral("----"));
        QCOMPARE(game_world.kills, 0);
    }

    void victory_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("money");
        QTest::addColumn<int>("xp");
        QTest::addColumn<int>("respect");
        QTest::addColumn<int>("hero_money");
        QTest::newRow("level 3 after a level-up") << 3 << 177 << 136 << 10 << 217;
        QTest::newRow("level 2 without money") << 2 << 0 << 124 << 9 << 40;
    }

    // The finishing blow pays 12 x level in experience, sets both point balances to the new total,
    // adds the level to respect and the money, moves `kills` on and ends the fight.
    void victory()
    {
        QFETCH(int, level);
        QFETCH(int, money);
        QFETCH(int, xp);
        QFETCH(int, respect);
        QFETCH(int, hero_money);
        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.xp = 100;
        hero.level_points = 50;  // after a level-up
        hero.level = 2;
        hero.skill_points = 3;
        hero.respect = 7;
        hero.money = 40;
        hero.attack = 30;
        face_enemy(level, 5, 3, 3, money);

        MAIN_FORM->att_buttonClick(nullptr);
        QCOMPARE(QList<int>({hero.xp, hero.level_points, hero.skill_points, hero.respect, hero.money}),
                 QList<int>({xp, xp, xp, respect, hero_money}));
        QCOMPARE(game_world.kills, 1);
        QCOMPARE(game_world.enemies[0].health, -5);
        QCOMPARE(fight_mask(), QStringLiteral("--NM"));
        QCOMPARE(move_mask(), QStringLiteral("UDLR"));
        QVERIFY(MAIN_FORM->upg_lev->isEnabled() && MAIN_FORM->upg_at->isEnabled());
        QCOMPARE(MAIN_FORM->xp_c->text(), QString::number(xp));
        QCOMPARE(MAIN_FORM->killes->text(), QStringLiteral("1"));
        QCOMPARE(MAIN_FORM->show_inside->lines().constFirst(),
                 QStringLiteral("Тут ошивается Барыга %1 уровня с -5 жизни, 3 атаки, 3 защиты").arg(level));
    }

    void automatic_fight_data()
    {
        QTest::addColumn<Fighter>("hero");
        QTest::addColumn<int>("enemy_attack");
        QTest::addColumn<int>("enemy_defence");
        QTest::addColumn<int>("hero_health");
        QTest::addColumn<int>("enemy_health");
        QTest::addColumn<int>("kills");
        QTest::addColumn<QString>("fight");
        QTest::newRow("the hero's blows alone") << Fighter{4, 0, 3, 10, 90} << 6 << 4 << 90 << 0 << 1 << "--NM";
        QTest::newRow("both hurt, the enemy falls") << Fighter{24, 0, 3, 0, 100} << 6 << 7 << 32 << -2 << 1 << "--NM";
        QTest::newRow("nobody hurt") << Fighter{4, 0, 3, 10, 60} << 6 << 5 << 60 << 100 << 0 << "AF--";
    }

    // The automatic fight repeats exchanges until the enemy falls, or, when an exchange hurts nobody,
    // ends after it and leaves the fight as the single attack left it. It never writes the memo.
    void automatic_fight()
    {
        QFETCH(Fighter, hero);
        QFETCH(int, enemy_attack);
        QFETCH(int, enemy_defence);
        QFETCH(int, hero_health);
        QFETCH(int, enemy_health);
        QFETCH(int, kills);
        QFETCH(QString, fight);
        new_game();
        arm_hero(hero);
        face_enemy(3, 100, enemy_attack, enemy_defence);
        MAIN_FORM->att_buttonClick(nullptr);
        const QStringList after_attack = MAIN_FORM->show_inside->lines();

        MAIN_FORM->auto_butClick(nullptr);
        QCOMPARE(game_world.hero.health, hero_health);
        QCOMPARE(game_world.enemies[0].health, enemy_health);
        QCOMPARE(game_world.kills, kills);
        QCOMPARE(fight_mask(), fight);
        QCOMPARE(MAIN_FORM->health_c->text(), QString::number(hero_health));
        QCOMPARE(MAIN_FORM->show_inside->lines(), after_attack);
    }

    // The 2047th victory fills the table: from then on nobody is met, the fight buttons touch no slot,
    // and the game goes on walking. Run under the sanitizers, every index into the table is checked.
    void the_last_slot()
    {
        new_game();
        game_world.kills = Tgame::enemy_slots - 1;
        game_world.hero.attack = 60;
        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0, 0});
        MAIN_FORM->move_rightClick(nullptr);  // into the alley: an enemy in slot 2046
        QVERIFY(MAIN_FORM->att_button->isEnabled());
        MAIN_FORM->att_buttonClick(nullptr);
        MAIN_FORM->auto_butClick(nullptr);
        QCOMPARE(game_world.kills, Tgame::enemy_slots);
        QCOMPARE(fight_mask(), QStringLiteral("--NM"));

        rules::script_random({0, 0, 0, 0, 0, 0, 0, 0, 0});
        MAIN_FORM->move_rightClick(nullptr);  // onto the road at column 5: nobody
        MAIN_FORM->move_leftClick(nullptr);   // back into the alley: still nobody
        QVERIFY(!MAIN_FORM->att_button->isEnabled());
        QCOMPARE(MAIN_FORM->show_inside->lines().size(), 2);

        const int health = game_world.hero.health;
        MAIN_FORM->att_buttonClick(nullptr);
        MAIN_FORM->auto_butClick(nullptr);
        QCOMPARE(game_world.hero.health, health);
        QCOMPARE(game_world.kills, Tgame::enemy_slots);
        QCOMPARE(fight_mask(), QStringLiteral("--NM"));
    }
};

BRUSVEL_TEST_MAIN(GameCombatTest)
#include "combat_test.moc"
