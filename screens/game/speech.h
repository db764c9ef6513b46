// What the game screen tells a screen reader besides what the reader reads of the controls: after
// each handler, every change a sighted player sees, in one message in a fixed order; why a key
// does nothing; and with the name of each disabled button, why it is disabled. It only watches:
// it changes neither game_world nor what the controls show.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "tgame.h"

class QObject;
class QWidget;
class TMAIN_FORM;

namespace speech {

// Where the hero stands, in words: "район 1, подворотня, ряд 2, столбец 4".
QString place_in_words(const Tgame& game);

// What a sighted player sees of the game, as one telling compares it with the next.
struct Sight {
    Tgame::CHARACTER hero;
    QString place;  // place_in_words
    std::int32_t kills = 0;
    Tgame::CHARACTER enemy;  // the one looked at: in slot `kills`, or the one just beaten
    std::int32_t minutes_left = 0;
    std::int32_t seconds_left = 0;
    QStringList memo;  // the description's lines, where they are to be told
};

// What the player sees now, looking at the enemy in `enemy_slot`.
Sight sight_of(const Tgame& game, const QStringList& memo, std::int32_t enemy_slot);

// The handler whose changes are told.
enum class Cause { other, blow, automatic_fight };

// What a handler changed, as one message: the hero's new place with the description's lines
// (written anew by every step, the enemy met among them), the blows, a victory, the panel's values
// that changed, the clock's whole minute. Empty when nothing changed.
QString what_changed(const Sight& before, const Sight& after, Cause cause);

// The whole scene, as the game starts: the place and its description, the panel, the clock.
QString scene(const Sight& now);

} // namespace speech

class GameSpeech {
public:
    explicit GameSpeech(TMAIN_FORM& screen);

    // The game as FormShow leaves it: what follows is told as changes from it.
    void start();
    // The scene, once: when the screen first becomes active, after the reader has read the window
    // and its focus.
    void tell_start();
    // What changed since the last telling, told after the handler of `sender`.
    void tell(const QObject* sender);
    // A key pressed while its control is disabled: why nothing happens.
    void refuse(const QWidget* control);

    // Why the control is disabled now, in a few words; empty for an enabled one.
    QString why_disabled(const QWidget* control) const;

private:
    speech::Sight sight() const;
    void note_disabled_buttons();

    TMAIN_FORM& screen_;
    speech::Sight seen_;
    bool started_ = false;
    bool start_told_ = false;
};
