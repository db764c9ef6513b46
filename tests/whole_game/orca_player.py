"""A blind player's whole game, played from the keyboard with Orca, and what Orca speaks after each key.

Run by orca_test.sh with Debian's /usr/bin/python3, once Orca runs and the game has started:
    orca_player.py <speech file> <clock file> <clock start> <game's process id>
The speech file gets a line for every message Orca sends to speech-dispatcher. The player presses
keys with xdotool, and after each action waits (polling, with a deadline) until Orca has spoken
every phrase the action's row must bring and has then been quiet for a moment; the row's phrases
that must not be spoken (twice, or out of turn) are then looked for in what it spoke. Phrases are
regular expressions. At the end it prints the whole game as Orca spoke it, action by action, and
exits with 0 when every row held; else with 1, after the first row that failed.

The game's clock starts at <clock start> and runs ten times slow, so the game's random draws are
the same in every run: a first fight that is won and pays for the crowbar, and a second fight that
is lost. Should a change of the rules' draws upset that, the player says so at the row that fails;
choose another start second there, one whose first victory pays 110 roubles or more.
"""
import os
import re
import subprocess
import sys
import time

speech_path, clock_path, clock_start, game_pid = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

QUIET = 2       # seconds without a new message after which Orca is taken to have finished speaking
DEADLINE = 60   # seconds for the phrases of a row (a slow build on a busy machine)

transcript = []  # (action, lines Orca spoke after it)


class Failed(Exception):
    pass


def spoken_lines():
    with open(speech_path, encoding="utf-8", errors="replace") as speech:
        return [line.strip() for line in speech]


def spoken_text(lines):
    """The lines as one text; speech-dispatcher gives a message a line for each of its sentences."""
    return " ".join(line for line in lines if line)


def game_running():
    try:
        os.kill(game_pid, 0)
        return True
    except OSError:
        return False


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def act(action, keys, must=(), must_not=(), deadline=DEADLINE, typed=None):
    """Presses `keys` (or types `typed`), waits for every phrase of `must`, then for quiet; fails on `must_not`."""
    start = len(spoken_lines())
    if typed is not None:
        xdotool("type", "--delay", "100", typed)
    for key in keys:
        xdotool("key", key)
    said = wait_for(start, must, deadline)
    transcript.append((action, said))
    text = spoken_text(said)
    for phrase in must_not:
        if re.search(phrase, text):
            raise Failed("%s: Orca spoke what it must not (%s):\n  %s" % (action, phrase, "\n  ".join(said)))
    return said


def wait_for(start, must, deadline):
    """Orca's lines after `start`, once every phrase of `must` is among them and Orca has been quiet."""
    limit = time.monotonic() + deadline
    quiet_since, count = time.monotonic(), len(spoken_lines())
    while True:
        lines = spoken_lines()
        if len(lines) != count:
            quiet_since, count = time.monotonic(), len(lines)
        said = lines[start:]
        text = spoken_text(said)
        missing = [phrase for phrase in must if not re.search(phrase, text)]
        if not missing and time.monotonic() - quiet_since >= QUIET:
            return said
        if time.monotonic() > limit:
            raise Failed("Orca did not speak %s within %d s; it spoke:\n  %s"
                         % (missing or "and then fall quiet", deadline, "\n  ".join(said)))
        time.sleep(0.1)


def act_until(action, key, must, presses):
    """Presses `key` until Orca speaks `must` (a flat review walk, a Tab round), at most `presses` times."""
    for _ in range(presses):
        start = len(spoken_lines())
        xdotool("key", key)
        said = wait_for(start, (), DEADLINE)
        transcript.append((action, said))
        if re.search(must, spoken_text(said)):
            return said
    raise Failed("%s: no %s after %d presses of %s" % (action, must, presses, key))


def number(pattern, said):
    match = re.search(pattern, spoken_text(said))
    if not match:
        raise Failed("no %s in: %s" % (pattern, spoken_text(said)))
    return int(match.group(1))


def set_clock_speed(speed):
    with open(clock_path + ".new", "w") as clock:
        clock.write("%s x%s\n" % (clock_start, speed))
    os.replace(clock_path + ".new", clock_path)


def play():
    # --- The main menu: Orca reads it as it opens; a name and a nick typed, then the start button.
    transcript.append(("the game starts", wait_for(0, ("Введите свое имя",), DEADLINE)))
    # Each key cuts short what Orca is saying (Orca 48, which hears the keys beside the game, even
    # what the key brought about, now and then): the rows check what the game tells, and what Orca
    # reads of its own it is left to.
    act("type the name", [], typed="Тимрон")
    act("Tab", ["Tab"])
    act("type the nick", [], typed="Брусок")
    act("Tab", ["Tab"])
    # The game screen, then the scene: the place and its description, the main values, the clock.
    act("Space: the game starts", ["space"], must=(
        r"Район 1, дорога, ряд 2, столбец 3\. .+ Жизнь 100, деньги 90, уровень 1, статус Барыга\. "
        r"Осталось времени: 5 минут\.",))

    # --- Flat review, Orca's own keys on the keypad: the panel is read once, each value with its
    # heading; the keys move nobody.
    act("KP_8: flat review, the line of the focus", ["KP_Up"], must=(r"Вверх",), must_not=(r"Район \d",))
    act("KP_9: the next line, the panel", ["KP_Prior"],
        must=(r"Имя \S+ Кличка \S+ Жизнь 100 Атака 4 Защита 3 Деньги 90 Уважение 0 Статус Барыга Опыт 0 "
              r"Убил 0 Уровень 1",),
        must_not=(r"Имя Кличка", r"Район \d"))

    # --- Steps: each told as the place, the description's new lines and whom the hero meets; a
    # step that cannot be made says why; the focus leaves a disabled arrow, never for the opposite one.
    act("Up", ["Up"], must=(r"Район 1, дорога, ряд 1, столбец 3\.",), must_not=(r"Вниз",))
    act("Up again, off the map", ["Up"], must=(r"Вверх нельзя: край района\.",), must_not=(r"Район \d",))
    act("Left, into a house", ["Left"], must=(r"Влево нельзя: там дом\.",), must_not=(r"Район \d",))
    act("Down", ["Down"], must=(r"Район 1, дорога, ряд 2, столбец 3\.",))
    act("Right, into the alley: an enemy", ["Right"], must=(
        r"Район 1, подворотня, ряд 2, столбец 4\. .+ Тут ошивается \S+ \d+ уровня с \d+ жизни, \d+ атаки, "
        r"\d+ защиты\. Имя: .+ Прозвище: .+\.",))

    # --- The fight: one blow, the keys it closes, then the automatic fight to a victory.
    # Orca hears the key itself (its echo), then the game's answer.
    act("F6 before a blow", ["F6"], must=(r"\bF6\b", r"Автобой только после первого удара\."))
    act("F5: one blow", ["F5"], must=(
        r"Враг ударил вас на \d+, у вас \d+ жизни\. Вы ударили врага на \d+, у него \d+ жизни\.",))
    act("Left in the fight", ["Left"], must=(r"Ходить нельзя: идет бой\.",))
    act("F2 in the fight", ["F2"], must=(r"Во время боя страницы закрыты\.",))
    said = act("F6: the automatic fight", ["F6"], must=(
        r"Автобой: вы потеряли \d+ жизни, у вас \d+; враг потерял \d+, у него -?\d+\. Победа! "
        r"Деньги \d+ \(\+\d+\), уважение \d+ \(\+\d+\), опыт \d+ \(\+\d+\), убил 1 \(\+1\)\.",))
    if number(r"Деньги (\d+) \(", said) < 230:
        raise Failed("the first victory leaves too little money for the crowbar and vodka (see the docstring)")

    # --- The notebook: a page key tells the page before the button it focuses; an upgrade, a
    # purchase and a healing tell the values they change.
    act("F1", ["F1"], must=(r"Характеристики, вкладка 1 из 3\.",))
    act("Space: the attack upgrade", ["space"], must=(r"Атака 5 \(\+1\)\.",))
    act("F2", ["F2"], must=(r"Оружейная, вкладка 2 из 3\.",))
    act("Space: the crowbar", ["space"], must=(r"Деньги \d+ \(-200\), атака от оружия \+2\.",))
    act("F3", ["F3"], must=(r"Лечиться, вкладка 3 из 3\.",))
    act("Space: vodka", ["space"], must=(r"Жизнь \d+ \(\+35\), деньги \d+ \(-30\)\.",))

    # --- A page with nothing to buy: flat review reads each offer with its price and why it is closed.
    act("F2", ["F2"], must=(r"Оружейная, вкладка 2 из 3\.",))
    act_until("KP_9: flat review down to the offers", "KP_Prior",
              r"ЛОМ - 200 руб, это ваше оружие ЩИТ - 400 руб, не хватает \d+ руб", 14)

    # --- The tabs: Left and Right turn the pages, Orca reads the tab, the game tells no page twice.
    act_until("Tab round to the tabs", "Tab", r"Оружейная", 10)
    act("Right on the tabs", ["Right"], must=(r"Лечиться",), must_not=(r"Лечиться, вкладка 3 из 3", r"Район \d"))

    # --- A second fight, which is lost: the defeat screen is read once, without the credits.
    act("Up, from the tabs", ["Up"], must=(r"Район 1, дорога, ряд 1, столбец 4\.",))
    act("Down, into the alley: an enemy", ["Down"], must=(r"Район 1, подворотня, ряд 2, столбец 4\..+Тут ошивается",))
    act("F5: one blow", ["F5"], must=(r"Враг ударил вас на \d+, у вас \d+ жизни\.",))
    act("F6: the automatic fight", ["F6"], must=(
        r"Автобой: вы потеряли \d+ жизни, у вас -?\d+;", r"Вы погибли! Игра окончена", r"Нажмите ESCAPE для выхода"),
        must_not=(r"Нажмите ESCAPE для выхода.*Нажмите ESCAPE для выхода", r"Данная игра", r"Победа!"))

    # --- The clock, now fast: its whole minutes, each once, still told under the defeat screen; then
    # the results screen, read once, without the credits.
    set_clock_speed(20)
    transcript.append(("the clock runs fast", wait_for(len(spoken_lines()), (
        r"Осталось времени: 4 минуты\.", r"Осталось времени: 3 минуты\.", r"Осталось времени: 2 минуты\.",
        r"Осталось времени: 1 минута\.", r"КОНЕЦ ИГРЫ", r"Отчет об игре"), 120)))
    act("Tab", ["Tab"])
    act("Tab", ["Tab"])
    transcript.append(("Enter: the quit button", []))
    xdotool("key", "Return")
    deadline = time.monotonic() + 30
    while game_running() and time.monotonic() < deadline:
        time.sleep(0.1)

    # --- Over the whole game: each end screen once, each minute once.
    whole = spoken_text(line for _, said in transcript for line in said)
    for phrase in ("Вы погибли! Игра окончена", "КОНЕЦ ИГРЫ", "Осталось времени: 4 минуты",
                   "Осталось времени: 1 минута"):
        count = whole.count(phrase)
        if count != 1:
            raise Failed("Orca spoke '%s' %d times over the game" % (phrase, count))


def print_transcript():
    print("The game as Orca spoke it:")
    for action, said in transcript:
        print("* " + action)
        for line in said:
            print("      " + line)


try:
    play()
    print_transcript()
except Failed as failure:
    print_transcript()
    print("FAIL:", failure)
    sys.exit(1)
