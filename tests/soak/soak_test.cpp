// A bot plays more than a thousand whole games through the game screen's own handlers: it clicks
// only enabled buttons, chosen by a generator of its own, and drives the clock by calling the tick
// handler, so that every game ends in its report after 300 ticks, some of them under the defeat
// screen. After every click and tick it checks the invariants below; the sanitized build checks
// besides that no rule reads or writes outside the game's tables.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lose.h"
#include "main_unit.h"
#include "random.h"
#include "start_up.h"
#include "test_main.h"
#include "text.h"
#include "tgame.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

constexpr int ordinary_games = 1000;
constexpr std::uint32_t bot_seed = 20070219;
constexpr int save_every = 100;  // games between two saves of the report through the save button

// Names the bot types in the menu, as the start button hands them over (Windows-1251 bytes).
const std::array<std::string_view, 5> player_names = {
    ""_w, "Вася"_w, "Ёжик Пупкин"_w, "x"_w, "Брыщев-Тимрон"_w,
};

struct Figures {
    int games = 0;
    int defeats = 0;
    int full_tables = 0;  // games that reached kills = 2047
    int reports = 0;
    int saves = 0;
    std::int64_t clicks = 0;
    std::int64_t ticks = 0;
    std::int64_t checks = 0;
    std::int32_t most_kills = 0;
};

// How a game is played: how often the clock ticks between clicks, how much each kind of button
// is liked when it is enabled, and whether enemies are first sized up from their announcement.
struct Style {
    double tick_chance;
    int move, attack, automatic, upgrade, weapon, heal;
    bool careful;  // attacks only an enemy it can beat, and heals whenever it is hurt
};

// Whether the hero outlasts the announced enemy (the enemy strikes first in every exchange).
bool can_beat(const Tgame::CHARACTER& hero, const Tgame::CHARACTER& enemy)
{
    const std::int32_t dealt = (hero.attack + hero.weapon_attack) / std::max(enemy.defence, 1);
    const std::int32_t taken = enemy.attack / std::max(hero.defence + hero.weapon_defence, 1);
    if (dealt <= 0)
        return false;
    const std::int64_t exchanges = (enemy.health + dealt - 1) / dealt;
    return hero.health - exchanges * taken > 10;
}

struct Choice {
    QAbstractButton* button;
    int page;  // the notebook page to turn to first; -1 outside the notebook
    int weight;
};

QString number(std::int32_t value)
{
    return QString::number(value);
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::Application* app = platform::application();
        create_screens(*app);
        platform::set_error_box([this](const QString& message) { violation(QStringLiteral("error box: ") + message); });
        // The defeat screen's loop delivers the clock's ticks until the results screen opens above it;
        // the results screen's showing is where the report is checked. Either ends the game.
        app->set_modal_stand_in([this](QWidget* screen) {
            if (screen == lose_form)
                defeat_screen_shown();
            else if (screen == Win_Form)
                results_screen_shown();
            else
                violation(QStringLiteral("an unexpected modal showing: ") + screen->objectName());
        });
    }

    void cleanupTestCase()
    {
        platform::application()->set_modal_stand_in({});
        platform::SaveDialog::set_answer({});
        platform::set_error_box({});
    }

    // Every game ends on its 300th tick in a report of 21 + 3 x (listed enemies) lines; after every
    // click the information panel shows the hero's values, kills stays within 0..2047, the hero stands
    // on a walkable cell of the grids, the attack button is enabled only while a slot is left, no price
    // is paid without the money, no points are spent below -10 and no healing passes 100; after every
    // tick the clock shows the time left.
    void bot_plays_whole_games()
    {
        QTemporaryDir folder;
        saves_folder = folder.path();
        QElapsedTimer clock;
        clock.start();

        for (int game = 0; game <= ordinary_games && first_violation.isEmpty(); ++game)
            play_game(game, game == ordinary_games);

        const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
        qInfo("soak: %d games played (%d reached the defeat screen, %d reached kills = 2047; most kills %d), "
              "%lld clicks, %lld ticks, %lld invariant checks, %d reports checked, %d saved, in %.1f s",
              figures.games, figures.defeats, figures.full_tables, figures.most_kills,
              static_cast<long long>(figures.clicks), static_cast<long long>(figures.ticks),
              static_cast<long long>(figures.checks), figures.reports, figures.saves, seconds);

        QVERIFY2(first_violation.isEmpty(), qPrintable(first_violation));
        QCOMPARE(figures.games, ordinary_games + 1);
        QCOMPARE(figures.reports, figures.games);
        QVERIFY(figures.defeats > 0);
        QVERIFY(figures.full_tables > 0);
        QCOMPARE(figures.most_kills, Tgame::enemy_slots);
    }

private:
    // One whole game: a new game as the screen's showing starts it, then clicks and ticks until the
    // results screen has shown the report.
    void play_game(int game, bool strong_hero)
    {
        this->game = game;
        step = 0;
        game_ticks = 0;
        game_over = false;
        choices.seed(bot_seed + static_cast<std::uint32_t>(game));
        rules::seed_random(bot_seed * 7 + static_cast<std::uint32_t>(game));
        const Style style = strong_hero ? Style{0.02, 3, 50, 0, 0, 0, 0, false} : pick_style();

        Win_Form->Memo1->clear_lines();
        MAIN_FORM->entered_name = player_names[static_cast<std::size_t>(game) % player_names.size()];
        MAIN_FORM->entered_nick = player_names[static_cast<std::size_t>(game / 5) % player_names.size()];
        MAIN_FORM->FormShow(MAIN_FORM);
        if (strong_hero) {
            // Set-up of the one game that fills the enemy table: a hero no enemy can hurt and
            // every first blow fells. Everything after this is clicks on enabled buttons.
            game_world.hero.attack = 1000000;
            game_world.hero.defence = 1000000;
            MAIN_FORM->show_stats();
            MAIN_FORM->update_controls();
        }
        check(QStringLiteral("new game"));

        while (!game_over && first_violation.isEmpty()) {
            ++step;
            if (uniform() < style.tick_chance) {
                tick();
                continue;
            }
            const std::vector<Choice> enabled = enabled_buttons(style);
            if (enabled.empty()) {
                tick();
                continue;
            }
            const Choice& choice = pick(enabled);
            if (choice.page >= 0)
                MAIN_FORM->TabbedNotebook1->set_current_page(choice.page);
            ++figures.clicks;
            choice.button->click();
            check(QStringLiteral("click on ") + choice.button->objectName());
        }
        if (!game_over)
            return;
        ++figures.games;
        figures.most_kills = std::max(figures.most_kills, game_world.kills);
        if (game_world.kills == Tgame::enemy_slots)
            ++figures.full_tables;
    }

    Style pick_style()
    {
        // One game in ten is long, with about 200 clicks; the others take 15 to 55.
        static constexpr std::array<double, 3> quick_tick_chances = {0.85, 0.9, 0.95};
        const bool long_game = choices() % 10 == 0;
        const double tick_chance = long_game ? 0.6 : quick_tick_chances[choices() % quick_tick_chances.size()];
        if (choices() % 3 == 0)
            return {tick_chance, 3, 8, 6, 1, 1, 0, false};  // reckless: fights on and never heals
        return {tick_chance, 4, 8, 4, 6, 3, 1, true};
    }

    void tick()
    {
        if (!MAIN_FORM->Timer1->isActive()) {
            violation(QStringLiteral("the clock stopped before the end of the game"));
            return;
        }
        ++figures.ticks;
        ++game_ticks;
        MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        check_clock();
    }

    // A tick changes nothing but the clock: the label shows the time left, minutes without and
    // seconds with a leading zero.
    void check_clock()
    {
        where = QStringLiteral("tick %1").arg(game_ticks);
        const int left = 300 - game_ticks;
        const QString shown = QStringLiteral("%1:%2").arg(left / 60).arg(left % 60, 2, 10, QLatin1Char('0'));
        const QString label = MAIN_FORM->TIME_MACHINE->text();
        expect(game_world.minutes_left * 60 + game_world.seconds_left == left && label == shown,
               [&] { return QStringLiteral("the clock shows %1 after %2 ticks").arg(label).arg(game_ticks); });
    }

    std::vector<Choice> enabled_buttons(const Style& style) const
    {
        TMAIN_FORM* f = MAIN_FORM;
        const std::initializer_list<Choice> all = {
            {f->move_up, -1, style.move},           {f->move_down, -1, style.move},
            {f->move_left, -1, style.move},         {f->move_right, -1, style.move},
            {f->att_button, -1, style.attack},      {f->auto_but, -1, style.automatic},
            {f->upg_at, 0, style.upgrade},          {f->upg_def, 0, style.upgrade},
            {f->upg_lev, 0, style.upgrade},         {f->bue_weapon1, 1, style.weapon},
            {f->bue_weapon2, 1, style.weapon},      {f->bue_weapon3, 1, style.weapon},
            {f->bue_weapon4, 1, style.weapon},      {f->bue_medecine1, 2, style.heal},
            {f->bue_medecine2, 2, style.heal},      {f->bue_medecine3, 2, style.heal},
        };
        const Tgame::CHARACTER& hero = game_world.hero;
        const bool fighting = f->auto_but->isEnabled();
        std::vector<Choice> enabled;
        for (Choice choice : all) {
            if (choice.weight <= 0 || !choice.button->isEnabled())
                continue;
            if (style.careful && choice.button == f->att_button && !fighting
                && !can_beat(hero, game_world.enemies[static_cast<std::size_t>(game_world.kills)]))
                continue;
            if (style.careful && choice.page == 2 && hero.health < 70)
                choice.weight *= 20;
            enabled.push_back(choice);
        }
        return enabled;
    }

    const Choice& pick(const std::vector<Choice>& enabled)
    {
        int total = 0;
        for (const Choice& choice : enabled)
            total += choice.weight;
        int left = static_cast<int>(choices() % static_cast<std::uint32_t>(total));
        for (const Choice& choice : enabled) {
            if (left < choice.weight)
                return choice;
            left -= choice.weight;
        }
        return enabled.back();
    }

    double uniform()
    {
        return std::uniform_real_distribution<double>(0.0, 1.0)(choices);
    }

    // The defeat screen stays up while its loop delivers the clock's ticks, up to the end of the game.
    void defeat_screen_shown()
    {
        ++figures.defeats;
        check(QStringLiteral("defeat screen"));
        if (game_world.hero.health > 0)
            violation(QStringLiteral("the defeat screen with health %1").arg(game_world.hero.health));
        while (!game_over && first_violation.isEmpty())
            tick();
    }

    // The results screen's showing: the report in the memo, saved now and then through the save
    // button; the game is over.
    void results_screen_shown()
    {
        ++figures.reports;
        game_over = true;
        const QStringList lines = Win_Form->Memo1->lines();
        const std::int32_t listed = std::min(game_world.kills + 1, Tgame::enemy_slots);
        expect(lines.size() == 21 + 3 * listed,
               [&] { return QStringLiteral("the report has %1 lines for %2 enemies").arg(lines.size()).arg(listed); });
        expect(lines.value(2) == QStringLiteral("Имя игрока: ") + platform::from_win1251(game_world.hero.name),
               [&] { return QStringLiteral("report line 3 is %1").arg(lines.value(2)); });
        expect(lines.value(19) == QStringLiteral("Врагов убито: ") + number(game_world.kills),
               [&] { return QStringLiteral("report line 20 is %1").arg(lines.value(19)); });
        expect(lines.value(21 + 3 * (listed - 1)).startsWith(number(listed - 1) + QStringLiteral(": ")),
               [&] { return QStringLiteral("the last enemy entry is %1").arg(lines.value(21 + 3 * (listed - 1))); });
        expect(game_ticks == 300 && !MAIN_FORM->Timer1->isActive(),
               [&] { return QStringLiteral("the game ended after %1 ticks").arg(game_ticks); });

        if (game % save_every == 0 || game == ordinary_games) {
            const QString path = saves_folder + QStringLiteral("/report.txt");
            platform::SaveDialog::set_answer([path](const platform::SaveDialog&) { return std::optional(path); });
            Win_Form->BitBtn1->click();
            QFile saved(path);
            const QByteArray bytes = saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
            const qsizetype line_ends = bytes.count("\r\n");
            expect(line_ends == lines.size() && bytes.endsWith("\r\n\r\n"),
                   [&] { return QStringLiteral("the saved report has %1 CR LF").arg(line_ends); });
            ++figures.saves;
        }
        Win_Form->Memo1->clear_lines();
    }

    void check(const QString& after)
    {
        where = after;
        const Tgame::CHARACTER& hero = game_world.hero;
        const TMAIN_FORM* f = MAIN_FORM;
        const std::array<std::pair<const platform::Label*, QString>, 13> panel = {{
            {f->name_c, platform::from_win1251(hero.name)},
            {f->nick_c, platform::from_win1251(hero.nick)},
            {f->health_c, number(hero.health)},
            {f->atack_c, number(hero.attack)},
            {f->def_c, number(hero.defence)},
            {f->money_c, number(hero.money)},
            {f->respect_c, number(hero.respect)},
            {f->status_c, platform::from_win1251(hero.title)},
            {f->xp_c, number(hero.xp)},
            {f->status2_c, number(hero.level)},
            {f->killes, number(game_world.kills)},
            {f->add_at, QLatin1Char('+') + number(hero.weapon_attack)},
            {f->add_de, QLatin1Char('+') + number(hero.weapon_defence)},
        }};
        for (const auto& [label, value] : panel)
            expect(label->text() == value, [&, label = label, value = value] {
                return QStringLiteral("%1 shows %2, the hero has %3").arg(label->objectName(), label->text(), value);
            });

        expect(game_world.kills >= 0 && game_world.kills <= Tgame::enemy_slots,
               [&] { return QStringLiteral("kills is %1").arg(game_world.kills); });
        expect(!f->att_button->isEnabled() || game_world.kills < Tgame::enemy_slots,
               [&] { return QStringLiteral("the attack button is enabled with kills %1").arg(game_world.kills); });
        const bool on_grid = hero.x >= 1 && hero.x <= 10 && hero.y >= 1 && hero.y <= 8
            && (hero.district == 1 || hero.district == 2);
        expect(on_grid && game_world.place_map[hero.y][hero.x][hero.district] != no_way, [&] {
            return QStringLiteral("the hero stands at %1, %2 of district %3").arg(hero.x).arg(hero.y).arg(hero.district);
        });
        expect(hero.money >= 0, [&] { return QStringLiteral("the money is %1").arg(hero.money); });
        expect(hero.skill_points >= -10 && hero.level_points >= -10, [&] {
            return QStringLiteral("the points are %1 and %2").arg(hero.skill_points).arg(hero.level_points);
        });
        expect(hero.health <= 100, [&] { return QStringLiteral("the health is %1").arg(hero.health); });
    }

    // Counts one invariant check; the message is built only when it fails.
    template <typename Message>
    void expect(bool holds, Message&& what)
    {
        ++figures.checks;
        if (!holds)
            violation(what());
    }

    void violation(const QString& what)
    {
        if (first_violation.isEmpty())
            first_violation = QStringLiteral("game %1, step %2, after %3: %4").arg(game).arg(step).arg(where, what);
    }

    std::mt19937 choices;
    Figures figures;
    QString saves_folder;
    QString first_violation;
    QString where;
    int game = 0;
    std::int64_t step = 0;
    int game_ticks = 0;
    bool game_over = false;
};

BRUSVEL_TEST_MAIN(SoakTest)
#include "soak_test.moc"
