// How long the game screen's heaviest clicks keep the window busy, each with the repaint it asks
// for: a move click with its encounter, the longest automatic fight the game's values allow, the
// step over the link into district 2 (whose map is decoded ahead while the hero stands at the link;
// after a player's pause, and for comparison with none), and the first click on each page of the
// notebook. Then a repaint of the whole screen while the name and nick are a million characters
// long, and a key in the results screen's report when a pasted word of 200,000 letters fills it.
// The counter repaint_ms is the repaint's share.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>

#include "application.h"
#include "main_unit.h"
#include "start_up.h"
#include "win.h"
#include "world_data.h"

namespace {

// Shows a window and lets the window system expose it: until then a repaint draws nothing, and a
// figure would leave the repaint out without saying so. False if it is not exposed within 5 s.
bool show_exposed(QWidget* window)
{
    window->show();
    QElapsedTimer waited;
    waited.start();
    const auto exposed = [window] { return window->windowHandle() && window->windowHandle()->isExposed(); };
    while (!exposed() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return exposed();
}

// What the event loop does once a handler returns: lays out and repaints what the handler changed.
void paint_what_changed()
{
    QCoreApplication::sendPostedEvents();
}

// The same, timed: the repaint's share of each click, reported as the counter repaint_ms.
class Repaints {
public:
    void paint()
    {
        const auto start = std::chrono::steady_clock::now();
        paint_what_changed();
        total_ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    void report(benchmark::State& state) const
    {
        state.counters["repaint_ms"] = benchmark::Counter(total_ms_, benchmark::Counter::kAvgIterations);
    }

private:
    double total_ms_ = 0;
};

// The hero walks between the alleys at columns 8 and 9 of row 2 in district 1, so every click
// runs the four refreshes, meets an enemy and gives titles to all 2047 slots. Clicked as a player
// clicks, through the button: what a screen reader is told of the step is part of it.
void move_click_with_encounter(benchmark::State& state)
{
    game_world.new_game(1);
    game_world.update_titles();
    game_world.hero.x = 8;
    game_world.hero.y = 2;
    MAIN_FORM->update_controls();
    paint_what_changed();
    Repaints repaints;
    bool right = true;
    for (auto _ : state) {
        if (right)
            MAIN_FORM->move_right->click();
        else
            MAIN_FORM->move_left->click();
        repaints.paint();
        right = !right;
    }
    benchmark::DoNotOptimize(game_world.enemies[0].health);
    repaints.report(state);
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
    paint_what_changed();
    Repaints repaints;
    std::int64_t exchanges = 0;
    for (auto _ : state) {
        game_world.kills = 0;
        Tgame::CHARACTER& enemy = game_world.enemies[0];
        enemy.level = 2;
        enemy.health = 100;
        enemy.attack = 4;
        enemy.defence = 4;
        MAIN_FORM->auto_butClick(MAIN_FORM->auto_but);
        repaints.paint();
        exchanges += 100 - enemy.health;
    }
    repaints.report(state);
    state.counters["exchanges"] = benchmark::Counter(static_cast<double>(exchanges), benchmark::Counter::kAvgIterations);
}
BENCHMARK(longest_automatic_fight)->Unit(benchmark::kMicrosecond);

// The hero at the link's end in district 1, the map of district 1 shown, and the screen repainted.
void stand_at_link_in_district1()
{
    MAIN_FORM->map_location2->hide();
    MAIN_FORM->map_location1->show();
    game_world.hero.district = world::link_in_district1.district;
    game_world.hero.x = world::link_in_district1.x;
    game_world.hero.y = world::link_in_district1.y;
    MAIN_FORM->place_hero_pic();  // starts decoding the map of district 2, if it is still to be
    MAIN_FORM->update_controls();
    paint_what_changed();
}

// Steps over the link into district 2, timed one after another: `before_each`, untimed, brings the
// hero to the link; the click on the left arrow and its repaint are timed.
template <typename Untimed>
void time_crossings(benchmark::State& state, Untimed before_each)
{
    Repaints repaints;
    for (auto _ : state) {
        state.PauseTiming();
        before_each();
        state.ResumeTiming();
        MAIN_FORM->move_leftClick(MAIN_FORM->move_left);
        repaints.paint();
    }
    state.counters["district"] = game_world.hero.district;
    repaints.report(state);
}

// The first step over the link into district 2, as a player makes it: the hero has stood at the
// link's end for a moment, the window's event loop idle (a player's reaction takes far longer than
// the decoding ahead, and the map is taken from the loop once decoded), then the left arrow shows
// the map of district 2 for the first time. Each iteration makes it the first time again by giving
// the map its undecoded picture back (while it is hidden: a shown map takes a new picture at once).
void crossing_into_district2(benchmark::State& state)
{
    game_world.new_game(1);
    game_world.update_titles();
    time_crossings(state, [] {
        MAIN_FORM->map_location2->hide();
        MAIN_FORM->map_location2->set_picture_source(QStringLiteral(":/pictures/district2.jpg"), {.flat_colours = true}, false);
        stand_at_link_in_district1();
        QEventLoop pause;
        QTimer::singleShot(100, &pause, &QEventLoop::quit);
        pause.exec();
    });
}
BENCHMARK(crossing_into_district2)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The same step with no pause before it, the map of district 2 taken already: the crossing's own
// work with the caches warm. Set against the one above, it shows what the pause costs on the
// machine at hand (on the project's virtual machines, two thirds of the crossing: their caches are
// cold after 0.1 s, whether the game's thread sleeps or keeps busy).
void crossing_into_district2_without_pause(benchmark::State& state)
{
    game_world.new_game(1);
    game_world.update_titles();
    MAIN_FORM->map_location2->picture();
    time_crossings(state, stand_at_link_in_district1);
}
BENCHMARK(crossing_into_district2_without_pause)->Unit(benchmark::kMicrosecond)->Iterations(200);

// The first click on each page's tab of the notebook: the page is shown and painted for the first
// time. It can only be first once, so it is measured once a run.
void first_click_on_notebook_page(benchmark::State& state)
{
    const int page = static_cast<int>(state.range(0));
    QTabBar* tabs = MAIN_FORM->TabbedNotebook1->tabs();
    Repaints repaints;
    for (auto _ : state) {
        tabs->setCurrentIndex(page);  // what a click on the tab does
        repaints.paint();
    }
    state.counters["page"] = MAIN_FORM->TabbedNotebook1->current_page();
    repaints.report(state);
}
BENCHMARK(first_click_on_notebook_page)->Unit(benchmark::kMicrosecond)->Iterations(1)->Arg(1)->Arg(2)->Arg(0);

// The whole game screen repainted, as when a message box over it closes, while the hero's name and
// nick are pasted texts of a million characters: their labels show them cut short.
void repaint_with_names_of_a_million_characters(benchmark::State& state)
{
    const QString pasted(1'000'000, QChar(0x0436));  // ж
    MAIN_FORM->name_c->set_caption(pasted);
    MAIN_FORM->nick_c->set_caption(pasted);
    paint_what_changed();
    Repaints repaints;
    for (auto _ : state) {
        MAIN_FORM->update();
        repaints.paint();
    }
    repaints.report(state);
    MAIN_FORM->name_c->set_caption({});
    MAIN_FORM->nick_c->set_caption({});
}
BENCHMARK(repaint_with_names_of_a_million_characters)->Unit(benchmark::kMillisecond);

// A letter typed into the results screen's report after the player pasted a word of 200,000
// letters into it: the paragraph is laid out again and the memo repainted.
void key_in_report_holding_a_long_word(benchmark::State& state)
{
    platform::Memo* memo = Win_Form->Memo1;
    memo->clear_lines();
    memo->add_line(QString(200'000, QLatin1Char('W')));
    if (show_exposed(Win_Form)) {
        paint_what_changed();
        Repaints repaints;
        for (auto _ : state) {
            QKeyEvent letter(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, QStringLiteral("w"));
            QApplication::sendEvent(memo, &letter);
            repaints.paint();
        }
        repaints.report(state);
    } else {
        state.SkipWithError("the results screen was not exposed");
    }
    Win_Form->hide();
    memo->clear_lines();
}
BENCHMARK(key_in_report_holding_a_long_word)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application application(argc, argv);
    create_screens(application);
    // Shown, as in play, so that every caption written also asks for a repaint.
    if (!show_exposed(MAIN_FORM)) {
        std::fputs("game_bench: the game screen was not exposed, so no repaint could be timed\n", stderr);
        return 1;
    }
    MAIN_FORM->Timer1->set_enabled(false);
    // What the screen does once it is up, long before a player could click.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
