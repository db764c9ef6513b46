// The results report: 21 lines about the player and the hero, then three lines for every
// enemy slot from 0 to `kills` (to 2046 once the table is full).
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "lines.h"
#include "main_unit.h"
#include "text.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

struct ReportLine {
    std::string_view text;
    std::string (*value)(const Tgame&);  // written after the text; none for a fixed line
};

// Lines 7, 12 and 19 end in a blank on purpose.
const std::array<ReportLine, 21> report_head = {{
    {"Результаты игры в 'Брусвель'"_w, nullptr},
    {"", nullptr},
    {"Имя игрока: "_w, [](const Tgame& game) { return game.hero.name; }},
    {"Ник игрока: "_w, [](const Tgame& game) { return game.hero.nick; }},
    {"Сложность игры: "_w, [](const Tgame& game) { return lines::number(game.difficulty); }},
    {"", nullptr},
    {"Итоги: "_w, nullptr},
    {"Деньги: "_w, [](const Tgame& game) { return lines::number(game.hero.money); }},
    {"Уважение: "_w, [](const Tgame& game) { return lines::number(game.hero.respect); }},
    {"Статус: "_w, [](const Tgame& game) { return game.hero.title; }},
    {"", nullptr},
    {"Игровые показатели: "_w, nullptr},
    {"Здоровье: "_w, [](const Tgame& game) { return lines::number(game.hero.health); }},
    {"Атака: "_w, [](const Tgame& game) { return lines::number(game.hero.attack); }},
    {"Защита: "_w, [](const Tgame& game) { return lines::number(game.hero.defence); }},
    {"Уровень: "_w, [](const Tgame& game) { return lines::number(game.hero.level); }},
    {"Опыт: "_w, [](const Tgame& game) { return lines::number(game.hero.xp); }},
    {"", nullptr},
    {"Враги: "_w, nullptr},
    {"Врагов убито: "_w, [](const Tgame& game) { return lines::number(game.kills); }},
    {"", nullptr},
}};

} // namespace

void TMAIN_FORM::write_report()
{
    platform::Memo* report = Win_Form->Memo1;
    for (const ReportLine& line : report_head) {
        std::string text(line.text);
        if (line.value)
            text += line.value(game_world);
        report->add_line(platform::from_win1251(text));
    }

    using lines::number;
    const std::int32_t last_slot = std::min(game_world.kills, Tgame::enemy_slots - 1);
    for (std::int32_t k = 0; k <= last_slot; ++k) {
        const Tgame::CHARACTER& enemy = game_world.enemies[static_cast<std::size_t>(k)];
        // The Latin "c" in " уровня c " is part of the report's format.
        lines::assemble(work_line, number(k), ": ", enemy.title, " ", number(enemy.level), " уровня c "_w,
                        number(enemy.money), " рублями"_w);
        report->add_line(platform::from_win1251(work_line));
        lines::assemble(work_line, "Имя: "_w, enemy.name, " Прозвище: "_w, enemy.nick);
        report->add_line(platform::from_win1251(work_line));
        report->add_line(QString());
    }
}
