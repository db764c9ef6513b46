// The game as a screen reader tells it: a message after each handler, why a key did nothing, and
// the reasons of the disabled buttons.
#include "speech.h"

#include <array>
#include <functional>

#include "announce.h"
#include "main_unit.h"
#include "rules.h"
#include "rules_data.h"
#include "text.h"

namespace speech {

namespace {

// The place types as a screen reader says them: no way (a house on the map), road, alley.
const std::array<QString, 3> place_types = {
    QStringLiteral("дом"),
    QStringLiteral("дорога"),
    QStringLiteral("подворотня"),
};

QString number(std::int32_t value)
{
    return QString::number(value);
}

// A value of the panel, with its heading as a reader says it; a number is said with its change.
struct PanelValue {
    // Lower case, since the values are joined by commas into one sentence and only its first
    // letter is raised.
    QString heading;
    // Gives the text of the value in a sight; two sights are compared by this text, so it decides
    // what counts as a change.
    std::function<QString(const Sight&)> shown;
    // True where the change is to be said in brackets. The title has none, and the weapon bonuses,
    // which carry a plus already, are told by their new value alone.
    bool number;
};

// In the panel's order.
const std::array<PanelValue, 11> panel = {{
    {QStringLiteral("жизнь"), [](const Sight& s) { return number(s.hero.health); }, true},
    {QStringLiteral("атака"), [](const Sight& s) { return number(s.hero.attack); }, true},
    {QStringLiteral("защита"), [](const Sight& s) { return number(s.hero.defence); }, true},
    {QStringLiteral("деньги"), [](const Sight& s) { return number(s.hero.money); }, true},
    {QStringLiteral("уважение"), [](const Sight& s) { return number(s.hero.respect); }, true},
    {QStringLiteral("статус"), [](const Sight& s) { return platform::from_win1251(s.hero.title); }, false},
    {QStringLiteral("опыт"), [](const Sight& s) { return number(s.hero.xp); }, true},
    {QStringLiteral("убил"), [](const Sight& s) { return number(s.kills); }, true},
    {QStringLiteral("уровень"), [](const Sight& s) { return number(s.hero.level); }, true},
    {QStringLiteral("атака от оружия"), [](const Sight& s) { return QLatin1Char('+') + number(s.hero.weapon_attack); },
     false},
    {QStringLiteral("защита от оружия"),
     [](const Sight& s) { return QLatin1Char('+') + number(s.hero.weapon_defence); }, false},
}};
// what_changed recognises health by this address, so health has to stay at index 0. Reordering the
// panel means correcting this index and those in start_values.
const PanelValue& health = panel[0];

// The values the game starts with that a player wants to hear first.
const std::array<const PanelValue*, 4> start_values = {&panel[0], &panel[3], &panel[8], &panel[5]};

// "1 минута", "2 минуты", "5 минут": the clock tells its whole minutes, 5 down to 1.
QString minutes(std::int32_t count)
{
    // Russian picks the noun's form by the number: 1 takes the first, 2 to 4 the second, 5 to 20
    // the third. From 21 on the choice would depend on the last digit, which isn't looked at.
    const QString word = count == 1                   ? QStringLiteral("минута")
                         : count >= 2 && count <= 4 ? QStringLiteral("минуты")
                                                    : QStringLiteral("минут");
    return QStringLiteral("Осталось времени: %1 %2.").arg(count).arg(word);
}

QString capitalised(QString text)
{
    // An empty text has no first character to raise.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The memo's lines as sentences, but for the heading line, which repeats the place's type.
QString description(const QStringList& memo)
{
    QStringList sentences;
    // Starts at 1 to pass over the heading. A memo that is empty or holds only the heading gives
    // an empty string, which both callers drop from their message.
    for (qsizetype i = 1; i < memo.size(); ++i) {
        QString line = memo[i].trimmed();
        if (line.isEmpty())
            continue;
        // A line without a closing mark gets a full stop, so that the joined lines don't run
        // together when spoken.
        if (!line.endsWith(QLatin1Char('.')) && !line.endsWith(QLatin1Char('!')))
            line += QLatin1Char('.');
        sentences << line;
    }
    return sentences.join(QLatin1Char(' '));
}

// "деньги 145 (+45)": the new value, and by how much a number changed.
QString value_change(const PanelValue& value, const Sight& before, const Sight& after)
{
    const QString now = value.shown(after);
    QString said = value.heading + QLatin1Char(' ') + now;
    if (value.number) {
        // From 100 to 145 the change is 45 and the plus is added by hand; from 145 to 100 it is
        // -45, which brings its own sign.
        const int change = now.toInt() - value.shown(before).toInt();
        said += QStringLiteral(" (%1%2)").arg(change > 0 ? QStringLiteral("+") : QString()).arg(change);
    }
    return said;
}

QString sentence(const QStringList& parts)
{
    // No parts give an empty string rather than a lone full stop, so the caller can drop it.
    return parts.isEmpty() ? QString() : capitalised(parts.join(QStringLiteral(", "))) + QLatin1Char('.');
}

} // namespace

QString place_in_words(const Tgame& game)
{
    const Tgame::CHARACTER& hero = game.hero;
    // The map is indexed row first, then column, then district, with the hero's own coordinates
    // and no shift by one.
    const std::int32_t type = game.place_map[hero.y][hero.x][hero.district];
    QString place = QStringLiteral("район %1").arg(hero.district);
    // A type outside the table is left out, and the district, row and column are still said.
    if (type >= 0 && type < static_cast<std::int32_t>(place_types.size()))
        place += QStringLiteral(", ") + place_types[static_cast<std::size_t>(type)];
    return place + QStringLiteral(", ряд %1, столбец %2").arg(hero.y).arg(hero.x);
}

// The hero and the enemy are copied, so a sight keeps the old values while the handlers go on
// changing game_world. That is what makes a later comparison possible.
Sight sight_of(const Tgame& game, const QStringList& memo, std::int32_t enemy_slot)
{
    Sight seen;
    seen.hero = game.hero;
    seen.place = place_in_words(game);
    seen.kills = game.kills;
    // With a slot outside the table the enemy stays as Sight creates it.
    if (enemy_slot >= 0 && enemy_slot < static_cast<std::int32_t>(game.enemies.size()))
        seen.enemy = game.enemies[static_cast<std::size_t>(enemy_slot)];
    seen.minutes_left = game.minutes_left;
    seen.seconds_left = game.seconds_left;
    seen.memo = memo;
    return seen;
}

QString what_changed(const Sight& before, const Sight& after, Cause cause)
{
    QStringList said;
    // The place's words contain district, row and column, so a step to another cell changes them
    // even when the type of place is the same. The memo has to be filled in `after` by then.
    if (after.place != before.place)
        said << capitalised(after.place) + QLatin1Char('.') << description(after.memo);

    // Losses are counted as positive: health going from 100 to 88 is told as 12. The enemy's loss
    // means something only if both sights look at the same slot.
    const std::int32_t hero_loss = before.hero.health - after.hero.health;
    const std::int32_t enemy_loss = before.enemy.health - after.enemy.health;
    if (cause == Cause::blow)
        said << QStringLiteral("Враг ударил вас на %1, у вас %2 жизни. Вы ударили врага на %3, у него %4 жизни.")
                    .arg(hero_loss).arg(after.hero.health).arg(enemy_loss).arg(after.enemy.health);
    else if (cause == Cause::automatic_fight)
        said << QStringLiteral("Автобой: вы потеряли %1 жизни, у вас %2; враг потерял %3, у него %4.")
                    .arg(hero_loss).arg(after.hero.health).arg(enemy_loss).arg(after.enemy.health);
    if (after.kills > before.kills)
        said << QStringLiteral("Победа!");

    // The health a fight changes its blows have told.
    QStringList values;
    // The loop must run over the panel by reference, as health is recognised by its address; a
    // copy would be told a second time after a blow.
    for (const PanelValue& value : panel)
        if (value.shown(after) != value.shown(before) && !(&value == &health && cause != Cause::other))
            values << value_change(value, before, after);
    said << sentence(values);

    // Told on the tick that reaches a whole minute: 3:01 to 3:00 says three minutes, 0:01 to 0:00
    // says nothing. Without the check for a tick, a click made while the clock stands at 3:00
    // would repeat it.
    const bool ticked = after.minutes_left != before.minutes_left || after.seconds_left != before.seconds_left;
    if (ticked && after.seconds_left == 0 && after.minutes_left >= 1)
        said << minutes(after.minutes_left);
    // Parts with nothing to say are removed before joining; otherwise they would leave stray
    // blanks, and a message without content would not come out empty.
    said.removeAll(QString());
    return said.join(QLatin1Char(' '));
}

QString scene(const Sight& now)
{
    QStringList values;
    for (const PanelValue* value : start_values)
        values << value->heading + QLatin1Char(' ') + value->shown(now);
    QStringList said = {capitalised(now.place) + QLatin1Char('.'), description(now.memo), sentence(values)};
    // Only a whole number of minutes is told, since the sentence has no place for seconds.
    if (now.seconds_left == 0)
        said << minutes(now.minutes_left);
    said.removeAll(QString());
    return said.join(QLatin1Char(' '));
}

} // namespace speech

namespace {

// A move button, its word in a refusal, and the cell it leads to from the hero's.
struct Move {
    // A pointer to member, so that one constant table serves whichever screen GameSpeech holds.
    platform::GlyphButton* TMAIN_FORM::*button;
    const char16_t* word;
    // Rows are counted from the top, so up is -1 in y.
    int dx, dy;
};

const std::array<Move, 4> moves = {{
    {&TMAIN_FORM::move_up, u"Вверх", 0, -1},
    {&TMAIN_FORM::move_down, u"Вниз", 0, 1},
    {&TMAIN_FORM::move_left, u"Влево", -1, 0},
    {&TMAIN_FORM::move_right, u"Вправо", 1, 0},
}};

} // namespace

// Runs as a member initialiser of the form, before the form's constructor body, so it only keeps
// the reference and touches no control.
GameSpeech::GameSpeech(TMAIN_FORM& screen)
    : screen_(screen)
{
}

// The memo is read only where it is told, after a step: the player may have pasted a book into it.
speech::Sight GameSpeech::sight() const
{
    return speech::sight_of(game_world, {}, game_world.kills);
}

// Has to follow the setup of a new game, because this sight is the base of the first comparison.
// Until it has run, tell and tell_start return at once.
void GameSpeech::start()
{
    seen_ = sight();
    started_ = true;
    note_disabled_buttons();
}

void GameSpeech::tell_start()
{
    // A window can become active many times; the second flag keeps the scene from being told
    // again.
    if (!started_ || start_told_)
        return;
    start_told_ = true;
    const QStringList description = screen_.show_inside->lines();
    // Takes a fresh sight because seen_ carries no memo. seen_ itself is left alone, so a change
    // since start is still told by the next tell.
    platform::announce(&screen_, speech::scene(speech::sight_of(game_world, description, game_world.kills)));
}

void GameSpeech::tell(const QObject* sender)
{
    if (!started_)
        return;
    // The enemy fought is looked at in its slot, which a victory leaves behind.
    speech::Sight now = speech::sight_of(game_world, {}, seen_.kills);
    // The step has already rewritten the memo when this runs, so these are the new cell's lines.
    if (now.place != seen_.place)
        now.memo = screen_.show_inside->lines();
    // Any other sender, the clock among them, counts as `other`, and then a change of health is
    // told with the panel's values.
    const speech::Cause cause = sender == screen_.att_button ? speech::Cause::blow
                                : sender == screen_.auto_but ? speech::Cause::automatic_fight
                                                             : speech::Cause::other;
    const QString message = speech::what_changed(seen_, now, cause);
    // Replaced only after the message is built, and looking at the current slot. If a victory
    // takes kills from 4 to 5, the message compares slot 4 with itself, and the next one starts
    // from slot 5.
    seen_ = sight();
    if (!message.isEmpty())
        platform::announce(&screen_, message);
    // Done even when there was nothing to announce. It relies on the handler having set the
    // enabled states already, since the reasons are chosen by them.
    note_disabled_buttons();
}

// The order of the tests matters: moves and fight buttons have their own reasons, then a fight
// explains whatever is left, and only outside a fight are points, money or health looked at.
QString GameSpeech::why_disabled(const QWidget* control) const
{
    // Qt also reports a widget as disabled when its parent is.
    if (control->isEnabled())
        return {};
    const Tgame::CHARACTER& hero = game_world.hero;
    // The notebook closes at the first blow of a fight and opens again at the victory.
    const bool fighting = !screen_.TabbedNotebook1->isEnabled();
    for (const Move& move : moves) {
        if (control != screen_.*move.button)
            continue;
        // Tested before the cell, because during a fight the way may be open and the cell would
        // give a false reason.
        if (fighting)
            return QStringLiteral("идет бой");
        const int x = hero.x + move.dx, y = hero.y + move.dy;
        // Coordinates run from 1: going left from column 1 leads to 0, which is the district's
        // edge, while a cell within the bounds is taken for a house.
        const bool on_the_map = x >= 1 && x <= PlaceMap::columns && y >= 1 && y <= PlaceMap::rows;
        return on_the_map ? QStringLiteral("там дом") : QStringLiteral("край района");
    }
    if (control == screen_.att_button)
        return QStringLiteral("нападать не на кого");
    // An enabled attack button means an enemy is there, so only the first blow is lacking.
    if (control == screen_.auto_but)
        return screen_.att_button->isEnabled() ? QStringLiteral("только после первого удара")
                                               : QStringLiteral("нападать не на кого");
    if (fighting)
        return QStringLiteral("идет бой");
    if (control == screen_.upg_at || control == screen_.upg_def)
        return QStringLiteral("очков нужно еще: %1").arg(rules::skill_points_needed(hero));
    if (control == screen_.upg_lev)
        return QStringLiteral("очков нужно еще: %1").arg(rules::level_points_needed(hero));
    const std::array<const QWidget*, 4> weapons = {screen_.bue_weapon1, screen_.bue_weapon2, screen_.bue_weapon3,
                                                   screen_.bue_weapon4};
    // The index starts at 0 and hero.weapon at 1, so weapon 1 is matched by i = 0. Owning it is
    // tested before the price; otherwise, a price of 200 against 145 in hand gives 55 missing.
    for (std::size_t i = 0; i < weapons.size(); ++i)
        if (control == weapons[i])
            return hero.weapon == static_cast<std::int32_t>(i) + 1
                ? QStringLiteral("это ваше оружие")
                : QStringLiteral("не хватает %1 руб").arg(rules::weapons[i].price - hero.money);
    const std::array<const QWidget*, 3> medicines = {screen_.bue_medecine1, screen_.bue_medecine2,
                                                     screen_.bue_medecine3};
    // Full health comes first, since then money is not what stops the purchase.
    for (std::size_t i = 0; i < medicines.size(); ++i)
        if (control == medicines[i])
            return hero.health >= rules::full_health
                ? QStringLiteral("здоровье полное")
                : QStringLiteral("не хватает %1 руб").arg(rules::medicines[i].price - hero.money);
    return {};
}

// An enabled button is given an empty note, so a reason from an earlier state doesn't stay with
// it.
void GameSpeech::note_disabled_buttons()
{
    const std::array<platform::Button*, 16> buttons = {
        screen_.move_up,     screen_.move_down,     screen_.move_left,     screen_.move_right,
        screen_.att_button,  screen_.auto_but,      screen_.upg_at,        screen_.upg_def,
        screen_.upg_lev,     screen_.bue_weapon1,   screen_.bue_weapon2,   screen_.bue_weapon3,
        screen_.bue_weapon4, screen_.bue_medecine1, screen_.bue_medecine2, screen_.bue_medecine3,
    };
    for (platform::Button* button : buttons)
        button->set_reader_note(why_disabled(button));
}

// Changes no state, so the next tell still compares with the same sight. A control without a
// message here, such as a shop button, is passed over in silence.
void GameSpeech::refuse(const QWidget* control)
{
    QString message;
    // At most one move matches. Its word opens the sentence and why_disabled closes it, as in
    // "Вверх нельзя: край района."
    for (const Move& move : moves)
        if (control == screen_.*move.button)
            message = !screen_.TabbedNotebook1->isEnabled()
                ? QStringLiteral("Ходить нельзя: идет бой.")
                : QStringLiteral("%1 нельзя: %2.").arg(QString::fromUtf16(move.word), why_disabled(control));
    if (control == screen_.att_button)
        message = QStringLiteral("Нападать не на кого.");
    else if (control == screen_.auto_but)
        message = screen_.att_button->isEnabled() ? QStringLiteral("Автобой только после первого удара.")
                                                  : QStringLiteral("Нападать не на кого.");
    else if (control == screen_.TabbedNotebook1)
        message = QStringLiteral("Во время боя страницы закрыты.");
    if (!message.isEmpty())
        platform::announce(&screen_, message);
}
