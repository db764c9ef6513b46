// Text colours on the player's palette: where the screens' colours read as well as on Qt's own light
// palette, for which they were chosen, they stay exactly as chosen; elsewhere each moves in
// lightness, keeping its hue, until it reads its target with a margin (7 : 1 for the half-dark
// shades where that can be reached, so that navy and blue, maroon and red stay apart). Windows and
// their texts follow a change of the palette.
#include <QApplication>
#include <QTest>

#include "look.h"
#include "test_main.h"

namespace {

const QColor light_face(239, 239, 239);  // Qt's own light palette
const QColor light_highlight(48, 140, 198);
const QColor dark_face(50, 50, 50);  // GNOME's dark one
const QColor breeze_dark_face(49, 54, 59);
const QColor breeze_highlight(61, 174, 233);  // a highlight that white reads badly on
const QColor mid_grey(128, 128, 128);

// Breeze Dark's colours, as a desktop may switch to them while the game runs.
QPalette dark_palette()
{
    QPalette colours(breeze_dark_face);
    for (const auto& [role, colour] : {std::pair{QPalette::Window, breeze_dark_face},
                                       std::pair{QPalette::WindowText, QColor(252, 252, 252)},
                                       std::pair{QPalette::Button, breeze_dark_face},
                                       std::pair{QPalette::Highlight, breeze_highlight}})
        colours.setColor(role, colour);
    return colours;
}

} // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void contrast_is_wcag_s()
    {
        QCOMPARE(platform::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(platform::contrast(Qt::white, Qt::black), 21.0);
        QCOMPARE(platform::contrast(dark_face, dark_face), 1.0);
        QCOMPARE(qRound(platform::contrast(platform::colours::blue, light_face) * 100), 747);
    }

    void target_is_wcag_s()
    {
        QCOMPARE(platform::target_contrast(platform::sans_serif_font(11)), 4.5);
        QCOMPARE(platform::target_contrast(platform::make_font(QStringLiteral("Times New Roman"), 23)), 4.5);
        QCOMPARE(platform::target_contrast(platform::make_font(QStringLiteral("Times New Roman"), 24)), 3.0);
    }

    void readable_on_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("as_drawn");  // how it read on Qt's own light palette
        QTest::addColumn<double>("least");     // the contrast it must reach; 0: it stays as given

        using namespace platform::colours;
        // On Qt's own light palette nothing changes, not even the red and green that read 3.5 and
        // 4.5 there, nor the title's green over the highlight (1.39).
        for (const QColor& colour : {blue, navy, maroon, purple, green, red, black})
            QTest::addRow("%s, light palette", qPrintable(colour.name()))
                << colour << light_face << 4.5 << platform::contrast(colour, light_face) << 0.0;
        QTest::newRow("green title, light highlight")
            << green << light_highlight << 3.0 << platform::contrast(green, light_highlight) << 0.0;
        QTest::newRow("window text, light highlight")
            << black << light_highlight << 4.5 << platform::contrast(black, light_highlight) << 0.0;
        // What reads already stays: the defeat screen's red on black.
        QTest::newRow("red on black") << red << black << 3.0 << platform::contrast(red, black) << 0.0;
        // On a dark palette the full colours reach 5, the half-dark ones 7.
        for (const auto& [name, face] : {std::pair{"GNOME dark", dark_face}, std::pair{"Breeze Dark", breeze_dark_face}}) {
            QTest::addRow("blue, %s", name) << blue << face << 4.5 << platform::contrast(blue, light_face) << 5.0;
            QTest::addRow("red, %s", name) << red << face << 4.5 << platform::contrast(red, light_face) << 5.0;
            QTest::addRow("navy, %s", name) << navy << face << 4.5 << platform::contrast(navy, light_face) << 7.0;
            QTest::addRow("maroon, %s", name) << maroon << face << 4.5 << platform::contrast(maroon, light_face) << 7.0;
            QTest::addRow("purple, %s", name) << purple << face << 4.5 << platform::contrast(purple, light_face) << 7.0;
            QTest::addRow("green, %s", name) << green << face << 4.5 << platform::contrast(green, light_face) << 7.0;
        }
        // On mid grey 7 is out of reach: the half-dark shades keep their hue at 5, and the red too.
        for (const QColor& colour : {navy, maroon, purple, green, red, blue})
            QTest::addRow("%s, mid grey", qPrintable(colour.name()))
                << colour << mid_grey << 4.5 << platform::contrast(colour, light_face) << 5.0;
        // The palette's window text (black on Qt's light palette) on a selection colour of the player's,
        // and on dark buttons.
        const double window_text_as_drawn = platform::contrast(black, light_highlight);
        QTest::newRow("window text, black highlight") << black << black << 4.5 << window_text_as_drawn << 7.0;
        QTest::newRow("window text, navy highlight") << black << navy << 4.5 << window_text_as_drawn << 7.0;
        QTest::newRow("white, light highlight")
            << QColor(252, 252, 252) << breeze_highlight << 4.5 << window_text_as_drawn << 5.0;
        QTest::newRow("dark text, dark buttons")
            << QColor(35, 38, 41) << breeze_dark_face << 4.5 << platform::contrast(black, light_face) << 7.0;
        // The title's green where it would vanish moves as large text does, the line under it as any.
        QTest::newRow("green title, green highlight") << green << green << 3.0 << platform::contrast(green, light_highlight) << 10.0 / 3;
        QTest::newRow("green line, green highlight") << green << green << 4.5 << platform::contrast(green, light_highlight) << 5.0;
    }

    void readable_on()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(double, target);
        QFETCH(double, as_drawn);
        QFETCH(double, least);

        const QColor shown = platform::readable_on(colour, background, target, as_drawn);
        if (least == 0) {
            QCOMPARE(shown, colour);
            return;
        }
        QVERIFY2(platform::contrast(shown, background) >= least,
                 qPrintable(QStringLiteral("%1 reads %2").arg(shown.name()).arg(platform::contrast(shown, background))));
        // The least move that reads: a little less light (or dark) would not.
        const QColor closer = shown.lightnessF() > colour.lightnessF() ? shown.darker(103) : shown.lighter(103);
        QVERIFY2(platform::contrast(closer, background) < least, qPrintable(shown.name()));
        // The screens' colours, all of full saturation, keep hue and saturation exactly; in a greyish
        // colour eight bits a channel round the hue.
        if (colour.hslSaturation() == 255) {
            QCOMPARE(shown.hslHue(), colour.hslHue());
            QCOMPARE(shown.hslSaturation(), colour.hslSaturation());
        }
    }

    // The two shades of a hue stay two on a dark palette.
    void shades_stay_apart()
    {
        using namespace platform::colours;
        for (const auto& [full, half_dark] : {std::pair{blue, navy}, std::pair{red, maroon}}) {
            const QColor full_shown = platform::readable_on(full, dark_face, 4.5, platform::contrast(full, light_face));
            const QColor half_dark_shown =
                platform::readable_on(half_dark, dark_face, 4.5, platform::contrast(half_dark, light_face));
            QVERIFY2(platform::contrast(half_dark_shown, full_shown) > 1.3,
                     qPrintable(full_shown.name() + QLatin1Char(' ') + half_dark_shown.name()));
        }
    }

    // A window painted in a colour of the palette takes its new colour when the application's palette
    // changes, and its texts theirs; back on the light palette, exactly the colours given.
    void windows_follow_a_palette_change_data()
    {
        QTest::addColumn<QPalette::ColorRole>("background");
        QTest::newRow("button face") << QPalette::Button;
        QTest::newRow("highlight") << QPalette::Highlight;
    }

    void windows_follow_a_palette_change()
    {
        QFETCH(QPalette::ColorRole, background);
        const QPalette light = QApplication::palette();
        QWidget window;
        platform::paint_window(&window, background);
        auto* value = new QWidget(new QWidget(&window));  // a value label in a group box
        platform::set_readable_text_colour(value, platform::colours::navy);
        const auto text_of = [](QWidget* widget) { return widget->palette().color(QPalette::WindowText); };
        const QColor light_window_text = text_of(&window);

        const QPalette dark = dark_palette();
        QApplication::setPalette(dark);
        QTRY_COMPARE(window.palette().color(QPalette::Window), dark.color(background));
        for (QWidget* text : {&window, value})
            QVERIFY2(platform::contrast(text_of(text), dark.color(background)) >= 5.0, qPrintable(text_of(text).name()));
        QCOMPARE(text_of(value).hslHue(), platform::colours::navy.hslHue());

        QApplication::setPalette(light);
        QTRY_COMPARE(window.palette().color(QPalette::Window), light.color(background));
        QCOMPARE(text_of(&window), light_window_text);
        if (background == QPalette::Button)
            QCOMPARE(text_of(value), platform::colours::navy);
    }
};

BRUSVEL_TEST_MAIN(LookTest)
#include "look_test.moc"
