// The game clock's label from tick to tick, and the results report: its lines byte for byte,
// its length, and the file it saves as. The end of the game itself is in end_test.cpp.
#include <QFile>
#include <QTemporaryDir>

#include "game_test_support.h"
#include "test_main.h"

using namespace game_test;

namespace {

std::vector<std::string> report_lines()
{
    return lines_of(Win_Form->Memo1);
}

void write_fresh_report()
{
    Win_Form->Memo1->clear_lines();
    MAIN_FORM->write_report();
}

void set_slot(int k, std::string_view title, int level, int money, std::string_view name, std::string_view nick)
{
    Tgame::CHARACTER& enemy = game_world.enemies[static_cast<std::size_t>(k)];
    enemy.title = title;
    enemy.level = level;
    enemy.money = money;
    enemy.name = name;
    enemy.nick = nick;
}

} // namespace

class GameClockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        create_screens();
    }

    void clock_label_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("label");
        QTest::newRow("1") << 1 << "4:59";
        QTest::newRow("9") << 9 << "4:51";
        QTest::newRow("51") << 51 << "4:09";
        QTest::newRow("60") << 60 << "4:00";
        QTest::newRow("61") << 61 << "3:59";
        QTest::newRow("299") << 299 << "0:01";
    }

    // Each tick takes one second off and shows minutes without and seconds with a leading zero;
    // the first tick replaces the 00:000 that FormShow leaves. Nothing ends before 0:00.
    void clock_label()
    {
        QFETCH(int, ticks);
        QFETCH(QString, label);
        new_game();
        Win_Form->Memo1->clear_lines();
        MAIN_FORM->TIME_MACHINE->set_caption(QStringLiteral("00:000"));
        for (int tick = 0; tick < ticks; ++tick)
            MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QCOMPARE(MAIN_FORM->TIME_MACHINE->text(), label);
        QCOMPARE(game_world.minutes_left * 60 + game_world.seconds_left, 300 - ticks);
        QVERIFY(Win_Form->Memo1->lines().isEmpty());
        QVERIFY(!Win_Form->isVisible());
    }

    // The report of a played game, byte for byte: the Latin "c" in " уровня c ", the blanks ending
    // lines 7, 12 and 19, the minus sign of a negative health, and `kills` + 1 enemy entries.
    void report_lines_of_a_played_game()
    {
        new_game();
        Tgame::CHARACTER& hero = game_world.hero;
        hero.money = 217;
        hero.respect = 10;
        hero.title = "Воришка"_w;
        hero.health = -4;
        hero.attack = 7;
        hero.defence = 6;
        hero.level = 4;
        hero.xp = 136;
        game_world.kills = 2;
        set_slot(0, "Барыга"_w, 2, 60, "Фома Бортников"_w, "Bolt_RDR"_w);
        set_slot(1, "Воришка"_w, 5, 0, "Савва Клёцкин"_w, "KABAN"_w);
        set_slot(2, "Барыга"_w, 14, 826, "Лев Шмыгин"_w, "Zub"_w);

        write_fresh_report();
        const std::vector<std::string> expected = {
            std::string("Результаты игры в 'Брусвель'"_w),
            "",
            std::string("Имя игрока: Вася"_w),
            std::string("Ник игрока: Pupkin"_w),
            std::string("Сложность игры: 1"_w),
            "",
            std::string("Итоги: "_w),
            std::string("Деньги: 217"_w),
            std::string("Уважение: 10"_w),
            std::string("Статус: Воришка"_w),
            "",
            std::string("Игровые показатели: "_w),
            std::string("Здоровье: -4"_w),
            std::string("Атака: 7"_w),
            std::string("Защита: 6"_w),
            std::string("Уровень: 4"_w),
            std::string("Опыт: 136"_w),
            "",
            std::string("Враги: "_w),
            std::string("Врагов убито: 2"_w),
            "",
            std::string("0: Барыга 2 уровня c 60 рублями"_w),
            std::string("Имя: Фома Бортников Прозвище: Bolt_RDR"_w),
            "",
            std::string("1: Воришка 5 уровня c 0 рублями"_w),
            std::string("Имя: Савва Клёцкин Прозвище: KABAN"_w),
            "",
            std::string("2: Барыга 14 уровня c 826 рублями"_w),
            std::string("Имя: Лев Шмыгин Прозвище: Zub"_w),
            "",
        };
        QCOMPARE(report_lines(), expected);
        QCOMPARE(expected[21][19], 'c');  // Latin, 0x63
        QCOMPARE(MAIN_FORM->work_line, std::string("Имя: Лев Шмыгин Прозвище: Zub"_w));
    }

    // With no enemy beaten the listing still has slot 0, here the new game's default; empty name
    // and nick leave nothing after the blank.
    void report_of_a_new_game()
    {
        new_game();
        game_world.hero.name.clear();
        game_world.hero.nick.clear();
        write_fresh_report();
        const std::vector<std::string> lines = report_lines();
        QCOMPARE(lines.size(), std::size_t{24});
        QCOMPARE(lines[2], std::string("Имя игрока: "_w));
        QCOMPARE(lines[3], std::string("Ник игрока: "_w));
        QCOMPARE(lines[21], std::string("0: Барыга 1 уровня c 100 рублями"_w));
        QCOMPARE(lines[22], std::string("Имя: Жора Пустов Прозвище: ByteRat"_w));
        QCOMPARE(lines[23], std::string());
    }

    void report_length_data()
    {
        QTest::addColumn<int>("kills");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("last_entry");
        QTest::newRow("0") << 0 << 24 << "0: ";
        QTest::newRow("5") << 5 << 39 << "5: ";
        QTest::newRow("2046") << 2046 << 21 + 3 * 2047 << "2046: ";
        QTest::newRow("2047, the table full") << 2047 << 21 + 3 * 2047 << "2046: ";
    }

    // The report has 21 + 3 x (kills + 1) lines; once all 2047 slots are used it lists slots 0 to 2046.
    void report_length()
    {
        QFETCH(int, kills);
        QFETCH(int, lines);
        QFETCH(QString, last_entry);
        new_game();
        game_world.kills = kills;
        write_fresh_report();
        const QStringList written = Win_Form->Memo1->lines();
        QCOMPARE(written.size(), lines);
        QVERIFY(written[written.size() - 3].startsWith(last_entry));
        QCOMPARE(written[19], QStringLiteral("Врагов убито: %1").arg(kills));
    }

    // The saved report is the memo's lines in Windows-1251, each ending in CR LF, with no byte-order mark.
    void saved_report_bytes()
    {
        new_game();
        write_fresh_report();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Брусвель.txt"));
        Win_Form->Memo1->save_to_file(path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();

        std::string expected;
        for (const std::string& line : report_lines())
            expected += line + "\r\n";
        QCOMPARE(saved.toStdString(), expected);
        QVERIFY(saved.startsWith("\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB"));  // "Результаты"
        QVERIFY(saved.endsWith("\r\n\r\n"));
        QVERIFY(saved.contains(QByteArray("\xC8\xF2\xEE\xE3\xE8: \r\n")));     // "Итоги: "
        QCOMPARE(saved.count("\r\n"), 24);
    }
};

BRUSVEL_TEST_MAIN(GameClockTest)
#include "clock_test.moc"
