// The game clock from tick to tick, and the results report: its lines byte for byte and its length.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "random.h"
#include "rules.h"
#include "test_records.h"
#include "win1251_literal.h"

namespace {

struct TickCase {
    int ticks;
    const char* label;  // as it reads once the tick is done
};

class Clock : public testing::TestWithParam<TickCase> {};

TEST_P(Clock, EachTickTakesOneSecondOff)
{
    // From 5:00 each tick takes one second off and the label shows minutes without and seconds
    // with a leading zero; the game is not over before 0:00. Nothing is drawn.
    auto game = test_records::new_game();
    const auto draws = rules::random_draws();
    rules::Tick tick;
    for (int i = 0; i < GetParam().ticks; ++i) {
        tick = rules::tick(*game);
        ASSERT_FALSE(tick.game_over) << "tick " << i + 1;
    }
    EXPECT_EQ(tick.label + tick.seconds, GetParam().label);
    EXPECT_EQ(game->minutes_left * 60 + game->seconds_left, 300 - GetParam().ticks);
    EXPECT_EQ(rules::random_draws(), draws);
}

INSTANTIATE_TEST_SUITE_P(Ticks, Clock,
                         testing::Values(TickCase{1, "4:59"}, TickCase{9, "4:51"}, TickCase{51, "4:09"},
                                         TickCase{60, "4:00"}, TickCase{61, "3:59"}, TickCase{299, "0:01"}),
                         [](const testing::TestParamInfo<TickCase>& info) { return std::to_string(info.param.ticks); });

TEST(Clock, TheGameEndsOnTick300)
{
    // The 300th tick reaches 0:00 and ends the game; the label reads 0:0 until the seconds complete it.
    auto game = test_records::new_game();
    for (int i = 1; i < 300; ++i)
        rules::tick(*game);
    const rules::Tick last = rules::tick(*game);
    EXPECT_TRUE(last.game_over);
    EXPECT_EQ(last.label, "0:0");
    EXPECT_EQ(last.seconds, "0");
    EXPECT_EQ(game->minutes_left, 0);
    EXPECT_EQ(game->seconds_left, 0);
}

void set_slot(Tgame& game, int k, std::string_view title, int level, int money, std::string_view name,
              std::string_view nick)
{
    Tgame::CHARACTER& enemy = game.enemies[static_cast<std::size_t>(k)];
    enemy.title = title;
    enemy.level = level;
    enemy.money = money;
    enemy.name = name;
    enemy.nick = nick;
}

TEST(Report, LinesOfAPlayedGame)
{
    // The report byte for byte: the Latin "c" in " уровня c ", the blanks ending lines 7, 12 and 19,
    // the minus sign of a negative health, and `kills` + 1 enemy entries.
    auto game = test_records::new_game();
    Tgame::CHARACTER& hero = game->hero;
    hero.name = "Вася"_w;
    hero.nick = "Pupkin"_w;
    hero.money = 217;
    hero.respect = 10;
    hero.title = "Воришка"_w;
    hero.health = -4;
    hero.attack = 7;
    hero.defence = 6;
    hero.level = 4;
    hero.xp = 136;
    game->kills = 2;
    set_slot(*game, 0, "Барыга"_w, 2, 60, "Фома Бортников"_w, "Bolt_RDR"_w);
    set_slot(*game, 1, "Воришка"_w, 5, 0, "Савва Клёцкин"_w, "KABAN"_w);
    set_slot(*game, 2, "Барыга"_w, 14, 826, "Лев Шмыгин"_w, "Zub"_w);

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
    EXPECT_EQ(rules::report_lines(*game), expected);
    EXPECT_EQ(expected[21][19], 'c');  // Latin, 0x63
}

TEST(Report, NewGameListsTheDefaultSlot)
{
    // With no enemy beaten the listing still has slot 0, here the new game's default; empty name
    // and nick leave nothing after the blank.
    auto game = test_records::new_game();
    game->hero.name.clear();
    game->hero.nick.clear();
    const std::vector<std::string> lines = rules::report_lines(*game);
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[2], std::string("Имя игрока: "_w));
    EXPECT_EQ(lines[3], std::string("Ник игрока: "_w));
    EXPECT_EQ(lines[21], std::string("0: Барыга 1 уровня c 100 рублями"_w));
    EXPECT_EQ(lines[22], std::string("Имя: Жора Пустов Прозвище: ByteRat"_w));
    EXPECT_EQ(lines[23], std::string());
}

struct LengthCase {
    std::int32_t kills;
    std::size_t lines;
    const char* last_entry;
};

class ReportLength : public testing::TestWithParam<LengthCase> {};

TEST_P(ReportLength, ThreeLinesForEverySlotUpToKills)
{
    // The report has 21 + 3 x (kills + 1) lines; once all 2047 slots are used it lists slots 0 to 2046.
    const LengthCase& c = GetParam();
    auto game = test_records::new_game();
    game->kills = c.kills;
    const std::vector<std::string> lines = rules::report_lines(*game);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines[lines.size() - 3].rfind(c.last_entry, 0), 0u) << lines[lines.size() - 3];
    EXPECT_EQ(lines[19], std::string("Врагов убито: "_w) + std::to_string(c.kills));
}

INSTANTIATE_TEST_SUITE_P(Kills, ReportLength,
                         testing::Values(LengthCase{0, 24, "0: "}, LengthCase{5, 39, "5: "},
                                         LengthCase{2046, 21 + 3 * 2047, "2046: "},
                                         LengthCase{2047, 21 + 3 * 2047, "2046: "}),
                         [](const testing::TestParamInfo<LengthCase>& info) {
                             return std::to_string(info.param.kills);
                         });

} // namespace
