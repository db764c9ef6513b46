// A picture control draws its picture pixel for pixel, in whole or in part (as when the hero leaves a
// cell of the map): a picture kept as 256 colours in those colours, a full-colour one as it is. A
// picture decoded ahead is the same picture, taken from the event loop before it is first shown.
#include <QTest>

#include "application.h"
#include "controls.h"
#include "pictures.h"
#include "test_main.h"
#include "world_data.h"

class PictureControlTest : public QObject {
    Q_OBJECT

private slots:
    void draws_its_picture_pixel_for_pixel_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("flat_colours");
        QTest::newRow("map as 256 colours") << QStringLiteral(":/pictures/district1.jpg") << true;
        QTest::newRow("title in full colour") << QStringLiteral(":/pictures/title.jpg") << false;
    }

    void draws_its_picture_pixel_for_pixel()
    {
        QFETCH(QString, resource);
        QFETCH(bool, flat_colours);
        platform::Picture picture(nullptr, "picture", 0, 0, 10, 10);
        picture.set_picture_source(resource, {.flat_colours = flat_colours}, true);
        const QImage drawing = picture.picture().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.size(), drawing.size());

        QCOMPARE(picture.grab().toImage().convertToFormat(QImage::Format_RGB32), drawing);
        // Parts of it: a cell, as when the hero leaves one, and a corner at its edge.
        const QRect cell(world::cell_width * 2 + 6, world::cell_height + 7, world::cell_width, world::cell_height);
        QCOMPARE(picture.grab(cell).toImage().convertToFormat(QImage::Format_RGB32), drawing.copy(cell));
        const QRect edge(drawing.width() - 41, drawing.height() - 23, 41, 23);
        QCOMPARE(picture.grab(edge).toImage().convertToFormat(QImage::Format_RGB32), drawing.copy(edge));

        // In its place in a window, away from the window's corner, as the maps stand.
        QWidget window;
        window.resize(drawing.width() + 20, drawing.height() + 30);
        platform::Picture placed(&window, "placed", 7, 13, 10, 10);
        placed.set_picture_source(resource, {.flat_colours = flat_colours}, true);
        placed.picture();  // decoded as it is shown
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(whole.copy(QRect(QPoint(7, 13), drawing.size())), drawing);
    }

    // Decoded ahead, the picture is taken from the event loop while the control is still hidden, so
    // that its first showing only paints it.
    void takes_its_picture_once_decoded_ahead()
    {
        const QString map = QStringLiteral(":/pictures/district2.jpg");
        platform::Picture picture(nullptr, "picture", 0, 0, 10, 10);
        picture.set_picture_source(map, {.flat_colours = true}, false);
        picture.decode_ahead();
        QVERIFY(picture.pixmap().isNull());  // not from the decoding thread
        QTRY_VERIFY(!picture.pixmap().isNull());
        QVERIFY(!picture.isVisible());
        QCOMPARE(picture.pixmap().toImage(), platform::load_picture(map, {.flat_colours = true}).toImage());
    }

    // Decoded ahead, on a thread of its own, a picture is the same pixels as one decoded on the spot,
    // with and without a transparent corner; asked for twice, it is decoded once ahead.
    void decoded_ahead_is_the_same_picture_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::addColumn<platform::Decoding>("decoding");
        QTest::newRow("title") << QStringLiteral(":/pictures/title.jpg") << platform::Decoding{};
        QTest::newRow("district map") << QStringLiteral(":/pictures/district2.jpg") << platform::Decoding{.flat_colours = true};
        QTest::newRow("hero") << QStringLiteral(":/pictures/hero.bmp") << platform::Decoding{.transparent_corner = true};
    }

    void decoded_ahead_is_the_same_picture()
    {
        QFETCH(QString, resource);
        QFETCH(platform::Decoding, decoding);
        const QImage on_the_spot = platform::load_picture(resource, decoding).toImage();
        platform::Picture picture(nullptr, "picture", 0, 0, 10, 10);
        picture.set_picture_source(resource, decoding, false);
        picture.decode_ahead();
        picture.decode_ahead();
        const QImage ahead = picture.picture().toImage();
        QVERIFY(!ahead.isNull());
        QCOMPARE(ahead.format(), on_the_spot.format());
        QCOMPARE(ahead, on_the_spot);
    }

    // A picture that cannot be read fails when it is taken, whether or not it was decoded ahead.
    void missing_picture_decoded_ahead_throws_when_taken()
    {
        const QString missing = QStringLiteral(":/pictures/no-such-picture.jpg");
        QVERIFY_THROWS_EXCEPTION(platform::Error, platform::load_picture(missing));
        platform::Picture picture(nullptr, "picture", 0, 0, 10, 10);
        picture.set_picture_source(missing, {}, false);
        picture.decode_ahead();
        QVERIFY_THROWS_EXCEPTION(platform::Error, picture.picture());
        QCoreApplication::sendPostedEvents();  // the decoding's call finds nothing left to take
        QVERIFY(picture.pixmap().isNull());
    }

    // A decoding dropped before it is taken stays dropped: a control destroyed while its picture
    // decodes hears nothing of it once gone, and a control given another picture meanwhile shows that
    // one, whichever decoding's call comes first.
    void dropped_decoding_is_not_taken()
    {
        const QString map = QStringLiteral(":/pictures/district2.jpg");
        const QString other = QStringLiteral(":/pictures/district1.jpg");
        auto* gone = new platform::Picture(nullptr, "gone", 0, 0, 10, 10);
        gone->set_picture_source(map, {.flat_colours = true}, false);
        gone->decode_ahead();
        delete gone;
        QCoreApplication::sendPostedEvents();

        platform::Picture changed(nullptr, "changed", 0, 0, 10, 10);
        changed.set_picture_source(map, {.flat_colours = true}, false);
        changed.decode_ahead();
        changed.set_picture_source(other, {.flat_colours = true}, false);
        changed.decode_ahead();
        QTRY_VERIFY(!changed.pixmap().isNull());
        QCOMPARE(changed.pixmap().toImage(), platform::load_picture(other, {.flat_colours = true}).toImage());
    }
};

BRUSVEL_TEST_MAIN(PictureControlTest)
#include "picture_control_test.moc"
