// How long the game screen's heaviest handlers keep the window busy: a move click with its
// encounter, and the longest automatic fight the game's values allow. Both should stay far
// below a frame (1 ms).
#include <benchmark/benchmark.h>

#include "application.h"
#include "main_unit.h"
#include "start_up.h"

namespace {

// The hero walks between the alleys at columns 8 and 9 of row 2 in district 1, so every click
// runs the four refreshes, meets an enemy and gives titles to all 2047 slots.
void move_click_with_encounter(benchmark::State& state)
{
    game_world.new_game(1);
    game_world.update_titles();
    game_world.hero.x = 8;
    game_world.hero.y = 2;
    MAIN_FORM->update_controls();
    bool right = true;
    for (auto _ : state) {
        if (right)
            MAIN_FORM->move_rightClick(MAIN_FORM->move_right);
        else
            MAIN_FORM->move_leftClick(MAIN_FORM->move_left);
        right = !right;
    }
    benchmark::DoNotOptimize(game_world.enemies[0].health);
}
BENCHMARK(move_click_with_encounter)->Unit(benchmark::kMicrosecond);

// Health never exceeds 100 on either side, so the longest automatic fight is 100 exchanges of
// 1 damage against none: a level 1 hero with the shield (attack 4, defence 3 + 10) against a
// level 2 enemy with 100 health, attack 4 and defence 4. It ends with the victory steps.
void longest_automatic_fight(benchmark::State& state)
{
    game_world.new_game(1);
    game_world.update_titles();
    Tgame::CHARACTER& hero = game_world.hero;
    hero.x = 4;
    hero.weapon = 2;
    hero.weapon_defence = 10;
    MAIN_FORM->update_controls();
    std::int64_t exchanges = 0;
    for (auto _ : state) {
        game_world.kills = 0;
        Tgame::CHARACTER& enemy = game_world.enemies[0];
        enemy.level = 2;
        enemy.health = 100;
        enemy.attack = 4;
        enemy.defence = 4;
        MAIN_FORM->auto_butClick(MAIN_FORM->auto_but);
        exchanges += 100 - enemy.health;
    }
    state.counters["exchanges"] = benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kAvgIterations);
}
BENCHMARK(longest_automatic_fight)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    create_screens(application);
    // Shown, as in play, so that every caption written also asks for a repaint.
    MAIN_FORM->show();
    MAIN_FORM->Timer1->set_enabled(false);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
