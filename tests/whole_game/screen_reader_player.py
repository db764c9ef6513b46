"""A blind player's game, played through the accessibility bus alone, as a screen reader sees it.

Run by screen_reader_test.sh with Debian's /usr/bin/python3 and pyatspi, inside the test's own
session bus:
    screen_reader_player.py <work folder> <name> <nick> <clock speed>
Once its listeners are registered it creates <work folder>/listening; the test then starts the game,
whose accessibility bridge learns at start-up which events are listened to, and writes the game's
process id to <work folder>/game.pid. The game's clock runs at the normal pace until the fight is
over; then the player makes it <clock speed> times fast, through the file <work folder>/clock that
libfaketime reads. The report is saved as <work folder>/отчет.txt.
It never looks at pixels and sends no X input: it reads names, texts and states, presses buttons
through their accessible "Press" action and types through the accessible editable text. Every wait
polls the bus against a deadline; events are collected while it polls. Exit code 0 when every
check held; otherwise the first failed check is printed and the code is 1.
"""
import os
import re
import sys
import time

import pyatspi
from gi.repository import GLib

work, typed_name, typed_nick, clock_speed = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
report_path = os.path.join(work, "отчет.txt")
game_pid = None

context = GLib.MainContext.default()
events = []  # (type, role, name, data) of every event the listeners heard


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def pump():
    while context.pending():
        context.iteration(False)


def game_running():
    if game_pid is None:
        return True
    try:
        os.kill(game_pid, 0)
        return True
    except OSError:
        return False


def wait_for(what, probe, seconds=30):
    """Polls `probe` until it gives a true value, which is returned; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        pump()
        try:
            value = probe()
        except Exception:  # an object that went away while it was read: read again
            value = None
        if value:
            return value
        check(game_running(), "the game ended while waiting for " + what)
        check(time.monotonic() < deadline, "no %s within %d s" % (what, seconds))
        time.sleep(0.03)


def heard(event):
    try:
        role, name = event.source.getRoleName(), event.source.name
    except Exception:
        role = name = None
    data = event.any_data if isinstance(event.any_data, str) else None
    if event.type.startswith("object:state-changed:focused"):
        data = "gained" if event.detail1 else "lost"
    events.append((event.type, role, name, data))


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


# Roles are AT-SPI's constants, never their names, which differ between versions ("push button" up to
# at-spi2-core 2.46, "button" from 2.56).
def find(node, role, name=None, pattern=None):
    """The first descendant of that role, with that name or matching the pattern."""
    for child in descendants(node):
        if child.getRole() != role:
            continue
        if name is not None and child.name != name:
            continue
        if pattern is not None and not re.fullmatch(pattern, child.name):
            continue
        return child
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def enabled(node):
    return node.getState().contains(pyatspi.STATE_SENSITIVE)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Брусвель":
            return app
    return None


def window(role, name):
    app = application()
    if app is None:
        return None
    for child in app:
        if child is not None and child.getRole() == role and child.name == name and showing(child):
            return child
    return None


def press(node):
    check(enabled(node), "'%s' is not enabled" % node.name)
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    check("Press" in names, "'%s' has no press action: %s" % (node.name, names))
    actions.doAction(names.index("Press"))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


HEADINGS = ("Имя", "Кличка", "Жизнь", "Атака", "Защита", "Деньги", "Уважение", "Статус", "Опыт", "Убил",
            "Уровень", "Атака от оружия", "Защита от оружия")


def panel(game):
    """The information panel as a screen reader reads it: heading -> value."""
    box = find(game, pyatspi.ROLE_PANEL, "Информация")
    values = {}
    for label in box:
        heading = max((h for h in HEADINGS if label.name.startswith(h + " ")), key=len, default=None)
        if heading:
            values[heading] = label.name[len(heading) + 1:]
    return values


def heard_since(mark, event_type, name=None, data=None):
    """Whether an event of that type came after events[mark], from a source of that name, with data holding `data`."""
    return any(kind == event_type and (name is None or source == name) and (data is None or data in (text or ""))
               for kind, _, source, text in events[mark:])


def focused_since(mark):
    """The name of the object that gained the focus last after events[mark], or None."""
    return next((source for kind, _, source, text in reversed(events[mark:])
                 if kind == "object:state-changed:focused" and text == "gained"), None)


def play():
    global game_pid
    pyatspi.Registry.registerEventListener(
        heard, "object:text-changed:insert", "object:property-change:accessible-name", "object:state-changed:focused",
        "object:state-changed:showing", "object:announcement")
    open(os.path.join(work, "listening"), "w").close()
    pid_file = os.path.join(work, "game.pid")
    game_pid = int(wait_for("the game started", lambda: os.path.exists(pid_file) and open(pid_file).read().strip()))

    # --- The main menu: a frame announced by its title; name and nick typed, the site line a link.
    menu = wait_for("the main menu", lambda: window(pyatspi.ROLE_FRAME, "Брусвель - Главное меню"))
    site = find(menu, pyatspi.ROLE_LINK, pattern="Сайт: .+")
    check(site is not None, "the site line is not a link")
    check(site.description, "the site line has no description")
    check("Press" in [site.queryAction().getName(i) for i in range(site.queryAction().nActions)],
          "the site line cannot be pressed")
    check(site.getState().contains(pyatspi.STATE_FOCUSABLE), "the site line cannot take the focus")
    for box_name, typed in (("Введите свое имя", typed_name), ("Введите свой ник", typed_nick)):
        box = find(menu, pyatspi.ROLE_TEXT, box_name)
        check(box is not None, "no edit box named '%s'" % box_name)
        box.queryEditableText().setTextContents(typed)
        wait_for("'%s' in the box '%s'" % (typed, box_name), lambda: text_of(box) == typed)
    # What the game screen's labels say while it is still hidden, being built, no reader speaks;
    # the clock is counted from the start of play.
    started = len(events)
    press(find(menu, pyatspi.ROLE_PUSH_BUTTON, "НАЧАТЬ ИГРУ!"))

    # --- The game screen: the panel read with its headings, the start cell in words.
    game = wait_for("the game screen", lambda: window(pyatspi.ROLE_FRAME, "Брусвель"))
    values = wait_for("the hero's values", lambda: panel(game).get("Жизнь") == "100" and panel(game))
    check(values.get("Имя") == typed_name, "panel name: %r" % values)
    check(values.get("Кличка") == typed_nick, "panel nick: %r" % values)
    check(values.get("Убил") == "0", "panel kills: %r" % values)
    check(find(game, pyatspi.ROLE_IMAGE, "Карта района 1") is not None, "the map of district 1 has no name")
    hero = find(game, pyatspi.ROLE_IMAGE, pattern="Герой: .*")
    check(hero is not None, "the hero's picture has no name")
    check(hero.name == "Герой: район 1, дорога, ряд 2, столбец 3", "start cell: " + hero.name)
    memo = find(game, pyatspi.ROLE_TEXT, "Описание места")
    check(memo is not None, "the description memo has no name")
    check(text_of(memo).startswith("Дорога...\n"), "start cell description: %r" % text_of(memo))
    # A disabled button's name says why it is disabled after its caption.
    attack = find(game, pyatspi.ROLE_PUSH_BUTTON, pattern="Напасть!.*")
    automatic = find(game, pyatspi.ROLE_PUSH_BUTTON, pattern="Автобой.*")
    moves = [find(game, pyatspi.ROLE_PUSH_BUTTON, name) for name in ("Вверх", "Вниз", "Влево", "Вправо")]
    check(None not in moves, "a move button has no name")

    # --- A walk until somebody stands in the way: every step is described, in the memo and in words.
    steps = 0
    while not enabled(attack):
        steps += 1
        check(steps <= 20, "nobody met in 20 steps")
        before = hero.name
        usable = [move for move in moves if enabled(move)]
        check(usable, "no move button is enabled at " + before)
        mark = len(events)
        press(usable[steps % len(usable)])
        place = wait_for("a step from " + before, lambda: hero.name != before and hero.name)
        kind = re.fullmatch(r"Герой: район \d, (дорога|подворотня), ряд \d, столбец \d+", place)
        check(kind, "the hero stands on: " + place)
        heading = {"дорога": "Дорога...", "подворотня": "Подворотня..."}[kind.group(1)]
        wait_for("the description of " + place, lambda: text_of(memo).startswith(heading + "\n"))
        wait_for("the memo's change sent to the reader",
                 lambda: heard_since(mark, "object:text-changed:insert", "Описание места", heading))
        wait_for("the hero's new place sent to the reader",
                 lambda: heard_since(mark, "object:property-change:accessible-name", place))

    # --- The fight: one exchange, then the automatic fight to its end.
    wait_for("the enemy announced", lambda: "Тут ошивается " in text_of(memo))
    mark = len(events)
    press(attack)
    wait_for("the first exchange", lambda: enabled(automatic))
    health = wait_for("the hero's health after the blow", lambda: panel(game).get("Жизнь") != "100"
                      and panel(game)["Жизнь"])
    check(re.fullmatch(r"-?\d+", health) and int(health) < 100, "health after the blow: " + health)
    wait_for("the health's change sent to the reader",
             lambda: heard_since(mark, "object:property-change:accessible-name", "Жизнь " + health))
    press(automatic)
    outcome = wait_for("the end of the fight", lambda: (
        window(pyatspi.ROLE_DIALOG, "Вы погибли! Игра окончена") and "defeat")
        or (not enabled(attack) and not enabled(automatic) and "victory"))
    if outcome == "victory":
        wait_for("the victory on the panel", lambda: panel(game).get("Убил") == "1")
        wait_for("the victory sent to the reader",
                 lambda: heard_since(mark, "object:property-change:accessible-name", "Убил 1"))
    else:
        defeat = window(pyatspi.ROLE_DIALOG, "Вы погибли! Игра окончена")
        check(find(defeat, pyatspi.ROLE_LABEL, "Нажмите ESCAPE для выхода") is not None, "the defeat screen does not say how to leave")

    # --- The clock ends the game, fast from now on: the results come up as a dialog with the report.
    with open(os.path.join(work, "clock.new"), "w") as clock_file:
        clock_file.write("+0 x%s\n" % clock_speed)
    os.replace(os.path.join(work, "clock.new"), os.path.join(work, "clock"))
    results = wait_for("the results screen", lambda: window(pyatspi.ROLE_DIALOG, "КОНЕЦ ИГРЫ"), seconds=120)
    # Told as a notification shown (Qt 6.4) or an announcement (Qt 6.8) of the game's window.
    clock = [data or name for kind, _, name, data in events[started:]
             if kind in ("object:state-changed:showing", "object:announcement")
             and (data or name or "").startswith("Осталось времени:")]
    check(1 <= len(clock) <= 4, "the clock should be heard once a minute, was heard %d times: %r" % (len(clock), clock))
    check(all(re.fullmatch(r"Осталось времени: \d минут[аы]?\.", said) for said in clock), "clock told: %r" % clock)
    report = find(results, pyatspi.ROLE_TEXT, "Отчет об игре")
    check(report is not None, "the report memo has no name")
    text = wait_for("the report", lambda: text_of(report))
    lines = text.split("\n")
    check(lines[0] == "Результаты игры в 'Брусвель'", "report line 1: %r" % lines[0])
    check(lines[2] == "Имя игрока: " + typed_name and lines[3] == "Ник игрока: " + typed_nick,
          "report names: %r" % lines[2:4])

    # --- The report saved through the save dialog, typed through its accessible edit box, which
    # has the reader's focus when the dialog opens.
    mark = len(events)
    press(find(results, pyatspi.ROLE_PUSH_BUTTON, "Сохранить отчет"))
    dialog = wait_for("the save dialog", lambda: window(pyatspi.ROLE_DIALOG, "Сохранить отчет игры"))
    file_box = wait_for("the file name box", lambda: next(
        (box for box in descendants(dialog) if box.getRole() == pyatspi.ROLE_TEXT
         and box.getState().contains(pyatspi.STATE_EDITABLE) and text_of(box) == "Брусвель.txt"), None))
    wait_for("the focus on the file name box", lambda: focused_since(mark) == file_box.name)
    file_box.queryEditableText().setTextContents(report_path)
    wait_for("the path in the file name box", lambda: text_of(file_box) == report_path)
    save = next((button for button in descendants(dialog)
                 if button.getRole() == pyatspi.ROLE_PUSH_BUTTON and button.name in ("Save", "Сохранить")), None)
    check(save is not None, "the save dialog has no save button")
    press(save)
    wait_for("the saved report", lambda: os.path.exists(report_path) and not window(pyatspi.ROLE_DIALOG, "Сохранить отчет игры"))
    with open(report_path, "rb") as saved:
        content = saved.read()
    expected = "".join(line + "\r\n" for line in lines).encode("cp1251")
    check(content == expected, "the saved report differs from the report the reader read:\n%r\n%r"
          % (content[:200], expected[:200]))
    check(content.endswith(b"\r\n\r\n"), "the report does not end in an empty line")

    # --- The quit button ends the game.
    press(find(results, pyatspi.ROLE_PUSH_BUTTON, "Выйти из игры"))
    deadline = time.monotonic() + 30
    while game_running() and time.monotonic() < deadline:
        time.sleep(0.05)
    print("played through the bus: %d steps, %s, report of %d lines" % (steps, outcome, len(lines)))


try:
    play()
except Failed as failure:
    print("the last events heard:", *events[-15:], sep="\n  ", file=sys.stderr)
    print("FAIL:", failure, file=sys.stderr)
    sys.exit(1)
