// Every text the four screens show reads against what is painted behind it, whatever palette the
// player's desktop gives Qt programs, and again after that palette changes while the game runs.
//
// Measured from the pixels the X server holds, inside each control of the layout tables, at the
// text's strongest pixel: antialiased strokes never quite reach the colour they are drawn in, and
// what the player sees is the pixel. The control is grabbed as it is, then with its text drawn black
// and drawn white: the pixels that differ between those two are its text, how far they differ is how
// much of each pixel the text covers, and the pixel it covers most is its strongest. The background
// is the commonest colour of the rest around the text; behind a label it must be the colour the
// screen is painted in (the palette's button face or highlight, or black), so a screen that kept
// the colours of a palette no longer there fails too.
//
// Each text must reach 95 % of WCAG 2's 4.5 : 1 there (3 : 1 for text of 24 pixels and more). Three
// texts read less than that on Qt's own light palette, in the colours the screens give them, and
// need read only as well as there: the red kill count, the green weapon bonuses and the results
// screen's green title lines. Disabled controls are not measured.
//
// Run by desktop_session.sh under each look (BRUSVEL_TEST_LOOK). BRUSVEL_SCREENSHOTS, when set,
// names a folder for a picture of each screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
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

// The colour by which each look that sets colours of its own is told apart from Qt's.
struct LookColour {
    const char* look;
    QPalette::ColorRole role;
    QColor colour;
};
const LookColour look_colours[] = {
    {"plain", QPalette::Button, QColor(239, 239, 239)},
    {"light-to-dark", QPalette::Button, QColor(239, 239, 239)},
    {"breeze-dark", QPalette::Window, QColor(49, 54, 59)},
    {"dark-selection", QPalette::Highlight, QColor(0, 0, 0)},
    {"green-selection", QPalette::Highlight, QColor(0, 128, 0)},
    {"dark-buttons", QPalette::Button, QColor(49, 54, 59)},
    {"mid-grey", QPalette::Button, QColor(128, 128, 128)},
};

// What a player's desktop may switch to while the game runs: Breeze Dark's colours.
QPalette dark_palette()
{
    QPalette colours(QColor(49, 54, 59));
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(49, 54, 59)},
                                       std::pair{QPalette::WindowText, QColor(252, 252, 252)},
                                       std::pair{QPalette::Button, QColor(49, 54, 59)},
                                       std::pair{QPalette::ButtonText, QColor(252, 252, 252)},
                                       std::pair{QPalette::Base, QColor(35, 38, 41)},
                                       std::pair{QPalette::Text, QColor(252, 252, 252)},
                                       std::pair{QPalette::Highlight, QColor(61, 174, 233)},
                                       std::pair{QPalette::HighlightedText, QColor(252, 252, 252)}})
        colours.setColor(role, colour);
    return colours;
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

// The commonest colour of the pixels.
QColor commonest(const QHash<QRgb, int>& counts)
{
    return QColor(std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
                      return a.second < b.second;
                  })->first);
}

// The colour the window is painted in where nothing is drawn over it, at the control's place.
QColor painted_at(QWidget* window, QWidget* control)
{
    const QImage image = grab(window, QRect(control->mapTo(window, QPoint(0, 0)), control->size()));
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return commonest(counts);
}

struct Reading {
    double contrast = 0;  // of the strongest pixel on the background
    QColor strongest;     // the pixel the text covers most, as shown
    QColor text;          // the colour the text was drawn in, which antialiasing blends in the others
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
    // the text's colour is  255 × (shown − on black) / (on white − on black).
    const auto coverage_at = [&](int x, int y) {
        const QColor on_black = black.pixelColor(x, y);
        const QColor on_white = white.pixelColor(x, y);
        return (on_white.red() + on_white.green() + on_white.blue() - on_black.red() - on_black.green()
                - on_black.blue())
            / (3 * 255.0);
    };
    double best_coverage = 0;
    QPoint best;
    QRect text_box;
    for (const QRect& part : own)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                const double coverage = coverage_at(x, y);
                if (coverage <= 0)
                    continue;
                text_box |= QRect(x, y, 1, 1);
                if (coverage > best_coverage)
                    std::tie(best_coverage, best) = std::tuple(coverage, QPoint(x, y));
            }
    // The background is what lies around the text: a button's face shades from top to bottom.
    QHash<QRgb, int> rest;
    for (const QRect& part : own & text_box)
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if (coverage_at(x, y) <= 0)
                    ++rest[as_shown.pixel(x, y)];
    if (best_coverage == 0 || rest.isEmpty())
        return std::nullopt;
    const QColor strongest = as_shown.pixelColor(best);
    const QColor on_black = black.pixelColor(best);
    const QColor on_white = white.pixelColor(best);
    const auto text_channel = [](int in_shown, int in_black, int in_white) {
        const double value = 255.0 * (in_shown - in_black) / std::max(1, in_white - in_black);
        return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
    };
    const QColor text(text_channel(strongest.red(), on_black.red(), on_white.red()),
                      text_channel(strongest.green(), on_black.green(), on_white.green()),
                      text_channel(strongest.blue(), on_black.blue(), on_white.blue()));
    const QColor background = commonest(rest);
    return Reading{platform::contrast(strongest, background), strongest, text, background};
}

// The texts that read less than WCAG's measure on Qt's own light palette in the colours the screens
// give them, and what they read there at their strongest pixel, at the least: 3.36 for a red "0",
// 3.95 for a green "+0", 1.39 for the green title over the highlight.
struct Exception {
    const char* screen;
    const char* name;
    double least;
};
const Exception exceptions[] = {
    {"MAIN_FORM", "killes", 3.3},
    {"MAIN_FORM", "add_at", 3.9},
    {"MAIN_FORM", "add_de", 3.9},
    {"Win_Form", "Label1", 1.3},
    {"Win_Form", "Label2", 1.3},
};

QString screen_name(QWidget* window)
{
    if (window == MainMenuFORM)
        return QStringLiteral("MainMenuFORM");
    if (window == MAIN_FORM)
        return QStringLiteral("MAIN_FORM");
    if (window == lose_form)
        return QStringLiteral("lose_form");
    return QStringLiteral("Win_Form");
}

// What a text must read at, at its strongest pixel.
double least_contrast(QWidget* window, QWidget* control)
{
    for (const Exception& exception : exceptions)
        if (screen_name(window) == QLatin1String(exception.screen) && control->objectName() == QLatin1String(exception.name))
            return exception.least;
    const bool large = control->font().pixelSize() >= 24;
    return 0.95 * (large ? 3.0 : 4.5);
}

// The colour each screen is painted in: the palette's button face, its highlight, or black.
QColor background_of(QWidget* window)
{
    if (window == lose_form)
        return Qt::black;
    return QApplication::palette().color(window == Win_Form ? QPalette::Highlight : QPalette::Button);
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
    // Every visible, enabled control of the table that shows a text reads well enough, and the
    // labels stand on the colour the screen is painted in.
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
            const std::optional<Reading> reading = read_text(window, coloured);
            if (!reading)
                continue;
            const double least = least_contrast(window, coloured);
            const QString line = QStringLiteral("%1 %2 %3: %4 (drawn %5) on %6, %7")
                                     .arg(look(), state, name, reading->strongest.name(), reading->text.name(),
                                          reading->background.name())
                                     .arg(reading->contrast, 0, 'f', 2);
            qInfo("%s", qPrintable(line));
            const QString text = screen_name(window) + QLatin1Char('.') + name;
            measured << text;
            if (reading->contrast < least) {
                failures << line + QStringLiteral(" (needs %1)").arg(least, 0, 'f', 2);
                failed << text;
            }
            if ((row.kind == Kind::label || row.kind == Kind::link) && reading->background != background_of(window)) {
                failures << line + QStringLiteral(" (the screen is painted in %1)").arg(background_of(window).name());
                failed << text;
            }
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

    // The measure fails a text drawn in the colour its row gives on a window where that does not
    // read: the screens' blue, unchanged.
    void unchanged_colour_fails()
    {
        auto* old = new platform::Label(MAIN_FORM->infobox, "old_attack", 680, 32, 0, 0, QStringLiteral("1234"));
        QPalette colours = old->palette();
        colours.setColor(QPalette::WindowText, platform::colours::blue);
        old->setPalette(colours);
        old->show();
        const std::optional<Reading> reading = read_text(MAIN_FORM, old);
        delete old;
        QVERIFY(reading);
        QVERIFY2(reading->contrast < 0.95 * 4.5, qPrintable(QString::number(reading->contrast)));
    }

    // The application's palette changes while the game screen is shown; the screen follows.
    void change_palette(const QPalette& colours)
    {
        QApplication::setPalette(colours);
        QTRY_COMPARE(painted_at(MAIN_FORM, MAIN_FORM->Label21), colours.color(QPalette::Button));
    }

    void report()
    {
        qInfo("%s: %lld of %lld texts fail", qPrintable(look()), static_cast<long long>(failed.size()),
              static_cast<long long>(measured.size()));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    QStringList failures;
    QSet<QString> measured;  // the texts, by screen and name
    QSet<QString> failed;
    QPalette light;

private slots:
    // The look asked for is the one Qt took: its platform theme loaded, its colours Qt's palette.
    void initTestCase()
    {
        platform::set_error_box([](const QString& message) { QTest::qFail(qPrintable(message), __FILE__, __LINE__); });
        const QPalette colours = QApplication::palette();
        if (look().startsWith(QLatin1String("gtk"))) {
            QVERIFY2(platform_theme_loaded("libqgtk3.so"), "GNOME's platform theme is not loaded");
            const bool dark = qGray(colours.color(QPalette::Window).rgb()) < 128;
            QCOMPARE(dark, look() == QLatin1String("gtk-dark"));
        }
        for (const LookColour& expected : look_colours)
            if (look() == QLatin1String(expected.look))
                QCOMPARE(colours.color(expected.role), expected.colour);
        light = colours;
        create_screens(*platform::application());
    }

    void init()
    {
        failures.clear();
        measured.clear();
        failed.clear();
    }

    void menu()
    {
        MainMenuFORM->Edit1->setText(QStringLiteral("Тимрон"));
        MainMenuFORM->Edit2->setText(QStringLiteral("Брусок"));
        check_shown(MainMenuFORM, QStringLiteral("menu"));
        report();
    }

    // At the start of a game (the points still needed shown) and later with every button open:
    // an enemy met, points, money and wounds enough for everything. Under light-to-dark the palette
    // changes between the two.
    void game()
    {
        MAIN_FORM->entered_name = "Тимрон"_w;
        MAIN_FORM->entered_nick = "Брусок"_w;
        show(MAIN_FORM);
        MAIN_FORM->Timer1->set_enabled(false);
        check_game(QStringLiteral("start"));
        if (look() == QLatin1String("light-to-dark")) {
            change_palette(dark_palette());
            check_game(QStringLiteral("changed"));
        }
        if (platform::contrast(platform::colours::blue, background_of(MAIN_FORM)) < 4.5)
            unchanged_colour_fails();

        Tgame::CHARACTER& hero = game_world.hero;
        std::tie(hero.health, hero.money, hero.skill_points, hero.level_points) = std::tuple(40, 5000, 100, 100);
        std::tie(hero.weapon, hero.weapon_attack, hero.weapon_defence, game_world.kills) = std::tuple(3, 20, 5, 12);
        MAIN_FORM->show_stats();
        MAIN_FORM->update_controls();
        MAIN_FORM->att_button->setEnabled(true);
        MAIN_FORM->auto_but->setEnabled(true);
        check_game(QStringLiteral("rich"));
        MAIN_FORM->hide();
        report();
    }

    void defeat()
    {
        check_shown(lose_form, QStringLiteral("defeat"));
        report();
    }

    void results()
    {
        QStringList report_lines;
        for (const std::string& line : rules::report_lines(game_world))
            report_lines << platform::from_win1251(line);
        Win_Form->Memo1->set_lines(report_lines);
        check_shown(Win_Form, QStringLiteral("results"));
        report();
    }

    // After the change the menu, hidden when it came, has followed too; and back to the light palette
    // the game screen shows the colours its rows give, exactly.
    void change_back()
    {
        if (look() != QLatin1String("light-to-dark"))
            QSKIP("only under light-to-dark");
        check_shown(MainMenuFORM, QStringLiteral("menu-changed"));
        show(MAIN_FORM);
        change_palette(light);
        check_game(QStringLiteral("back"));
        for (const platform::Control<TMAIN_FORM>& row : TMAIN_FORM::layout())
            if (row.settings.colour.isValid())
                QCOMPARE(MAIN_FORM->findChild<QWidget*>(QString::fromLatin1(row.name))->palette().color(QPalette::WindowText),
                         row.settings.colour);
        MAIN_FORM->hide();
        report();
    }
};

BRUSVEL_TEST_MAIN(ContrastTest)
#include "contrast_test.moc"
