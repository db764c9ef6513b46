// The results report: 21 lines about the player and the hero, then three lines for every
// enemy slot from 0 to `kills` (to 2046 once the table is full).
#include <algorithm>
#include <array>

#include "lines.h"
#include "rules.h"
#include "win1251_literal.h"

namespace rules {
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

std::vector<std::string> report_lines(const Tgame& game)
{
    std::vector<std::string> report;
    const std::int32_t last_slot = std::min(game.kills, Tgame::enemy_slots - 1);
    report.reserve(report_head.size() + 3 * static_cast<std::size_t>(std::max(last_slot + 1, 0)));
    for (const ReportLine& line : report_head) {
        std::string& text = report.emplace_back(line.text);
        if (line.value)
            text += line.value(game);
    }

    using lines::number;
    for (std::int32_t k = 0; k <= last_slot; ++k) {
        const Tgame::CHARACTER& enemy = game.enemies[static_cast<std::size_t>(k)];
        // The Latin "c" in " уровня c " is part of the report's format.
        lines::assemble(report.emplace_back(), number(k), ": ", enemy.title, " ", number(enemy.level),
                        " уровня c "_w, number(enemy.money), " рублями"_w);
        lines::assemble(report.emplace_back(), "Имя: "_w, enemy.name, " Прозвище: "_w, enemy.nick);
        report.emplace_back();
    }
    return report;
}

} // namespace rules
