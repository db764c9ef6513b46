// Construction of the game record and its reset by new_game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "test_records.h"
#include "tgame.h"
#include "win1251_literal.h"

namespace {

using test_records::Character;
using test_records::first_difference;
using test_records::numbers;
using test_records::played_record;
using test_records::Titles;

void expect_blank(const Tgame& game)
{
    const std::array<std::int32_t, 17> zeros{};
    auto expect_blank_character = [&](const Character& c) {
        EXPECT_EQ(numbers(c), zeros);
        EXPECT_EQ(c.name, "");
        EXPECT_EQ(c.nick, "");
        EXPECT_EQ(c.title, "");
    };
    {
        SCOPED_TRACE("hero");
        expect_blank_character(game.hero);
    }
    for (int i = 0; i < Tgame::enemy_slots && !testing::Test::HasFailure(); ++i) {
        SCOPED_TRACE("enemies[" + std::to_string(i) + "]");
        expect_blank_character(game.enemies[i]);
    }
    int set_cells = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            for (int d = 0; d < 128; ++d)
                set_cells += game.place_map[y][x][d] != 0;
    EXPECT_EQ(set_cells, 0);
    EXPECT_EQ(game.kills, 0);
    EXPECT_EQ(game.minutes_left, 0);
    EXPECT_EQ(game.seconds_left, 0);
    EXPECT_EQ(game.difficulty, 0);
    for (int row = 0; row < Tgame::name_rows; ++row) {
        EXPECT_EQ(game.enemy_names[row], "") << "row " << row;
        EXPECT_EQ(game.enemy_nicks[row], "") << "row " << row;
    }
}

TEST(Construction, StaticRecordIsAllZeroWithEmptyTexts)
{
    // Before the first new_game, every number of a static record reads 0 and every string is empty.
    static Tgame game;
    expect_blank(game);
}

TEST(Construction, RecordClearsItsOwnStorage)
{
    // Construction alone zeroes the record: built over dirty memory it still reads all 0 and empty.
    alignas(Tgame) static unsigned char storage[sizeof(Tgame)];
    std::memset(storage, 0xA5, sizeof storage);
    Tgame* game = new (storage) Tgame;  // default-initialised: no zeroing by the language
    expect_blank(*game);
    game->~Tgame();
}

struct HeroValue {
    const char* field;
    std::int32_t Tgame::CHARACTER::*member;
    std::int32_t with_d1;
    std::int32_t with_d0;
};

// clang-format off
const HeroValue hero_values[] = {
    {"health",         &Character::health,         100, 105},
    {"defence",        &Character::defence,          3,   4},
    {"attack",         &Character::attack,           4,   5},
    {"respect",        &Character::respect,          0,   0},
    {"level",          &Character::level,            1,   0},
    {"money",          &Character::money,           90, 100},
    {"rank",           &Character::rank,             1,   1},
    {"x",              &Character::x,                3,   3},
    {"y",              &Character::y,                2,   2},
    {"district",       &Character::district,         1,   1},
    {"xp",             &Character::xp,               0,   0},
    {"level_points",   &Character::level_points,     0,   0},
    {"skill_points",   &Character::skill_points,     0,   0},
    {"skill_ups",      &Character::skill_ups,        1,   1},
    {"weapon_attack",  &Character::weapon_attack,    0,   0},
    {"weapon_defence", &Character::weapon_defence,   0,   0},
    {"weapon",         &Character::weapon,           0,   0},
};

struct RecordValue {
    const char* field;
    std::int32_t Tgame::*member;
    std::int32_t with_d1;
    std::int32_t with_d0;
};

const RecordValue record_values[] = {
    {"kills",        &Tgame::kills,        0, 0},
    {"minutes_left", &Tgame::minutes_left, 5, 6},
    {"seconds_left", &Tgame::seconds_left, 0, 0},
    {"difficulty",   &Tgame::difficulty,   1, 0},
};
// clang-format on

TEST(NewGame, ResetValuesFollowTheDifficulty)
{
    // new_game(d) gives the hero, the clock, kills and difficulty the values of the table for d = 1 and d = 0.
    for (int d : {1, 0}) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        auto game = std::make_unique<Tgame>();
        game->new_game(d);
        for (const HeroValue& value : hero_values)
            EXPECT_EQ(game->hero.*value.member, d == 1 ? value.with_d1 : value.with_d0) << "hero." << value.field;
        for (const RecordValue& value : record_values)
            EXPECT_EQ(game.get()->*value.member, d == 1 ? value.with_d1 : value.with_d0) << value.field;
        EXPECT_EQ(game->hero.name, "Тимрон"_w);
        EXPECT_EQ(game->hero.nick, "Brell"_w);
        EXPECT_EQ(game->hero.title, "") << "the hero's title is left to update_titles";
    }
}

TEST(NewGame, EveryEnemySlotGetsTheDefaults)
{
    // Each of the 2047 slots gets health 100, defence 1, attack 3, respect 0, level 1, money 100, rank 1,
    // "Жора Пустов" / "ByteRat"; its title and the unused fields x..weapon stay as constructed.
    const std::array<std::int32_t, 17> defaults = {100, 1, 3, 0, 1, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    for (int i = 0; i < Tgame::enemy_slots && !HasFailure(); ++i) {
        SCOPED_TRACE("enemies[" + std::to_string(i) + "]");
        const Character& enemy = game->enemies[i];
        EXPECT_EQ(numbers(enemy), defaults);
        EXPECT_EQ(enemy.name, "Жора Пустов"_w);
        EXPECT_EQ(enemy.nick, "ByteRat"_w);
        EXPECT_EQ(enemy.title, "");
    }
}

TEST(NewGame, NameTablesHoldTenRowsAndAnEmptyLastRow)
{
    // Rows 0..9 of enemy_names and enemy_nicks get their fixed texts; row 10 stays empty.
    struct NameRow {
        std::string_view name;
        std::string_view nick;
    };
    const NameRow rows[Tgame::name_rows] = {
        {"Лев Шмыгин"_w, "Tusk"},
        {"Гордей Брыщев"_w, "Zub"},
        {"Савва Клёцкин"_w, "Kasta"},
        {"Фома Бортников"_w, "Fonar"},
        {"Ерофей Сомов"_w, "Bolt_RDR"},
        {"Тихон Ржавин"_w, "Qwyrx"},
        {"Прохор Лыков"_w, "KABAN"},
        {"Нестор Жмыхов"_w, "Zub"},
        {"Данила Вострецов"_w, "Zub"},
        {"Аким Пескарёв"_w, "Zub"},
        {"", ""},
    };
    auto game = std::make_unique<Tgame>();
    game->new_game(1);
    for (int row = 0; row < Tgame::name_rows; ++row) {
        EXPECT_EQ(game->enemy_names[row], rows[row].name) << "row " << row;
        EXPECT_EQ(game->enemy_nicks[row], rows[row].nick) << "row " << row;
    }
}

TEST(NewGame, PlayedRecordReturnsToAFreshGame)
{
    // On a played record, new_game(1) resets every slot 0..2046 and kills as on a fresh record,
    // while every slot and the hero keep their old title until update_titles.
    auto game = played_record();
    std::vector<std::string> old_titles;
    for (const Character& enemy : game->enemies)
        old_titles.push_back(enemy.title);
    ASSERT_EQ(old_titles[2], "Барыга"_w) << "rank 1 before the reset";
    ASSERT_EQ(old_titles[0], "Барыга"_w) << "rank -1 keeps the title of the earlier reset";
    ASSERT_EQ(old_titles[6], "Мафиозо"_w);
    ASSERT_EQ(game->hero.title, "Браток"_w);

    game->new_game(1);
    auto fresh = std::make_unique<Tgame>();
    fresh->new_game(1);
    EXPECT_EQ(first_difference(*game, *fresh, Titles::ignored), "");
    for (int i = 0; i < Tgame::enemy_slots && !HasFailure(); ++i)
        EXPECT_EQ(game->enemies[i].title, old_titles[i]) << "enemies[" << i << "]";
    EXPECT_EQ(game->hero.title, "Браток"_w);

    game->update_titles();
    fresh->update_titles();
    EXPECT_EQ(first_difference(*game, *fresh), "");
}

TEST(NewGame, SecondCallChangesNothing)
{
    // Calling new_game twice in a row leaves the same state as calling it once.
    auto game = played_record();
    game->new_game(1);
    auto once = std::make_unique<Tgame>(*game);
    game->new_game(1);
    EXPECT_EQ(first_difference(*game, *once), "");
}

TEST(NewGame, ResetEndsAtTheLastSlotAndTheLastNameRow)
{
    // new_game writes slot 2046, the last of the table, and never writes row 10 of the name tables.
    auto game = std::make_unique<Tgame>();
    for (int i : {2045, 2046}) {
        Character& enemy = game->enemies[i];
        enemy = {-7, -7, -7, -7, -7, -7, -7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "junk", "junk", "old"};
    }
    game->enemy_names[10] = "sentinel";
    game->enemy_nicks[10] = "sentinel";

    game->new_game(1);

    const std::array<std::int32_t, 17> defaults = {100, 1, 3, 0, 1, 100, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i : {2045, 2046}) {
        SCOPED_TRACE("enemies[" + std::to_string(i) + "]");
        EXPECT_EQ(numbers(game->enemies[i]), defaults);
        EXPECT_EQ(game->enemies[i].name, "Жора Пустов"_w);
        EXPECT_EQ(game->enemies[i].nick, "ByteRat"_w);
        EXPECT_EQ(game->enemies[i].title, "old");
    }
    EXPECT_EQ(game->enemy_names[10], "sentinel");
    EXPECT_EQ(game->enemy_nicks[10], "sentinel");
}

} // namespace
