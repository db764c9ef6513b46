// Text colours on the player's palette: on a light palette the screens' colours stay exactly as
// drawn; on a dark one each reads at least 4.5 : 1 against what lies behind it (7 : 1 for the
// half-dark shades, so that navy and blue, maroon and red stay apart), keeping its hue.
#include <QTest>

#include "look.h"
#include "test_main.h"

namespace {

const QColor light_face(239, 239, 239);  // Qt's own light palette
const QColor dark_face(50, 50, 50);      // GNOME's dark one
const QColor breeze_dark_face(49, 54, 59);
const QColor light_highlight(61, 174, 233);  // a dark palette's highlight that white reads badly on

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

    void readable_on_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("light_palette");
        QTest::addColumn<double>("least");    // the contrast it must reach
        QTest::addColumn<bool>("unchanged");

        using namespace platform::colours;
        // On a light palette nothing changes, not even the red that reads 3.5 there.
        QTest::newRow("red, light palette") << red << light_face << true << 0.0 << true;
        QTest::newRow("navy, light palette") << navy << light_face << true << 0.0 << true;
        // On a dark palette the full colours reach 4.5, the half-dark ones 7.
        for (const auto& [name, face] : {std::pair{"GNOME dark", dark_face}, std::pair{"Breeze Dark", breeze_dark_face}}) {
            QTest::addRow("blue, %s", name) << blue << face << false << 4.5 << false;
            QTest::addRow("red, %s", name) << red << face << false << 4.5 << false;
            QTest::addRow("navy, %s", name) << navy << face << false << 7.0 << false;
            QTest::addRow("maroon, %s", name) << maroon << face << false << 7.0 << false;
            QTest::addRow("purple, %s", name) << purple << face << false << 7.0 << false;
            QTest::addRow("green, %s", name) << green << face << false << 7.0 << false;
        }
        // What reads already stays: the defeat screen's red on black.
        QTest::newRow("red on black, dark palette") << red << black << false << 4.5 << true;
        // White text on a light highlight goes dark: toward the end that stands out from it.
        QTest::newRow("white on a light highlight") << QColor(252, 252, 252) << light_highlight << false << 4.5 << false;
    }

    void readable_on()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(bool, light_palette);
        QFETCH(double, least);
        QFETCH(bool, unchanged);

        const QColor shown = platform::readable_on(colour, background, light_palette);
        if (unchanged) {
            QCOMPARE(shown, colour);
            return;
        }
        QVERIFY2(platform::contrast(shown, background) >= least,
                 qPrintable(QStringLiteral("%1 reads %2").arg(shown.name()).arg(platform::contrast(shown, background))));
        // The least move that reads: a little less light (or dark) would not.
        const QColor closer = shown.lightnessF() > colour.lightnessF() ? shown.darker(103) : shown.lighter(103);
        QVERIFY2(platform::contrast(closer, background) < least, qPrintable(shown.name()));
        if (colour.hslSaturation() > 0) {
            QCOMPARE(shown.hslHue(), colour.hslHue());
            QCOMPARE(shown.hslSaturation(), colour.hslSaturation());
        }
    }

    // The two shades of a hue stay two on a dark palette.
    void shades_stay_apart()
    {
        using namespace platform::colours;
        for (const auto& [full, half_dark] : {std::pair{blue, navy}, std::pair{red, maroon}}) {
            const QColor full_shown = platform::readable_on(full, dark_face, false);
            const QColor half_dark_shown = platform::readable_on(half_dark, dark_face, false);
            QVERIFY2(platform::contrast(half_dark_shown, full_shown) > 1.3,
                     qPrintable(full_shown.name() + QLatin1Char(' ') + half_dark_shown.name()));
        }
    }
};

BRUSVEL_TEST_MAIN(LookTest)
#include "look_test.moc"
