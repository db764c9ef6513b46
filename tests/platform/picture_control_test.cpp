// A picture control draws its picture pixel for pixel, in whole or in part (as when the hero leaves a
// cell of the map): a picture kept as 256 colours in those colours, a full-colour one as it is.
#include <QTest>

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
        // Parts that begin and end between the bands the picture is drawn in, and two at once.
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

    // The news of a decoding that ends after its control is gone, or after the control was given
    // another picture, is dropped: the picture stays on the books, and a control that asks for it
    // later is told again.
    void news_of_a_decoding_for_nobody_is_dropped()
    {
        const QString map = QStringLiteral(":/pictures/district2.jpg");
        const QString other = QStringLiteral(":/pictures/district1.jpg");
        auto* gone = new platform::Picture(nullptr, "gone", 0, 0, 10, 10);
        gone->set_picture_source(map, {.flat_colours = true}, false);
        gone->decode_ahead();
        delete gone;
        platform::Picture changed(nullptr, "changed", 0, 0, 10, 10);
        changed.set_picture_source(map, {.flat_colours = true}, false);
        changed.decode_ahead();
        changed.set_picture_source(other, {.flat_colours = true}, false);

        bool heard = false;  // told after the controls, of the same decoding
        platform::decode_ahead(map, {.flat_colours = true}, [&heard] { heard = true; });
        QTRY_VERIFY(heard);
        QVERIFY(changed.pixmap().isNull());
        QCOMPARE(changed.picture().toImage(), platform::load_picture(other, {.flat_colours = true}).toImage());

        platform::Picture late(nullptr, "late", 0, 0, 10, 10);
        late.set_picture_source(map, {.flat_colours = true}, false);
        late.decode_ahead();
        QTRY_VERIFY(!late.pixmap().isNull());
    }
};

BRUSVEL_TEST_MAIN(PictureControlTest)
#include "picture_control_test.moc"
