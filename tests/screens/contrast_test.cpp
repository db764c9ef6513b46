// Every text the four screens show reads against what lies behind it, whatever palette the
// player's desktop gives Qt programs: at least 4.5 : 1 (WCAG 2's measure for text this size), but
// for three texts of the screens' own colours, which read no worse than they do on Qt's light palette
// (the red kill count and the green weapon bonuses), and the results screen's green title, which
// keeps its colour over the highlight on every palette. Disabled controls are not measured.
//
// Measured from the pixels the X server holds, inside each control of the layout tables. The control
// is grabbed as it is, then with its text drawn black and drawn white: the pixels that differ
// between those two are its text, and how far they differ is how much of each pixel the text
// covers, from which the colour the text was drawn in follows (its antialiased edges blend it with
// the background). The background is the commonest colour of the rest.
//
// Run by desktop_session.sh under each look (BRUSVEL_TEST_LOOK): Qt's own light palette, GNOME's
// platform theme light and dark, and KDE's Breeze Dark. BRUSVEL_SCREENSHOTS, when set, names a folder
// for a picture of each screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <tuple>

#include "look.h"
#include "lose.h"
#include "main_menu.h"
#include "main_unit.h"
#include "rules.h"
#include "start_up.h"
#include "test_main.h"
#include "text.h"
#include "win.h"
#include "win1251_literal.h"

namespace {

QString look()
{
    return qEnvironmentVariable("BRUSVEL_TEST_LOOK", QStringLiteral("plain"));
}

bool platform_theme_loaded(const char* library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

// The window's pixels in the area, as the X server shows them.
QImage grab(QWidget* window, const QRect& area)
{
    window->repaint();
    return window->screen()
        ->grabWindow(window->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The same with the control's text in that colour.
QImage grab_with_text_in(QWidget* window, const QRect& area, QWidget* control, const QColor& colour)
{
    const QPalette kept = control->palette();
    QPalette marked = kept;
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        marked.setColor(role, colour);
    control->setPalette(marked);
    const QImage image = grab(window, area);
    control->setPalette(kept);
    return image;
}

// The widget whose palette colours a control's text: a notebook's tabs, or the control itself.
QWidget* coloured_widget(QObject* control)
{
    if (auto* notebook = dynamic_cast<platform::TabbedNotebook*>(control))
        return notebook->tabs();
    return qobject_cast<QWidget*>(control);
}

// Where that text is drawn: a memo's viewport, or all of the widget.
QWidget* text_area(QWidget* coloured)
{
    if (auto* memo = qobject_cast<QPlainTextEdit*>(coloured))
        return memo->viewport();
    return coloured;
}

struct Reading {
    double contrast = 0;
    QColor text;
    QColor background;
};

// How the text of `control` reads, or nothing when it shows no text.
std::optional<Reading> read_text(QWidget* window, QWidget* control)
{
    QWidget* drawn = text_area(control);
    const QRect area(drawn->mapTo(window, QPoint(0, 0)), drawn->size());
    const QImage as_shown = grab(window, area);
    const QImage black = grab_with_text_in(window, area, control, Qt::black);
    const QImage white = grab_with_text_in(window, area, control, Qt::white);

    // Its own pixels: not those of its children (a group box's labels).
    QRegion own(QRect(QPoint(0, 0), area.size()));
    for (QWidget* child : drawn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            own -= QRect(child->pos(), child->size());
    own &= as_shown.rect();

    // Each text pixel is  coverage × text + (1 − coverage) × background  in every channel, so with the
    // text black it is the background's share alone, with the text white that plus coverage × 255, and
    // the text's colour is  255 × (shown − on black) / (on white − on black). Taken where the text
    // covers most of a pixel.
    double best_coverage = 0;
    std::array<double, 3> text{};
    QHash<QRgb, int> rest;
    for (const QRect& part : own)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const QColor on_black = black.pixelColor(x, y);
                const QColor on_white = white.pixelColor(x, y);
                const double coverage =
                    (on_white.red() + on_white.green() + on_white.blue() - on_black.red() - on_black.green()
                     - on_black.blue())
                    / (3 * 255.0);
                if (coverage <= 0) {
                    ++rest[as_shown.pixel(x, y)];
                    continue;
                }
                if (coverage <= best_coverage)
                    continue;
                best_coverage = coverage;
                const QColor shown = as_shown.pixelColor(x, y);
                const auto drawn = [&](int in_shown, int in_black, int in_white) {
                    return 255.0 * (in_shown - in_black) / std::max(1, in_white - in_black);
                };
                text = {drawn(shown.red(), on_black.red(), on_white.red()),
                        drawn(shown.green(), on_black.green(), on_white.green()),
                        drawn(shown.blue(), on_black.blue(), on_white.blue())};
            }
    if (best_coverage == 0 || rest.isEmpty())
        return std::nullopt;
    const auto channel = [](double value) { return std::clamp(static_cast<int>(std::lround(value)), 0, 255); };
    const QColor colour(channel(text[0]), channel(text[1]), channel(text[2]));
    const QRgb background = std::max_element(rest.keyValueBegin(), rest.keyValueEnd(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first;
    return Reading{platform::contrast(colour, QColor(background)), colour, QColor(background)};
}

// What a control must read at: the red and green of the panel as well as on Qt's light palette,
// where they read under 4.5; the results screen's title is not measured.
std::optional<double> least_contrast(QWidget* window, const QString& name)
{
    const QColor light_face(239, 239, 239);
    if (window == Win_Form && (name == QLatin1String("Label1") || name == QLatin1String("Label2")))
        return std::nullopt;
    if (window == MAIN_FORM && name == QLatin1String("killes"))
        return platform::contrast(platform::colours::red, light_face);
    if (window == MAIN_FORM && (name == QLatin1String("add_at") || name == QLatin1String("add_de")))
        return platform::contrast(platform::colours::green, light_face);
    return 4.5;
}

void save_picture(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("BRUSVEL_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    grab(window, window->rect()).save(QDir(folder).filePath(look() + QLatin1Char('-') + name + QStringLiteral(".png")));
}

void show(QWidget* window)
{
    platform::centre_on_screen(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Mapped for the X server too, whose pixels are read.
    QTRY_VERIFY(!window->screen()->grabWindow(window->winId()).isNull());
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private:
    // Every visible, enabled control of the table that shows a text reads well enough.
    template <class Screen>
    void check_screen(Screen* window, const QString& state)
    {
        for (const platform::Control<Screen>& row : Screen::layout()) {
            using platform::Kind;
            if (row.kind == Kind::page || row.kind == Kind::panel || row.kind == Kind::picture || row.kind == Kind::timer)
                continue;
            const QString name = QString::fromLatin1(row.name);
            auto* control = window->template findChild<QWidget*>(name);
            QVERIFY2(control, qPrintable(name));
            QWidget* coloured = coloured_widget(control);
            if (!coloured->isVisible() || !coloured->isEnabled())
                continue;
            const std::optional<double> least = least_contrast(window, name);
            if (!least)
                continue;
            const std::optional<Reading> reading = read_text(window, coloured);
            if (!reading)
                continue;
            const QString line = QStringLiteral("%1 %2 %3: %4 on %5, %6")
                                     .arg(look(), state, name, reading->text.name(), reading->background.name())
                                     .arg(reading->contrast, 0, 'f', 2);
            qInfo("%s", qPrintable(line));
            if (reading->contrast < *least)
                failures << line + QStringLiteral(" (needs %1)").arg(*least, 0, 'f', 2);
        }
    }

    // A screen other than the game's, shown, measured and pictured, then hidden again.
    template <class Screen>
    void check_shown(Screen* window, const QString& name)
    {
        show(window);
        check_screen(window, name);
        save_picture(window, name);
        window->hide();
    }

    void check_game(const QString& state)
    {
        for (int page = 0; page < MAIN_FORM->TabbedNotebook1->page_count(); ++page) {
            MAIN_FORM->TabbedNotebook1->set_current_page(page);
            check_screen(MAIN_FORM, state + QStringLiteral("/page%1").arg(page));
            if (page == 1)
                save_picture(MAIN_FORM, QStringLiteral("game-") + state);
        }
    }

    // The measure fails the panel as it was: the screens' blue, unchanged, on a dark window.
    void unchanged_colours_fail()
    {
        auto* old = new platform::Label(MAIN_FORM->infobox, "old_attack", 680, 32, 0, 0, QStringLiteral("1234"));
        platform::set_text_colour(old, platform::colours::blue);
        old->show();
        const std::optional<Reading> reading = read_text(MAIN_FORM, old);
        delete old;
        QVERIFY(reading);
        QVERIFY2(reading->contrast < 4.5, qPrintable(QString::number(reading->contrast)));
    }

    QStringList failures;

private slots:
    // The look asked for is the one Qt took: its platform theme loaded, its palette light or dark.
    void initTestCase()
    {
        platform::set_error_box([](const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); });
        if (look().startsWith(QLatin1String("gtk")))
            QVERIFY2(platform_theme_loaded("libqgtk3.so"), "GNOME's platform theme is not loaded");
        QCOMPARE(platform::light_palette(), !look().endsWith(QLatin1String("-dark")));
        create_screens(*platform::application());
    }

    void init() { failures.clear(); }

    void menu()
    {
        MainMenuFORM->Edit1->setText(QStringLiteral("Тимрон"));
        MainMenuFORM->Edit2->setText(QStringLiteral("Брусок"));
        check_shown(MainMenuFORM, QStringLiteral("menu"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // At the start of a game (the points still needed shown) and later with every button open:
    // an enemy met, points, money and wounds enough for everything.
    void game()
    {
        MAIN_FORM->entered_name = "Тимрон"_w;
        MAIN_FORM->entered_nick = "Брусок"_w;
        show(MAIN_FORM);
        MAIN_FORM->Timer1->set_enabled(false);
        check_game(QStringLiteral("start"));
        if (!platform::light_palette())
            unchanged_colours_fail();

        Tgame::CHARACTER& hero = game_world.hero;
        std::tie(hero.health, hero.money, hero.skill_points, hero.level_points) = std::tuple(40, 5000, 100, 100);
        std::tie(hero.weapon, hero.weapon_attack, hero.weapon_defence, game_world.kills) = std::tuple(3, 20, 5, 12);
        MAIN_FORM->show_stats();
        MAIN_FORM->update_controls();
        MAIN_FORM->att_button->setEnabled(true);
        MAIN_FORM->auto_but->setEnabled(true);
        check_game(QStringLiteral("rich"));
        MAIN_FORM->hide();
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void defeat()
    {
        check_shown(lose_form, QStringLiteral("defeat"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void results()
    {
        QStringList report;
        for (const std::string& line : rules::report_lines(game_world))
            report << platform::from_win1251(line);
        Win_Form->Memo1->set_lines(report);
        check_shown(Win_Form, QStringLiteral("results"));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

BRUSVEL_TEST_MAIN(ContrastTest)
#include "contrast_test.moc"
