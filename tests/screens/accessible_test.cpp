// What a screen reader gets from the four screens: windows with their roles and titles, every
// control named and described in Russian, the panel's values with their headings, and the hero's
// place and the clock in words.
#include <QAccessible>
#include <QTabBar>
#include <QTest>

#include "lose.h"
#include "main_menu.h"
#include "credits.h"
#include "main_unit.h"
#include "start_up.h"
#include "test_main.h"
#include "text.h"
#include "win.h"

namespace {

// Rows name screens by plain words, turned into the form pointers here at call time, so
// create_screens has to run first. "results" has no branch of its own: a word other than menu,
// game or defeat gives Win_Form.
QWidget* screen_named(const QString& screen)
{
    if (screen == QLatin1String("menu"))
        return MainMenuFORM;
    if (screen == QLatin1String("game"))
        return MAIN_FORM;
    if (screen == QLatin1String("defeat"))
        return lose_form;
    return Win_Form;
}

// Stops the whole program through qFatal when Qt offers no interface, so callers use the result
// without a null check. Qt keeps ownership of the interface, and callers must not delete it.
QAccessibleInterface* reader_view(QObject* object)
{
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(object);
    if (!view)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return view;
}

// Reads the name through the accessibility layer rather than from the widget's caption, so a test
// compares the phrase handed to a reader, heading included.
QString spoken_name(QObject* object)
{
    return reader_view(object)->text(QAccessible::Name);
}

// The screen is needed along with the name because names repeat: BitBtn2 is on the menu and the
// results screen, and Label5 is on several.
QWidget* control(const QString& screen, const QString& name)
{
    QWidget* window = screen_named(screen);
    // findChild looks through descendants and leaves out the window itself, so the window's own
    // name is compared separately.
    if (window->objectName() == name)
        return window;
    // The search is recursive, so a control inside a group box or a notebook page is found by its
    // name alone.
    auto* found = window->findChild<QWidget*>(name);
    if (!found)
        qFatal("no control %s on the %s screen", qPrintable(name), qPrintable(screen));
    return found;
}

} // namespace

// QTest runs each slot once per row of the slot with the same name plus "_data". The screens and
// game_world are shared by all the tests, so a test that depends on game state starts a new game
// itself.
class AccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before the first test; screen_named and the direct uses of MAIN_FORM below
        // depend on the forms made here.
        create_screens(*platform::application());
    }

    // Each screen is a window a reader announces by its title: the menu and the game screen as
    // frames, the defeat and results screens, shown above the game, as dialogs.
    void windows_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // An empty expected description is still compared, so a description added to a window by
        // accident fails its row.
        QTest::newRow("menu") << "menu" << QAccessible::Window << QStringLiteral("Брусвель - Главное меню") << QString();
        QTest::newRow("game") << "game" << QAccessible::Window << QStringLiteral("Брусвель") << QString();
        // "Нажмите ESCAPE для выхода" is its label's, which a reader reads with the window, once.
        QTest::newRow("defeat") << "defeat" << QAccessible::Dialog << QStringLiteral("Вы погибли! Игра окончена")
                                << QString();
        QTest::newRow("results") << "results" << QAccessible::Dialog << QStringLiteral("КОНЕЦ ИГРЫ") << QString();
    }

    void windows()
    {
        QFETCH(QString, screen);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* view = reader_view(screen_named(screen));
        QCOMPARE(view->role(), role);
        QCOMPARE(view->text(QAccessible::Name), name);
        QCOMPARE(view->text(QAccessible::Description), description);
    }

    // The controls a player works with or looks at are named and described in Russian.
    void controls_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The row's tag joins screen and control, as in "menu Label5" and "defeat Label5", which
        // keeps rows for controls of the same name apart in the test's output.
        const auto row = [](const char* screen, const char* control, QAccessible::Role role, const QString& name,
                            const QString& description) {
            QTest::addRow("%s %s", screen, control) << screen << control << role << name << description;
        };
        using A = QAccessible;

        row("menu", "Image1", A::Graphic, "Брусвель", "Заставка игры: имя Velmora и название БРУСВЕЛЬ на кирпичной стене");
        row("menu", "GroupBox1", A::Grouping, "Информация", "Версия, автор, сайт и дата выпуска игры");
        // The expected name is built from the constant site_address, so this row follows a change
        // of address without an edit here.
        row("menu", "Label6", A::Link, "Сайт: " + QString::fromUtf8(site_address), "Открывает сайт разработчика в браузере");
        row("menu", "GroupBox2", A::Grouping, "Игра", "Имя и ник героя и начало игры");
        row("menu", "Edit1", A::EditableText, "Введите свое имя", "Имя героя: его видно в игре и в отчете");
        row("menu", "Edit2", A::EditableText, "Введите свой ник", "Ник героя: его видно в игре и в отчете");
        row("menu", "Button1", A::Button, "НАЧАТЬ ИГРУ!", "Начинает игру с этими именем и ником");
        row("menu", "BitBtn2", A::Button, "Выйти из игры", "Закрывает игру");

        row("game", "map_place", A::Client, "Карта", "Район, где стоит герой, и герой на нем");
        row("game", "map_location1", A::Graphic, "Карта района 1", "Вид сверху: дороги, дворы и дома, 10 столбцов и 8 рядов");
        row("game", "map_location2", A::Graphic, "Карта района 2", "Вид сверху: дороги, дворы и дома, 10 столбцов и 8 рядов");
        row("game", "hero_pic", A::Graphic, "Герой", "Район, дорога или подворотня, ряд и столбец, где стоит герой");
        row("game", "navigator", A::Grouping, "Управление", "Шаги героя по карте");
        row("game", "move_up", A::Button, "Вверх", "Шаг на ряд выше");
        row("game", "move_down", A::Button, "Вниз", "Шаг на ряд ниже");
        row("game", "move_right", A::Button, "Вправо", "Шаг на столбец правее");
        row("game", "move_left", A::Button, "Влево", "Шаг на столбец левее");
        row("game", "infobox", A::Grouping, "Информация", "Показатели героя");
        row("game", "show_inside", A::EditableText, "Описание места", "Что видит герой и кто ему встретился");
        row("game", "att_button", A::Button, "Напасть!", "Один обмен ударами с врагом");
        row("game", "auto_but", A::Button, "Автобой", "Бой с врагом до конца");
        row("game", "TabbedNotebook1", A::Client, "Улучшения, оружие и лечение",
            "Три страницы: характеристики, оружейная, лечение");
        // The expected name equals that of page 0 below, because a tab list is named after its
        // selected tab. No test in this class switches pages, so the row does not depend on the
        // order of tests.
        row("game", "TabbedNotebook1_tabs", A::PageTabList, "Характеристики", "");  // the tab shown
        row("game", "TabbedNotebook1_page0", A::Client, "Характеристики", "");
        row("game", "TabbedNotebook1_page1", A::Client, "Оружейная", "");
        row("game", "TabbedNotebook1_page2", A::Client, "Лечиться", "");
        // The gains and prices from here on are written out as literal text, not taken from the
        // game's rules, so a change to the spoken wording has to be repeated here.
        row("game", "upg_at", A::Button, "Улучшить атаку", "Атака +1 за 25 очков");
        row("game", "upg_def", A::Button, "Улучшить защиту", "Защита +1 за 25 очков");
        row("game", "upg_lev", A::Button, "Повысить уровень", "Уровень +1 за 50 очков");
        row("game", "bue_weapon1", A::Button, "ЛОМ - 200 руб", "+ 2 Атака");
        row("game", "bue_weapon2", A::Button, "ЩИТ - 400 руб", "+ 10 Защита");
        // The space at the end of the name is part of the expected text: QCOMPARE is exact, and
        // trimming it here would fail the row.
        row("game", "bue_weapon3", A::Button, "ПИСТОЛЕТ - 1000 руб ", "+ 20 Атака + 5 защита");
        row("game", "bue_weapon4", A::Button, "АВТОМАТ - 2500 руб ", "+ 60 Атака + 10 Защита");
        row("game", "bue_medecine1", A::Button, "Водка \"Столичная\" - 30 руб", "+35 здоровья");
        row("game", "bue_medecine2", A::Button, "Водка \"Русский размер\" - 50 руб", "+65 здоровья");
        row("game", "bue_medecine3", A::Button, "Вызвать скорую помощь - 80 рублей", "+100 здоровья");
        // The empty name is deliberate and matches the exemption for headings in
        // every_control_named.
        row("game", "Label21", A::StaticText, "", "");  // a heading, read with its value
        row("game", "Label22", A::Footer, credits_banner.toString(), "");
        row("menu", "Label5", A::Footer, credits_banner.toString(), "");
        row("defeat", "Label5", A::Footer, credits_banner.toString(), "");
        row("defeat", "Label3", A::StaticText, "Нажмите ESCAPE для выхода", "");
        row("results", "Label5", A::Footer, credits_banner.toString(), "");

        row("results", "Memo1", A::EditableText, "Отчет об игре",
            "Игрок, итоги героя и все встреченные враги; текст можно править");
        row("results", "BitBtn1", A::Button, "Сохранить отчет", "Сохраняет отчет в текстовый файл");
        row("results", "BitBtn2", A::Button, "Выйти из игры", "Закрывает игру");
    }

    void controls()
    {
        QFETCH(QString, screen);
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // QFETCH above declares a local string called control that hides the helper function; the
        // leading :: reaches the function.
        QAccessibleInterface* view = reader_view(::control(screen, control));
        QCOMPARE(view->role(), role);
        QCOMPARE(view->text(QAccessible::Name), name);
        QCOMPARE(view->text(QAccessible::Description), description);
    }

    // Nothing on any screen is read as a bare caption of its group box or as nothing at all (but
    // a heading, read with its value), and every control that the keyboard reaches also tells what it does.
    void every_control_named_data()
    {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"menu", "game", "defeat", "results"})
            QTest::newRow(screen) << screen;
    }

    void every_control_named()
    {
        QFETCH(QString, screen);
        QWidget* window = screen_named(screen);
        // The search covers nested and hidden widgets too, so pages behind the selected tab are
        // checked without being opened.
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // The last condition skips direct children of a tab bar whatever they are called,
            // since Qt may name them without the qt_ prefix.
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))
                || qobject_cast<QTabBar*>(widget->parentWidget()))
                continue;  // the inner parts of Qt's own controls
            QAccessibleInterface* view = reader_view(widget);
            const QString name = view->text(QAccessible::Name);
            // The cast gives null for anything but a platform::Label, which then goes on to the
            // checks. This test has to come before the one for an empty name, which a heading
            // would fail.
            if (auto* label = dynamic_cast<platform::Label*>(widget); label && label->heading_only())
                continue;
            QVERIFY2(!name.isEmpty(), qPrintable(widget->objectName()));
            // Compares with the immediate parent, and only if that is a group box: a control
            // directly in GroupBox2 that read as just "Игра" would fail here.
            if (QAccessibleInterface* box = view->parent(); box && box->role() == QAccessible::Grouping)
                QVERIFY2(name != box->text(QAccessible::Name), qPrintable(widget->objectName() + ": " + name));
            // & binds tighter than &&, so this tests the TabFocus bit, which StrongFocus also
            // contains. The tab list is let through because its expected description in
            // controls_data is empty.
            if (widget->focusPolicy() & Qt::TabFocus && view->role() != QAccessible::PageTabList)  // tabs: their pages
                QVERIFY2(!view->text(QAccessible::Description).isEmpty(), qPrintable(widget->objectName()));
        }
    }

    // The panel's values are read with their headings, an empty one as "пусто", never as the
    // caption of the group box around them; a heading alone is not read, so that a reader going
    // over the panel hears it once.
    void values_read_with_headings_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nick");
        QTest::addColumn<int>("health");
        QTest::addColumn<int>("weapon_attack");
        // The four phrases must stand in the order in which values_read_with_headings builds its
        // list.
        QTest::addColumn<QStringList>("spoken");  // name_c, nick_c, health_c, add_at
        QTest::newRow("a new game without a nick")
            << "Вася" << "" << 100 << 0
            << QStringList{"Имя Вася", "Кличка пусто", "Жизнь 100", "Атака от оружия +0"};
        // Health below zero is expected as it stands, -3, not raised to 0, and the weapon bonus
        // carries its plus sign.
        QTest::newRow("no name, fallen, with the pistol")
            << "" << "Pupkin" << -3 << 20
            << QStringList{"Имя пусто", "Кличка Pupkin", "Жизнь -3", "Атака от оружия +20"};
    }

    void values_read_with_headings()
    {
        QFETCH(QString, name);
        QFETCH(QString, nick);
        QFETCH(int, health);
        QFETCH(int, weapon_attack);
        QFETCH(QStringList, spoken);
        // Starting a new game first clears what an earlier row left; the fields set below would be
        // lost if it came after them.
        game_world.new_game(1);
        game_world.update_titles();
        // The hero's texts are held as Windows-1251 bytes, so "Вася" is stored as four bytes. An
        // empty name stays empty, which is what has to be read as "пусто".
        game_world.hero.name = platform::to_win1251(name);
        game_world.hero.nick = platform::to_win1251(nick);
        game_world.hero.health = health;
        game_world.hero.weapon_attack = weapon_attack;
        // Setting the fields does not touch the labels; this call carries the values to the
        // screen, so it has to come after the assignments and before the names are read.
        MAIN_FORM->show_stats();
        // The extra parentheses keep the preprocessor from splitting the braced list at its commas
        // into more macro arguments.
        QCOMPARE((QStringList{spoken_name(MAIN_FORM->name_c), spoken_name(MAIN_FORM->nick_c),
                              spoken_name(MAIN_FORM->health_c), spoken_name(MAIN_FORM->add_at)}),
                 spoken);
        // No row sets the kills or the level, so these two check the values a new game starts
        // with.
        QCOMPARE(spoken_name(MAIN_FORM->killes), QStringLiteral("Убил 0"));
        QCOMPARE(spoken_name(MAIN_FORM->status2_c), QStringLiteral("Уровень 1"));
        // Label3 is a heading whose value speaks for it, so its own name must be empty.
        QCOMPARE(spoken_name(MAIN_FORM->Label3), QString());
    }

    // The hero's picture says where the hero stands: district, road or alley, row and column.
    void hero_place_in_words_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("district");
        QTest::addColumn<QString>("spoken");
        // x is the column and y the row, but the phrase gives the row first: x 3, y 2 is read as
        // "ряд 2, столбец 3". Unequal numbers reveal a swap of the two.
        QTest::newRow("start cell") << 3 << 2 << 1 << "Герой: район 1, дорога, ряд 2, столбец 3";
        QTest::newRow("alley beside it") << 2 << 2 << 1 << "Герой: район 1, подворотня, ряд 2, столбец 2";
        // Column 10 here and row 8 below are the last of the 10 by 8 map, which shows that
        // coordinates count from 1 and are spoken unchanged.
        QTest::newRow("district 2, end of the link") << 10 << 7 << 2 << "Герой: район 2, дорога, ряд 7, столбец 10";
        QTest::newRow("district 2, bottom row") << 5 << 8 << 2 << "Герой: район 2, подворотня, ряд 8, столбец 5";
    }

    void hero_place_in_words()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, district);
        QFETCH(QString, spoken);
        game_world.new_game(1);
        // The place is written directly instead of walked to, so a row can use a cell without a
        // path of moves from the start.
        game_world.hero.x = x;
        game_world.hero.y = y;
        game_world.hero.district = district;
        // The picture's spoken name is refreshed here; show_stats is not needed for it.
        MAIN_FORM->place_hero_pic();
        QCOMPARE(spoken_name(MAIN_FORM->hero_pic), spoken);
    }

    // The clock is read with its heading and the time the player sees.
    void clock_in_words()
    {
        game_world.new_game(1);
        // Sets the caption without a tick, to show that the spoken name follows the caption itself
        // and not the game's time.
        MAIN_FORM->TIME_MACHINE->set_caption(QStringLiteral("00:00"));
        QCOMPARE(spoken_name(MAIN_FORM->TIME_MACHINE), QStringLiteral("Осталось времени 00:00"));
        // Calling the timer's handler directly makes one tick without waiting. From a new game it
        // must give 4:59, one second below five minutes, replacing the caption set above.
        MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QCOMPARE(spoken_name(MAIN_FORM->TIME_MACHINE), QStringLiteral("Осталось времени 4:59"));
        // From 4:01 one tick gives 4:00: the minute stays, and zero seconds are spoken with two
        // digits.
        game_world.minutes_left = 4;
        game_world.seconds_left = 1;
        MAIN_FORM->Timer1Timer(MAIN_FORM->Timer1);
        QCOMPARE(spoken_name(MAIN_FORM->TIME_MACHINE), QStringLiteral("Осталось времени 4:00"));
    }
};

// The macro takes the class by name, so it stands after the definition, as does the moc include
// that a Q_OBJECT class declared in a .cpp file needs.
BRUSVEL_TEST_MAIN(AccessibleTest)
#include "accessible_test.moc"
