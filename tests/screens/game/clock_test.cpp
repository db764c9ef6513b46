// The game clock's label from tick to tick, the results report in the results screen's memo, and
// the file it saves as. The end of the game itself is in end_test.cpp.
#include <QFile>
#include <QTemporaryDir>

#include "game_test_support.h"
#include "rules.h"
#include "test_main.h"

using namespace game_test;

namespace {

std::vector<std::string> memo_lines()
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

    // The end of the game writes the report's lines into the results screen's memo, in order, and
    // work_line keeps the last enemy line built. The lines themselves are in tests/engine/clock_test.cpp.
    void report_goes_into_the_results_memo()
    {
        new_game();
        game_world.hero.health = -4;
        game_world.kills = 2;
        set_slot(0, "Барыга"_w, 2, 60, "Фома Бортников"_w, "Bolt_RDR"_w);
        set_slot(1, "Воришка"_w, 5, 0, "Савва Клёцкин"_w, "KABAN"_w);
        set_slot(2, "Барыга"_w, 14, 826, "Лев Шмыгин"_w, "Zub"_w);

        write_fresh_report();
        const std::vector<std::string> lines = memo_lines();
        QCOMPARE(lines, rules::report_lines(game_world));
        QCOMPARE(lines.size(), std::size_t{21 + 3 * 3});
        QCOMPARE(lines[12], std::string("Здоровье: -4"_w));
        QCOMPARE(lines[27], std::string("2: Барыга 14 уровня c 826 рублями"_w));
        QCOMPARE(MAIN_FORM->work_line, std::string("Имя: Лев Шмыгин Прозвище: Zub"_w));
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
        for (const std::string& line : memo_lines())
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
